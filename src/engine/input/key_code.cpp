/*
 * Translates between key codes, their names and button numbers. The enum and the name table come
 * from the same macro list, so codes run without gaps from 0 and serve directly as array indices.
 * Letters, digits, function keys, mouse buttons and pad buttons each sit in consecutive runs,
 * which lets their codes be computed from the first of the run. The two name maps are built on
 * first use and only read afterwards.
 */
#include "engine/input/key_code.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

#define ENGINE_KEY_CODE_NAME(name) #name,
// Expands in the same order as the enum, so kNames[i] is the name of code i and a key added to the
// list gets its name here too.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {ENGINE_KEY_CODES(ENGINE_KEY_CODE_NAME)};
#undef ENGINE_KEY_CODE_NAME

// Holds only inside a run of consecutive enumerators: A plus 2 is C. There is no range check, so
// callers must bound the steps.
constexpr KeyCode Offset(KeyCode first, int steps) {
    return static_cast<KeyCode>(KeyCodeIndex(first) + static_cast<std::size_t>(steps));
}

constexpr std::array<KeyCode, kKeyCodeCount> MakeAllCodes() {
    std::array<KeyCode, kKeyCodeCount> codes{};
    for (std::size_t i = 0; i < kKeyCodeCount; ++i) codes[i] = static_cast<KeyCode>(i);
    return codes;
}

constexpr std::array<KeyCode, kKeyCodeCount> kAllCodes = MakeAllCodes();

template <typename Key>
using NameMap = std::unordered_map<Key, KeyCode>;

NameMap<std::string_view> MakeFullNameMap() {
    NameMap<std::string_view> map;
    // The views point at string literals, which live as long as the program, so the map needs no
    // copies.
    for (KeyCode code : kAllCodes) map.emplace(KeyCodeName(code), code);
    return map;
}

// prefix + number + suffix, built by appending (gcc 12 misreports "literal" + std::string).
std::string Numbered(std::string_view prefix, int number, std::string_view suffix = {}) {
    std::string name(prefix);
    name += std::to_string(number);
    name += suffix;
    return name;
}

