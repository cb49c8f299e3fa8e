#pragma once

#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"

namespace engine {

class InputState;

// One thing the platform told the input state, as InputState's event calls take it. A list of
// them is everything a frame's input source fed, so feeding the same list again gives the same
// input.
struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = false;
};
struct MouseMoveEvent {
    glm::vec2 position{0.0f};
};
struct MouseButtonEvent {
    int button = 0;
    bool down = false;
};
enum class TouchEventKind { Begin, Move, End, Cancel };
struct TouchEvent {
    TouchEventKind kind = TouchEventKind::Begin;
    int fingerId = 0;
    glm::vec2 position{0.0f};  // for Begin and Move
};
struct TextEvent {
    std::string text;
};
struct PadConnectionEvent {
    int pad = 0;
    bool connected = false;
};
struct PadButtonEvent {
    int pad = 0;
    GamepadButton button = GamepadButton::A;
    bool down = false;
};
struct PadAxisEvent {
    int pad = 0;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0.0f;
};
struct ScreenSizeEvent {
    int width = 1;
    int height = 1;
};

using InputEvent = std::variant<KeyEvent, MouseMoveEvent, MouseButtonEvent, TouchEvent, TextEvent, PadConnectionEvent,
                                PadButtonEvent, PadAxisEvent, ScreenSizeEvent>;

// Feeds the event to the state through the call that made it.
void Apply(const InputEvent& event, InputState& state);

// Sees every event the state is fed, in order, before the state takes it in.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void Saw(const InputEvent& event) = 0;
};

}  // namespace engine
