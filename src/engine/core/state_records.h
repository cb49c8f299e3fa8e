#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The process-wide records of the running game (round state, menu state, saved data...),
// each registered under its owner's class name so that the state dump can list every
// field without knowing any game class.
class StateRecords {
public:
    // Returns the owner's fields as a JSON object, read at the moment of the dump.
    using Writer = std::function<nlohmann::json()>;

    // Registering an owner again replaces its writer.
    static void Register(const std::string& ownerClassName, Writer writer);
    static void Unregister(const std::string& ownerClassName);
    static bool IsRegistered(const std::string& ownerClassName);

    // { owner: { field: value, ... }, ... }
    static nlohmann::json DumpAll();
};

}  // namespace engine
