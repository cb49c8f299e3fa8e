/*
 * Turns a stream of platform events into one frame's readable input. Keys, mouse buttons and pad
 * buttons share the same bit sets, indexed by KeyCode, while touches, pad axes, pointer and text
 * have their own storage. Event calls that have an InputEvent form notify the observer first and
 * then change the state through private helpers, so one event is reported once even when it moves
 * several keys. BeginFrame must run before a frame's events: it clears what lasts one frame and
 * carries out the releases and touch ends put off from the frame before.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rescales what lies beyond the dead zone to start at 0, so the output does not jump at the edge.
// With a dead zone of 0.2, 0.6 gives 0.4 / 0.8 = 0.5, and -0.6 gives -0.5. For values within
// -1..1, a dead zone of 1 returns 0 before the division by zero.
float ApplyDeadZone(float value, float deadZone) {
    const float magnitude = std::abs(value);
    if (magnitude <= deadZone) return 0.0f;
    const float scaled = std::min((magnitude - deadZone) / (1.0f - deadZone), 1.0f);
    return std::copysign(scaled, value);
}

// Pads count from 0 here but from 1 in the key codes, where 0 means any pad. The optional is read
// unchecked, so the pad must already be known to be valid.
KeyCode PadKey(int pad, GamepadButton button) { return *JoystickButtonKey(pad + 1, GamepadButtonNumber(button)); }
KeyCode AnyPadKey(GamepadButton button) { return *JoystickButtonKey(0, GamepadButtonNumber(button)); }

}  // namespace

InputState::InputState() : configuration(InputConfiguration::Standard()) {}

// Completes a tap made within the last frame: that frame saw the key down and held, and this one
// sees it released and no longer held. releaseNextFrame is cleared only after both sets have used
// it.
void InputState::BeginFrame() {
    pressed.reset();
    released = releaseNextFrame;
    held &= ~releaseNextFrame;
    releaseNextFrame.reset();
    mouseDelta = glm::vec2(0.0f);
    text.clear();
    // Taken before this frame's events, so FocusChangedThisFrame compares against the focus the
    // frame started with.
    focusedAtFrameStart = focused;
    AdvanceTouches();
}

// Walks the keys in code order, so two equal states give equal lists whatever order the keys were
// pressed in. A key tapped this frame appears in both lists, since it is still held.
CarriedInput InputState::Carried() const {
    CarriedInput carried;
    for (const KeyCode key : AllKeyCodes()) {
        if (held[KeyCodeIndex(key)]) carried.held.push_back(key);
        if (releaseNextFrame[KeyCodeIndex(key)]) carried.releasingNextFrame.push_back(key);
    }
    carried.mousePosition = mousePosition;
    carried.touches = touches;
    carried.pads = pads;
    carried.screenSize = screenSize;
    carried.cursorVisible = cursorVisible;
    return carried;
}

// Changes the state without notifying the observer. Focus, configuration and the observer itself
// keep their current values. The next BeginFrame then carries out the restored releases and touch
// ends.
void InputState::Restore(const CarriedInput& carried) {
    held.reset();
    pressed.reset();
    released.reset();
    releaseNextFrame.reset();
    for (const KeyCode key : carried.held) held.set(KeyCodeIndex(key));
    for (const KeyCode key : carried.releasingNextFrame) releaseNextFrame.set(KeyCodeIndex(key));
    mousePosition = carried.mousePosition;
    mouseDelta = glm::vec2(0.0f);
    touches = carried.touches;
    text.clear();
    pads = carried.pads;
    screenSize = carried.screenSize;
    cursorVisible = carried.cursorVisible;
}

void InputState::SetScreenSize(int width, int height) {
    Notify(ScreenSizeEvent{width, height});
    // At least 1 by 1, so a 0 by 0 window cannot make PixelsToViewport divide by zero. The
    // observer has already been given the size as it came.
    screenSize = glm::vec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
}

void InputState::OnKeyDown(KeyCode key) {
    Notify(KeyEvent{key, true});
    PressKey(key);
}

void InputState::OnKeyUp(KeyCode key) {
    Notify(KeyEvent{key, false});
    ReleaseKey(key);
}

void InputState::PressKey(KeyCode key) {
    const std::size_t index = KeyCodeIndex(key);
    if (releaseNextFrame[index]) {
        // Tapped and pressed again within the frame: it simply stays down.
        releaseNextFrame.reset(index);
        return;
    }
    // A repeated down for a key that is already held must not count as a new press.
    if (held[index]) return;
    held.set(index);
    pressed.set(index);
}

// A key that went down this frame stays held until the next BeginFrame, so a quick tap is still
// seen by code that only asks GetKey. A release of a key that is not held, or whose release is
// already waiting, does nothing.
void InputState::ReleaseKey(KeyCode key) {
    const std::size_t index = KeyCodeIndex(key);
    if (!held[index] || releaseNextFrame[index]) return;
    if (pressed[index]) {
        releaseNextFrame.set(index);
        return;
    }
    held.reset(index);
    released.set(index);
}

void InputState::OnFocusChanged(bool hasFocus) { focused = hasFocus; }

void InputState::OnMouseMove(float x, float y) {
    Notify(MouseMoveEvent{glm::vec2(x, y)});
    const glm::vec2 position(x, y);
    // Adds up all moves of the frame: from x 10 to 15 and then to 12 gives 5 - 3 = 2. It must come
    // before mousePosition is overwritten.
    mouseDelta += position - mousePosition;
    mousePosition = position;
}

void InputState::OnMouseButton(int button, bool down) {
    Notify(MouseButtonEvent{button, down});
    const auto key = MouseButtonKey(button);
    // A button without a key code still reaches the observer but changes nothing.
    if (!key) return;
    if (down) {
        PressKey(*key);
    } else {
        ReleaseKey(*key);
    }
}

void InputState::OnTouchBegin(int fingerId, float x, float y) {
    Notify(TouchEvent{TouchEventKind::Begin, fingerId, glm::vec2(x, y)});
    // A finger id is tracked at most once: a new touch replaces an older one with the same id,
    // even one that ended this frame. Erasing first also keeps the old one from counting towards
    // the limit.
    std::erase_if(touches, [fingerId](const TrackedTouch& tracked) { return tracked.touch.fingerId == fingerId; });
    // A touch beyond the limit is dropped, and its later moves and end find nothing to act on.
    if (touches.size() >= kMaxTouches) return;
    touches.push_back({Touch{fingerId, TouchPhase::Began, glm::vec2(x, y), glm::vec2(0.0f)}, std::nullopt});
}

void InputState::OnTouchMove(int fingerId, float x, float y) {
    Notify(TouchEvent{TouchEventKind::Move, fingerId, glm::vec2(x, y)});
    TrackedTouch* tracked = FindTouch(fingerId);
    // A touch whose end is waiting for the next frame no longer moves.
    if (tracked == nullptr || tracked->endNextFrame) return;
    Touch& touch = tracked->touch;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) return;
    const glm::vec2 position(x, y);
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    // A touch that began this frame must still be seen beginning.
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}

void InputState::OnTouchEnd(int fingerId) {
    Notify(TouchEvent{TouchEventKind::End, fingerId, glm::vec2(0.0f)});
    EndTouch(fingerId, TouchPhase::Ended);
}

void InputState::OnTouchCancel(int fingerId) {
    Notify(TouchEvent{TouchEventKind::Cancel, fingerId, glm::vec2(0.0f)});
    EndTouch(fingerId, TouchPhase::Canceled);
}

void InputState::OnText(std::string_view utf8) {
    Notify(TextEvent{std::string(utf8)});
    text += utf8;
}

void InputState::OnGamepadConnected(int pad, bool connected) {
    Notify(PadConnectionEvent{pad, connected});
    if (!IsValidPad(pad)) return;
    if (!connected) {
        // Goes through the key sets, so the game sees the buttons of a lost pad go up. The
        // observer is shown just the disconnection, and applying that one event releases them
        // again.
        ReleaseAllButtons(pad);
        pads[pad].axes.fill(0.0f);
    }
    pads[pad].connected = connected;
}

void InputState::OnGamepadButton(int pad, GamepadButton button, bool down) {
    Notify(PadButtonEvent{pad, button, down});
    SetPadButton(pad, button, down);
}

// Each pad button drives two keys: the pad's own and the one shared by all pads. If pads 0 and 1
// both hold a button, releasing it on pad 0 leaves the shared key held until pad 1 lets go too.
void InputState::SetPadButton(int pad, GamepadButton button, bool down) {
    if (!IsValidPad(pad)) return;
    if (down) {
        PressKey(PadKey(pad, button));
        PressKey(AnyPadKey(button));
        return;
    }
    ReleaseKey(PadKey(pad, button));
    if (!AnyOtherPadHolds(pad, button)) ReleaseKey(AnyPadKey(button));
}

void InputState::OnGamepadAxis(int pad, GamepadAxis axis, float value) {
    Notify(PadAxisEvent{pad, axis, value});
    if (!IsValidPad(pad)) return;
    pads[pad].axes[GamepadAxisNumber(axis)] = std::clamp(value, -1.0f, 1.0f);
}

// Indexing a bitset this way is not range checked, so the key must be a real enumerator.
bool InputState::GetKey(KeyCode key) const { return held[KeyCodeIndex(key)]; }
bool InputState::GetKeyDown(KeyCode key) const { return pressed[KeyCodeIndex(key)]; }
bool InputState::GetKeyUp(KeyCode key) const { return released[KeyCodeIndex(key)]; }

bool InputState::GetKey(std::string_view name) const {
    const auto key = ResolveKeyName(name);
    return key && GetKey(*key);
}

bool InputState::GetKeyDown(std::string_view name) const {
    const auto key = ResolveKeyName(name);
    return key && GetKeyDown(*key);
}

bool InputState::GetKeyUp(std::string_view name) const {
    const auto key = ResolveKeyName(name);
    return key && GetKeyUp(*key);
}

// Holding a key does not count; it has to have gone down since BeginFrame.
bool InputState::AnyKeyDown() const { return pressed.any(); }

bool InputState::GetButton(std::string_view name) const {
    const auto key = configuration.FindButton(name);
    return key && GetKey(*key);
}

bool InputState::GetButtonDown(std::string_view name) const {
    const auto key = configuration.FindButton(name);
    return key && GetKeyDown(*key);
}

bool InputState::GetButtonUp(std::string_view name) const {
    const auto key = configuration.FindButton(name);
    return key && GetKeyUp(*key);
}

float InputState::GetAxis(std::string_view name) const {
    const AxisSource* source = configuration.FindAxis(name);
    return source == nullptr ? 0.0f : ReadAxis(*source);
}

bool InputState::GetMouseButton(int button) const {
    const auto key = MouseButtonKey(button);
    return key && GetKey(*key);
}

bool InputState::GetMouseButtonDown(int button) const {
    const auto key = MouseButtonKey(button);
    return key && GetKeyDown(*key);
}

bool InputState::GetMouseButtonUp(int button) const {
    const auto key = MouseButtonKey(button);
    return key && GetKeyUp(*key);
}

bool InputState::IsGamepadConnected(int pad) const { return IsValidPad(pad) && pads[pad].connected; }

bool InputState::GetGamepadButton(int pad, GamepadButton button) const {
    return IsValidPad(pad) && GetKey(PadKey(pad, button));
}

float InputState::GetGamepadAxis(int pad, GamepadAxis axis) const {
    return IsValidPad(pad) ? pads[pad].axes[GamepadAxisNumber(axis)] : 0.0f;
}

// Flips y, as pixels run down and the viewport runs up: in an 800 by 600 window, pixel (200, 150)
// becomes (0.25, 0.75). Points outside the window are not clamped.
glm::vec2 InputState::PixelsToViewport(glm::vec2 pixels) const {
    return {pixels.x / screenSize.x, 1.0f - pixels.y / screenSize.y};
}

// The pointer goes into the touches vector, so it must not be kept across a call that adds or
// removes touches.
InputState::TrackedTouch* InputState::FindTouch(int fingerId) {
    const auto found = std::find_if(touches.begin(), touches.end(),
                                    [fingerId](const TrackedTouch& tracked) { return tracked.touch.fingerId == fingerId; });
    return found == touches.end() ? nullptr : &*found;
}

// The first end wins: a cancel after an end, or a second end, is ignored. A touch that began this
// frame keeps Began, and its end phase waits for AdvanceTouches.
void InputState::EndTouch(int fingerId, TouchPhase endPhase) {
    TrackedTouch* tracked = FindTouch(fingerId);
    if (tracked == nullptr || tracked->endNextFrame) return;
    Touch& touch = tracked->touch;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) return;
    if (touch.phase == TouchPhase::Began) {
        tracked->endNextFrame = endPhase;
    } else {
        touch.phase = endPhase;
    }
}

// Touches shown as ended last frame are removed before the waiting ends are applied. In the other
// order a tap would vanish without its end being seen; this way it reads Began, then Ended, then
// is gone.
void InputState::AdvanceTouches() {
    std::erase_if(touches, [](const TrackedTouch& tracked) {
        return tracked.touch.phase == TouchPhase::Ended || tracked.touch.phase == TouchPhase::Canceled;
    });
    for (TrackedTouch& tracked : touches) {
        tracked.touch.phase = tracked.endNextFrame.value_or(TouchPhase::Stationary);
        tracked.touch.deltaPosition = glm::vec2(0.0f);
        tracked.endNextFrame.reset();
    }
}

bool InputState::AnyOtherPadHolds(int pad, GamepadButton button) const {
    for (int other = 0; other < kMaxGamepads; ++other) {
        const std::size_t index = KeyCodeIndex(PadKey(other, button));
        // A key waiting to be released next frame no longer counts as held.
        if (other != pad && held[index] && !releaseNextFrame[index]) return true;
    }
    return false;
}

// Tries every button number; those not held pass through ReleaseKey without effect.
void InputState::ReleaseAllButtons(int pad) {
    for (int number = 0; number < kGamepadButtonCount; ++number) {
        SetPadButton(pad, static_cast<GamepadButton>(number), false);
    }
}

// Each source type needs its own ReadAxis overload. Without one, the value would convert back to
// AxisSource and this function would call itself endlessly.
float InputState::ReadAxis(const AxisSource& source) const {
    return std::visit([this](const auto& concrete) { return ReadAxis(concrete); }, source);
}

// The connected pad pushed furthest in either direction wins: 0.3 on one and -0.8 on another,
// after the dead zone, gives -0.8. On a tie the lower pad number is kept.
float InputState::ReadAxis(const GamepadAxisSource& source) const {
    float strongest = 0.0f;
    for (const PadState& pad : pads) {
        if (!pad.connected) continue;
        const float value = ApplyDeadZone(pad.axes[GamepadAxisNumber(source.axis)], source.deadZone);
        if (std::abs(value) > std::abs(strongest)) strongest = value;
    }
    return strongest;
}

// Both keys held cancel out to 0.
float InputState::ReadAxis(const KeyPairSource& source) const {
    return (GetKey(source.positive) ? 1.0f : 0.0f) - (GetKey(source.negative) ? 1.0f : 0.0f);
}

float InputState::ReadAxis(const MouseMotionSource& source) const {
    // Pixel y grows downwards, so it is negated to make an upward motion positive.
    const float pixels = source.axis == MouseAxis::X ? mouseDelta.x : -mouseDelta.y;
    return pixels * source.sensitivity;
}

}  // namespace engine
