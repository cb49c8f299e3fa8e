#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/storage/storage_result.h"

namespace engine {
class Engine;
}

namespace app {

// The state of a run as JSON, for tests and for people reading a run afterwards:
// `frame` (frames run so far), `time` (game time), every record of the game under its owner's
// class name, and `objects`: the active objects that have a tag or a name starting with
// "Button_", each with name, tag and world x, y.
class StateDump {
public:
    static nlohmann::json Build(engine::Engine& engine);
    static engine::Status Write(engine::Engine& engine, const std::filesystem::path& file);
};

}  // namespace app
