#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The records of one running game (round state, menu state, saved data...), each registered
// under its owner's class name so that the state dump can list every field without knowing any
// game class.
class StateRecords {
public:
    // Returns the owner's fields as a JSON object, read at the moment of the dump.
    using Writer = std::function<nlohmann::json()>;

    // Registering an owner again replaces its writer.
    void Register(const std::string& ownerClassName, Writer writer);
    bool IsRegistered(const std::string& ownerClassName) const;

    // { owner: { field: value, ... }, ... }
    nlohmann::json DumpAll() const;

private:
    std::map<std::string, Writer> writers;
};

}  // namespace engine
