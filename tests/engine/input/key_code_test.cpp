/*
 * Tests the key code table and the lookups around it. Each code has an index, a unique exact name
 * and a way back from that name. Short lower-case names have their own lookup, ResolveKeyName
 * accepts both kinds, and pad and mouse button numbers map to codes by range.
 */
#include "engine/input/key_code.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(KeyCodeTest, EveryCodeRoundTripsThroughItsUniqueName) {
    std::set<std::string_view> names;
    std::size_t position = 0;
    for (KeyCode code : AllKeyCodes()) {
        // The index of a code must equal its place in the list, with no gaps, so that arrays of
        // kKeyCodeCount entries can be indexed by it.
        EXPECT_EQ(KeyCodeIndex(code), position++);
        const std::string_view name = KeyCodeName(code);
        ASSERT_FALSE(name.empty());
        // insert reports false for a name already in the set, which is how a duplicate is caught.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(ParseKeyCode(name), code) << name;
    }
    EXPECT_EQ(position, kKeyCodeCount);
}

TEST(KeyCodeTest, OrderStartsWithNoneAndEndsWithTheTwoSentinels) {
    const auto codes = AllKeyCodes();
    EXPECT_EQ(codes.front(), KeyCode::None);
    EXPECT_EQ(KeyCodeName(codes[kKeyCodeCount - 2]), "Joystick8Button18");
    EXPECT_EQ(KeyCodeName(codes[kKeyCodeCount - 1]), "Joystick8Button19");
    EXPECT_EQ(KeyCodeName(KeyCode::A), "A");
    EXPECT_EQ(KeyCodeName(KeyCode::UpArrow), "UpArrow");
    EXPECT_EQ(KeyCodeName(KeyCode::Space), "Space");
}

TEST(KeyCodeTest, ParseRejectsAnythingButExactNames) {
    // Short names such as space belong to the other lookup. Pads end at 8 and buttons at 19, so
    // the two joystick names fall just outside.
    for (const char* text : {"", "space", "SPACE", "Space ", "Joystick9Button0", "Joystick1Button20", "!"}) {
        EXPECT_FALSE(ParseKeyCode(text).has_value()) << text;
    }
}

TEST(KeyCodeTest, ShortNames) {
    const std::pair<const char*, KeyCode> cases[] = {
        {"w", KeyCode::W},           {"a", KeyCode::A},
        {"up", KeyCode::UpArrow},    {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
        {"space", KeyCode::Space},   {"return", KeyCode::Return},
        {"escape", KeyCode::Escape}, {"enter", KeyCode::KeypadEnter},
        {"7", KeyCode::Alpha7},      {"[3]", KeyCode::Keypad3},
        {"f12", KeyCode::F12},       {"left shift", KeyCode::LeftShift},
        {"mouse 0", KeyCode::Mouse0}, {"joystick button 5", KeyCode::JoystickButton5},
        {"joystick 8 button 19", KeyCode::Joystick8Button19},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(KeyCodeFromShortName(name), code) << name;
        EXPECT_EQ(ResolveKeyName(name), code) << name;
    }
    // Short names are case-sensitive too: w is one, W is not.
    EXPECT_FALSE(KeyCodeFromShortName("W").has_value());
    EXPECT_FALSE(KeyCodeFromShortName("joystick 9 button 0").has_value());
    EXPECT_EQ(ResolveKeyName("Joystick1Button3"), KeyCode::Joystick1Button3);
    EXPECT_FALSE(ResolveKeyName("nonsense").has_value());
}

TEST(KeyCodeTest, PadAndMouseButtonCodes) {
    // Pad 0 means the codes shared by all pads; 1 to 8 name a single pad.
    EXPECT_EQ(JoystickButtonKey(0, 0), KeyCode::JoystickButton0);
    EXPECT_EQ(JoystickButtonKey(1, 19), KeyCode::Joystick1Button19);
    EXPECT_EQ(JoystickButtonKey(8, 18), KeyCode::Joystick8Button18);
    EXPECT_FALSE(JoystickButtonKey(9, 0).has_value());
    EXPECT_FALSE(JoystickButtonKey(1, 20).has_value());
    EXPECT_EQ(MouseButtonKey(6), KeyCode::Mouse6);
    EXPECT_FALSE(MouseButtonKey(7).has_value());
}

}  // namespace
}  // namespace engine
