#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

// Every key, mouse button and gamepad button the game can ask about. Stored bindings may
// hold these values, so the order never changes, and the last two codes stay
// Joystick8Button18 and Joystick8Button19: the controls use them as sentinels.
#define ENGINE_PAD_BUTTON_CODES(X, pad)                                                      \
    X(pad##Button0) X(pad##Button1) X(pad##Button2) X(pad##Button3) X(pad##Button4)          \
    X(pad##Button5) X(pad##Button6) X(pad##Button7) X(pad##Button8) X(pad##Button9)          \
    X(pad##Button10) X(pad##Button11) X(pad##Button12) X(pad##Button13) X(pad##Button14)     \
    X(pad##Button15) X(pad##Button16) X(pad##Button17) X(pad##Button18) X(pad##Button19)

#define ENGINE_KEY_CODES(X)                                                                  \
    X(None)                                                                                  \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M)                         \
    X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                         \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4)                                        \
    X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9)                                        \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4)                                   \
    X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8) X(Keypad9)                                   \
    X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus) X(KeypadPlus)           \
    X(KeypadEnter) X(KeypadEquals)                                                           \
    X(Return) X(Space) X(Escape) X(Backspace) X(Tab)                                         \
    X(Delete) X(Insert) X(Home) X(End) X(PageUp) X(PageDown)                                 \
    X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                                       \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)               \
    X(CapsLock)                                                                              \
    X(LeftShift) X(RightShift) X(LeftControl) X(RightControl)                                \
    X(LeftAlt) X(RightAlt) X(LeftCommand) X(RightCommand)                                    \
    X(Comma) X(Period) X(Slash) X(Semicolon) X(Quote) X(DoubleQuote)                         \
    X(LeftBracket) X(RightBracket) X(Backslash) X(Minus) X(Equals) X(BackQuote)              \
    X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(Mouse5) X(Mouse6)                    \
    ENGINE_PAD_BUTTON_CODES(X, Joystick)                                                     \
    ENGINE_PAD_BUTTON_CODES(X, Joystick1)                                                    \
    ENGINE_PAD_BUTTON_CODES(X, Joystick2)                                                    \
    ENGINE_PAD_BUTTON_CODES(X, Joystick3)                                                    \
    ENGINE_PAD_BUTTON_CODES(X, Joystick4)                                                    \
    ENGINE_PAD_BUTTON_CODES(X, Joystick5)                                                    \
    ENGINE_PAD_BUTTON_CODES(X, Joystick6)                                                    \
    ENGINE_PAD_BUTTON_CODES(X, Joystick7)                                                    \
    ENGINE_PAD_BUTTON_CODES(X, Joystick8)

#define ENGINE_KEY_CODE_ENUMERATOR(name) name,
enum class KeyCode : unsigned short { ENGINE_KEY_CODES(ENGINE_KEY_CODE_ENUMERATOR) };
#undef ENGINE_KEY_CODE_ENUMERATOR

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Joystick8Button19) + 1;
inline constexpr int kMouseButtonCount = 7;
inline constexpr int kGamepadButtonCount = 20;
inline constexpr int kMaxGamepads = 8;

constexpr std::size_t KeyCodeIndex(KeyCode code) { return static_cast<std::size_t>(code); }

// The enumerator's own name: "Space", "A", "Joystick8Button19".
std::string_view KeyCodeName(KeyCode code);
// Exact enumerator names only; anything else is nullopt.
std::optional<KeyCode> ParseKeyCode(std::string_view name);
std::span<const KeyCode> AllKeyCodes();

// Lower-case short names used by key queries and test scripts: "w", "up", "space",
// "return", "escape", "left shift", "[0]" (keypad), "mouse 0", "joystick 1 button 3".
std::optional<KeyCode> KeyCodeFromShortName(std::string_view shortName);
// A full name first, then a short name.
std::optional<KeyCode> ResolveKeyName(std::string_view name);

// Mouse button 0 is the primary button; out of range gives nullopt.
std::optional<KeyCode> MouseButtonKey(int button);
// pad 0 is "any gamepad" (JoystickButtonN), pads 1 to 8 are Joystick1ButtonN to Joystick8ButtonN.
std::optional<KeyCode> JoystickButtonKey(int pad, int button);

}  // namespace engine
