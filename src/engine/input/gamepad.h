#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Gamepad buttons by their number in the JoystickNButtonM key codes. The first ten follow
// the usual desktop numbering of a twin-stick pad, so bindings made on one pad hold on another.
enum class GamepadButton {
    A, B, X, Y, LeftShoulder, RightShoulder, Back, Start, LeftStick, RightStick,
    DpadUp, DpadDown, DpadLeft, DpadRight, Guide, Misc, Paddle1, Paddle2, Paddle3, Paddle4,
};

// Sticks read -1..1 with positive right and positive DOWN (as the pads report them);
// triggers read 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

inline constexpr int kGamepadAxisCount = 6;

constexpr int GamepadButtonNumber(GamepadButton button) { return static_cast<int>(button); }
constexpr int GamepadAxisNumber(GamepadAxis axis) { return static_cast<int>(axis); }

// Names as written in test scripts: "A", "Start", "DpadUp"; a button also by its number "0".."19".
std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> ParseGamepadButton(std::string_view name);
// "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger".
std::string_view GamepadAxisName(GamepadAxis axis);
std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name);

}  // namespace engine
