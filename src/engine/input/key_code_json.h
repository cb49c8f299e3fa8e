#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/key_code.h"

namespace engine {

// Key codes read as their names wherever they are written out (state dumps).
inline void to_json(nlohmann::json& json, KeyCode key) { json = std::string(KeyCodeName(key)); }

}  // namespace engine
