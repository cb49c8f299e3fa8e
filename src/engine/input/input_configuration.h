#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"

namespace engine {

// A stick or trigger of whichever connected gamepad is pushed furthest. Values inside the
// dead zone read 0 so a resting stick never looks pushed.
struct GamepadAxisSource {
    GamepadAxis axis;
    float deadZone;
};

// Two held keys or buttons read as -1, 0 or 1 (the d-pad as an axis).
struct KeyPairSource {
    KeyCode negative;
    KeyCode positive;
};

enum class MouseAxis { X, Y };

// Pointer motion this frame in pixels times the sensitivity; Y is positive upwards.
struct MouseMotionSource {
    MouseAxis axis;
    float sensitivity;
};

using AxisSource = std::variant<GamepadAxisSource, KeyPairSource, MouseMotionSource>;

// Maps the names the game asks for ("A Button", "Joystick Vertical", "JoyAxis3") to
// physical controls.
class InputConfiguration {
public:
    // A Button..Start Button, Joystick Horizontal/Vertical (left stick, vertical negative when
    // pushed up), HorizontalDpad/VerticalDpad (vertical positive up), JoyAxis1..JoyAxis8
    // (LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, d-pad horizontal, d-pad
    // vertical), Mouse X/Mouse Y.
    static InputConfiguration Standard();

    void BindButton(std::string name, KeyCode key);
    void BindAxis(std::string name, AxisSource source);

    std::optional<KeyCode> FindButton(std::string_view name) const;
    const AxisSource* FindAxis(std::string_view name) const;

private:
    std::map<std::string, KeyCode, std::less<>> buttons;
    std::map<std::string, AxisSource, std::less<>> axes;
};

}  // namespace engine