void AddShortNames(NameMap<std::string>& map) {
    // Names that follow no numbered pattern. "enter" is the keypad key and "return" the main one;
    // likewise "[-]" is on the keypad and "-" is not.
    const std::vector<std::pair<const char*, KeyCode>> fixed = {
        {"[.]", KeyCode::KeypadPeriod}, {"[/]", KeyCode::KeypadDivide},
        {"[*]", KeyCode::KeypadMultiply}, {"[-]", KeyCode::KeypadMinus},
        {"[+]", KeyCode::KeypadPlus}, {"enter", KeyCode::KeypadEnter},
        {"[=]", KeyCode::KeypadEquals}, {"return", KeyCode::Return},
        {"space", KeyCode::Space}, {"escape", KeyCode::Escape},
        {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},
        {"delete", KeyCode::Delete}, {"insert", KeyCode::Insert},
        {"home", KeyCode::Home}, {"end", KeyCode::End},
        {"page up", KeyCode::PageUp}, {"page down", KeyCode::PageDown},
        {"up", KeyCode::UpArrow}, {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
        {"caps lock", KeyCode::CapsLock},
        {"left shift", KeyCode::LeftShift}, {"right shift", KeyCode::RightShift},
        {"left ctrl", KeyCode::LeftControl}, {"right ctrl", KeyCode::RightControl},
        {"left alt", KeyCode::LeftAlt}, {"right alt", KeyCode::RightAlt},
        {"left cmd", KeyCode::LeftCommand}, {"right cmd", KeyCode::RightCommand},
        {",", KeyCode::Comma}, {".", KeyCode::Period}, {"/", KeyCode::Slash},
        {";", KeyCode::Semicolon}, {"'", KeyCode::Quote}, {"\"", KeyCode::DoubleQuote},
        {"[", KeyCode::LeftBracket}, {"]", KeyCode::RightBracket},
        {"\\", KeyCode::Backslash}, {"-", KeyCode::Minus}, {"=", KeyCode::Equals},
        {"`", KeyCode::BackQuote},
    };
    for (const auto& [name, code] : fixed) map.emplace(name, code);

    for (int i = 0; i < 26; ++i) map.emplace(std::string(1, static_cast<char>('a' + i)), Offset(KeyCode::A, i));
    for (int i = 0; i < 10; ++i) {
        // A bare digit is the top row and a bracketed one the keypad: "7" is Alpha7, "[7]" is
        // Keypad7.
        map.emplace(std::to_string(i), Offset(KeyCode::Alpha0, i));
        map.emplace(Numbered("[", i, "]"), Offset(KeyCode::Keypad0, i));
    }
    // Function keys count from 1, so i = 0 makes "f1".
    for (int i = 0; i < 12; ++i) map.emplace(Numbered("f", i + 1), Offset(KeyCode::F1, i));
    for (int i = 0; i < kMouseButtonCount; ++i) map.emplace(Numbered("mouse ", i), Offset(KeyCode::Mouse0, i));
    for (int button = 0; button < kGamepadButtonCount; ++button) {
        // Both loops stay within the ranges JoystickButtonKey accepts, so its result can be read
        // unchecked. Pad 0 gives the name without a pad number.
        map.emplace(Numbered("joystick button ", button), *JoystickButtonKey(0, button));
        for (int pad = 1; pad <= kMaxGamepads; ++pad) {
            map.emplace(Numbered(Numbered("joystick ", pad, " button "), button), *JoystickButtonKey(pad, button));
        }
    }
}

NameMap<std::string> MakeShortNameMap() {
    NameMap<std::string> map;
    AddShortNames(map);
    return map;
}

}  // namespace

std::string_view KeyCodeName(KeyCode code) {
    const std::size_t index = KeyCodeIndex(code);
    // A value cast from outside the enum gives an empty name instead of reading past the table.
    return index < kKeyCodeCount ? kNames[index] : std::string_view{};
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    static const NameMap<std::string_view> byName = MakeFullNameMap();
    const auto found = byName.find(name);
    if (found == byName.end()) return std::nullopt;
    return found->second;
}

// The span refers to a constant with static storage, so it stays valid for the whole run.
std::span<const KeyCode> AllKeyCodes() { return kAllCodes; }

std::optional<KeyCode> KeyCodeFromShortName(std::string_view shortName) {
    static const NameMap<std::string> byShortName = MakeShortNameMap();
    // The map is keyed by std::string and its default hash takes no string_view, hence the copy.
    // The match is exact, including case and spaces.
    const auto found = byShortName.find(std::string(shortName));
    if (found == byShortName.end()) return std::nullopt;
    return found->second;
}

std::optional<KeyCode> ResolveKeyName(std::string_view name) {
    // "A" is found here as a full name, while "a" fails here and is found as a short one; both
    // give the same key.
    if (auto code = ParseKeyCode(name)) return code;
    return KeyCodeFromShortName(name);
}

std::optional<KeyCode> MouseButtonKey(int button) {
    if (button < 0 || button >= kMouseButtonCount) return std::nullopt;
    return Offset(KeyCode::Mouse0, button);
}

std::optional<KeyCode> JoystickButtonKey(int pad, int button) {
    // The pad limit is inclusive because 0 stands for any pad and the real ones run from 1 to
    // kMaxGamepads.
    if (pad < 0 || pad > kMaxGamepads || button < 0 || button >= kGamepadButtonCount) return std::nullopt;
    // Relies on the any-pad block coming first and the pads following in order, 20 codes each: pad
    // 2, button 3 is 2 * 20 + 3 = 43 steps on, Joystick2Button3.
    return Offset(KeyCode::JoystickButton0, pad * kGamepadButtonCount + button);
}

}  // namespace engine
