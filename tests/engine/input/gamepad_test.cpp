/*
 * Checks that gamepad button and axis names parse back to the same values, and that bad text gives
 * no value.
 */
#include "engine/input/gamepad.h"

#include <gtest/gtest.h>

#include "engine/input/key_code.h"

namespace engine {
namespace {

TEST(GamepadTest, ButtonAndAxisNamesRoundTrip) {
    for (int number = 0; number < kGamepadButtonCount; ++number) {
        const auto button = static_cast<GamepadButton>(number);
        EXPECT_EQ(ParseGamepadButton(GamepadButtonName(button)), button);
        EXPECT_EQ(ParseGamepadButton(std::to_string(number)), button);
    }
    for (int number = 0; number < kGamepadAxisCount; ++number) {
        const auto axis = static_cast<GamepadAxis>(number);
        EXPECT_EQ(ParseGamepadAxis(GamepadAxisName(axis)), axis);
    }
    // Buttons also parse from their number, but the whole text must be a number in range, so 1x
    // and -1 fail.
    for (const char* bad : {"", "a", "20", "-1", "1x", "Triangle"}) {
        EXPECT_FALSE(ParseGamepadButton(bad).has_value()) << bad;
    }
    EXPECT_FALSE(ParseGamepadAxis("leftx").has_value());
}

}  // namespace
}  // namespace engine
