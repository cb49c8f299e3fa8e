/*
 * Holds the bindings from names to controls, and builds the standard set. Standard fills a
 * configuration through the same BindButton and BindAxis that callers can use afterwards to
 * replace or add entries. The lookups only return the stored binding; reading the device is left
 * to whoever asked.
 */
#include "engine/input/input_configuration.h"

namespace engine {
namespace {

// A push of 0.15 lies inside the stick's dead zone and reads 0, but outside the trigger's.
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerDeadZone = 0.1f;
// "Mouse X" / "Mouse Y" units per pixel of pointer motion.
constexpr float kMouseSensitivity = 0.1f;

// The result is dereferenced unchecked, so the button must be one that JoystickButtonKey has a key
// for.
KeyCode AnyPadKey(GamepadButton button) { return *JoystickButtonKey(0, GamepadButtonNumber(button)); }

GamepadAxisSource Stick(GamepadAxis axis) { return {axis, kStickDeadZone}; }
GamepadAxisSource Trigger(GamepadAxis axis) { return {axis, kTriggerDeadZone}; }

// The negative key comes first: left reads -1 and right 1.
KeyPairSource DpadHorizontal() { return {AnyPadKey(GamepadButton::DpadLeft), AnyPadKey(GamepadButton::DpadRight)}; }
// Down is the negative key, so up reads 1, the opposite sense to the stick's vertical axis.
KeyPairSource DpadVertical() { return {AnyPadKey(GamepadButton::DpadDown), AnyPadKey(GamepadButton::DpadUp)}; }

}  // namespace

InputConfiguration InputConfiguration::Standard() {
    InputConfiguration config;
    config.BindButton("A Button", AnyPadKey(GamepadButton::A));
    config.BindButton("B Button", AnyPadKey(GamepadButton::B));
    config.BindButton("X Button", AnyPadKey(GamepadButton::X));
    config.BindButton("Y Button", AnyPadKey(GamepadButton::Y));
    config.BindButton("Back Button", AnyPadKey(GamepadButton::Back));
    config.BindButton("Start Button", AnyPadKey(GamepadButton::Start));

    config.BindAxis("Joystick Horizontal", Stick(GamepadAxis::LeftX));
    config.BindAxis("Joystick Vertical", Stick(GamepadAxis::LeftY));
    config.BindAxis("HorizontalDpad", DpadHorizontal());
    config.BindAxis("VerticalDpad", DpadVertical());

    // The numbered names repeat the left stick and d-pad bindings above as separate entries, so
    // rebinding "JoyAxis1" leaves "Joystick Horizontal" alone.
    config.BindAxis("JoyAxis1", Stick(GamepadAxis::LeftX));
    config.BindAxis("JoyAxis2", Stick(GamepadAxis::LeftY));
    config.BindAxis("JoyAxis3", Stick(GamepadAxis::RightX));
    config.BindAxis("JoyAxis4", Stick(GamepadAxis::RightY));
    config.BindAxis("JoyAxis5", Trigger(GamepadAxis::LeftTrigger));
    config.BindAxis("JoyAxis6", Trigger(GamepadAxis::RightTrigger));
    config.BindAxis("JoyAxis7", DpadHorizontal());
    config.BindAxis("JoyAxis8", DpadVertical());

    config.BindAxis("Mouse X", MouseMotionSource{MouseAxis::X, kMouseSensitivity});
    config.BindAxis("Mouse Y", MouseMotionSource{MouseAxis::Y, kMouseSensitivity});
    return config;
}

// Binding a name again replaces its key.
void InputConfiguration::BindButton(std::string name, KeyCode key) { buttons.insert_or_assign(std::move(name), key); }

void InputConfiguration::BindAxis(std::string name, AxisSource source) {
    axes.insert_or_assign(std::move(name), source);
}

std::optional<KeyCode> InputConfiguration::FindButton(std::string_view name) const {
    // The map's transparent comparison takes the view directly, without building a string for each
    // lookup.
    const auto found = buttons.find(name);
    if (found == buttons.end()) return std::nullopt;
    return found->second;
}

// Null for an unknown name. The pointer leads into the map: binding other names doesn't move the
// entry, binding the same name changes it in place, and it must not outlive the configuration.
const AxisSource* InputConfiguration::FindAxis(std::string_view name) const {
    const auto found = axes.find(name);
    return found == axes.end() ? nullptr : &found->second;
}

}  // namespace engine
