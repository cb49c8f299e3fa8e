#pragma once

#include <optional>

#include <SDL.h>

#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"

namespace engine {

// The layout's key first (so 'a' on any layout is A), the key's place as a fallback for keys
// whose layout symbol we have no code for.
std::optional<KeyCode> KeyCodeFromSdl(const SDL_Keysym& key);
// Primary 0, secondary 1, middle 2, then the extra buttons; nullopt past our seven.
std::optional<int> MouseButtonFromSdl(Uint8 sdlButton);
std::optional<GamepadButton> GamepadButtonFromSdl(Uint8 sdlButton);
std::optional<GamepadAxis> GamepadAxisFromSdl(Uint8 sdlAxis);
// Sticks to -1..1, triggers to 0..1.
float GamepadAxisValueFromSdl(Sint16 value);

}  // namespace engine
