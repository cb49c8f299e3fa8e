/*
 * Translates SDL's keys, mouse buttons, gamepad buttons and gamepad axes into the engine's, one
 * event at a time. Keys go through two tables built on first use: the symbol of the active layout
 * is tried first, the physical position second. Buttons and axes go through switches. A key,
 * button or axis without a counterpart gives nullopt, on which the input code drops the event.
 * Apart from the two tables, which do not change once built, nothing is kept between calls.
 */
#include "platform/sdl/sdl_input_mapping.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

// Correct only while KeyCode lists the range in order and without gaps: A plus 2 must be C.
// Callers keep steps inside the range.
KeyCode Offset(KeyCode first, int steps) {
    return static_cast<KeyCode>(KeyCodeIndex(first) + static_cast<std::size_t>(steps));
}

// Keyed by the symbol the active layout produces. Keypad keys have symbols of their own in SDL, so
// Keypad1 and Alpha1 stay apart.
std::unordered_map<SDL_Keycode, KeyCode> MakeKeycodeMap() {
    std::unordered_map<SDL_Keycode, KeyCode> map = {
        {SDLK_KP_0, KeyCode::Keypad0},           {SDLK_KP_1, KeyCode::Keypad1},
        {SDLK_KP_2, KeyCode::Keypad2},           {SDLK_KP_3, KeyCode::Keypad3},
        {SDLK_KP_4, KeyCode::Keypad4},           {SDLK_KP_5, KeyCode::Keypad5},
        {SDLK_KP_6, KeyCode::Keypad6},           {SDLK_KP_7, KeyCode::Keypad7},
        {SDLK_KP_8, KeyCode::Keypad8},           {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_KP_PERIOD, KeyCode::KeypadPeriod}, {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
        {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply}, {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus},     {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_KP_EQUALS, KeyCode::KeypadEquals}, {SDLK_RETURN, KeyCode::Return},
        {SDLK_SPACE, KeyCode::Space},            {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_BACKSPACE, KeyCode::Backspace},    {SDLK_TAB, KeyCode::Tab},
        {SDLK_DELETE, KeyCode::Delete},          {SDLK_INSERT, KeyCode::Insert},
        {SDLK_HOME, KeyCode::Home},              {SDLK_END, KeyCode::End},
        {SDLK_PAGEUP, KeyCode::PageUp},          {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_UP, KeyCode::UpArrow},             {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},         {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_CAPSLOCK, KeyCode::CapsLock},
        {SDLK_LSHIFT, KeyCode::LeftShift},       {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LCTRL, KeyCode::LeftControl},      {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LALT, KeyCode::LeftAlt},           {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_LGUI, KeyCode::LeftCommand},       {SDLK_RGUI, KeyCode::RightCommand},
        {SDLK_COMMA, KeyCode::Comma},            {SDLK_PERIOD, KeyCode::Period},
        {SDLK_SLASH, KeyCode::Slash},            {SDLK_SEMICOLON, KeyCode::Semicolon},
        {SDLK_QUOTE, KeyCode::Quote},            {SDLK_QUOTEDBL, KeyCode::DoubleQuote},
        {SDLK_LEFTBRACKET, KeyCode::LeftBracket}, {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
        {SDLK_BACKSLASH, KeyCode::Backslash},    {SDLK_MINUS, KeyCode::Minus},
        {SDLK_EQUALS, KeyCode::Equals},          {SDLK_BACKQUOTE, KeyCode::BackQuote},
    };
    // SDL's letter and digit symbols are their ASCII codes, lower case for letters, and so run
    // without gaps: SDLK_a + 3 is SDLK_d and gives D.
    for (int i = 0; i < 26; ++i) map.emplace(SDLK_a + i, Offset(KeyCode::A, i));
    for (int i = 0; i < 10; ++i) map.emplace(SDLK_0 + i, Offset(KeyCode::Alpha0, i));
    // F13 and up are in neither table, so those keys give nullopt.
    for (int i = 0; i < 12; ++i) map.emplace(SDLK_F1 + i, Offset(KeyCode::F1, i));
    return map;
}

// Keys whose symbol on the active layout has no code of ours (an AZERTY '&' on the 1 key).
std::unordered_map<int, KeyCode> MakeScancodeMap() {
    std::unordered_map<int, KeyCode> map = {
        {SDL_SCANCODE_0, KeyCode::Alpha0},           {SDL_SCANCODE_COMMA, KeyCode::Comma},
        {SDL_SCANCODE_PERIOD, KeyCode::Period},      {SDL_SCANCODE_SLASH, KeyCode::Slash},
        {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon}, {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
        {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
        {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash}, {SDL_SCANCODE_MINUS, KeyCode::Minus},
        {SDL_SCANCODE_EQUALS, KeyCode::Equals},      {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    };
    // Scancodes name positions as on a US keyboard, where SDL numbers A to Z in order.
    for (int i = 0; i < 26; ++i) map.emplace(SDL_SCANCODE_A + i, Offset(KeyCode::A, i));
    // SDL numbers the digit row 1 to 9 and then 0, so 0 is listed by hand above and the loop
    // starts at 1: i = 4 gives Alpha5.
    for (int i = 0; i < 9; ++i) map.emplace(SDL_SCANCODE_1 + i, Offset(KeyCode::Alpha1, i));
    return map;
}

}  // namespace

// Symbol before position makes letters follow the layout: the key right of Tab on an AZERTY
// keyboard sends SDLK_a and gives A, though its scancode is SDL_SCANCODE_Q. In the other order it
// would give Q.
std::optional<KeyCode> KeyCodeFromSdl(const SDL_Keysym& key) {
    static const auto byKeycode = MakeKeycodeMap();
    static const auto byScancode = MakeScancodeMap();
    if (const auto found = byKeycode.find(key.sym); found != byKeycode.end()) return found->second;
    if (const auto found = byScancode.find(key.scancode); found != byScancode.end()) return found->second;
    return std::nullopt;
}

// SDL numbers left, middle, right as 1, 2, 3, while here right is 1 and middle is 2. These three
// are therefore matched by name and only the extra buttons by arithmetic.
std::optional<int> MouseButtonFromSdl(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: break;
    }
    const int extra = static_cast<int>(sdlButton) - 1;  // X1 is 4 -> 3, X2 is 5 -> 4, ...
    // Numbers below 3 belong to the named buttons, and SDL button 0 would give -1; the upper bound
    // keeps the result under kMouseButtonCount.
    if (extra < 3 || extra >= kMouseButtonCount) return std::nullopt;
    return extra;
}

// Matched by name, so neither enum depends on the other's order. SDL buttons not listed, such as
// the touchpad press, give nullopt.
std::optional<GamepadButton> GamepadButtonFromSdl(Uint8 sdlButton) {
    switch (static_cast<SDL_GameControllerButton>(sdlButton)) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        case SDL_CONTROLLER_BUTTON_MISC1: return GamepadButton::Misc;
        case SDL_CONTROLLER_BUTTON_PADDLE1: return GamepadButton::Paddle1;
        case SDL_CONTROLLER_BUTTON_PADDLE2: return GamepadButton::Paddle2;
        case SDL_CONTROLLER_BUTTON_PADDLE3: return GamepadButton::Paddle3;
        case SDL_CONTROLLER_BUTTON_PADDLE4: return GamepadButton::Paddle4;
        default: return std::nullopt;
    }
}

std::optional<GamepadAxis> GamepadAxisFromSdl(Uint8 sdlAxis) {
    switch (static_cast<SDL_GameControllerAxis>(sdlAxis)) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

// SDL's range is -32768 to 32767, so dividing by 32767 falls slightly below -1 at one end and the
// clamp brings it back. 16384 gives about 0.5; triggers, which SDL reports from 0 up, give 0 to 1.
// No dead zone is applied here.
float GamepadAxisValueFromSdl(Sint16 value) {
    return std::clamp(static_cast<float>(value) / static_cast<float>(SDL_JOYSTICK_AXIS_MAX), -1.0f, 1.0f);
}

}  // namespace engine
