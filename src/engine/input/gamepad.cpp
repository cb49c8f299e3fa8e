/*
 * Translates gamepad buttons and axes to their script names and back. A name's position in its
 * table is the enum's number, so both tables must keep the order of the enums. Parsing yields an
 * empty optional for unknown text.
 */
#include "engine/input/gamepad.h"

#include <array>
#include <charconv>

#include "engine/input/key_code.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "A",    "B",     "X",       "Y",         "LeftShoulder", "RightShoulder", "Back",
    "Start", "LeftStick", "RightStick", "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
    "Guide", "Misc",  "Paddle1", "Paddle2",   "Paddle3",      "Paddle4",
};

constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};

template <std::size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    // An exact, case-sensitive match: "dpadup" does not find "DpadUp".
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<int> ParseButtonNumber(std::string_view text) {
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that doesn't fit, so the end is compared too: "12x"
    // is refused instead of read as 12.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // A minus sign does parse, so "-1" is turned away here, as is "20".
    if (number < 0 || number >= kGamepadButtonCount) return std::nullopt;
    return number;
}

}  // namespace

// The number indexes the table unchecked, so the value must be one of the enumerators.
std::string_view GamepadButtonName(GamepadButton button) { return kButtonNames[GamepadButtonNumber(button)]; }

std::optional<GamepadButton> ParseGamepadButton(std::string_view name) {
    auto index = IndexOf(kButtonNames, name);
    // Names are tried first, then numbers, so "B" and "1" both give button B.
    if (!index) index = ParseButtonNumber(name);
    if (!index) return std::nullopt;
    return static_cast<GamepadButton>(*index);
}

std::string_view GamepadAxisName(GamepadAxis axis) { return kAxisNames[GamepadAxisNumber(axis)]; }

std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name) {
    const auto index = IndexOf(kAxisNames, name);
    if (!index) return std::nullopt;
    return static_cast<GamepadAxis>(*index);
}

}  // namespace engine
