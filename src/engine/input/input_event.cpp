/*
 * Turns a stored input event back into the InputState call it stands for. Apply visits the
 * variant, and the Feed overload for the type it holds passes the fields on. These are the same
 * public calls that live input uses, so an observer set on the state sees applied events as well.
 */
#include "engine/input/input_event.h"

#include "engine/input/input_state.h"

namespace engine {
namespace {

// std::visit needs an overload for each alternative of InputEvent, so a new event type does not
// compile until it gets one here.
struct Feed {
    InputState& state;

    void operator()(const KeyEvent& event) const {
        if (event.down) {
            state.OnKeyDown(event.key);
        } else {
            state.OnKeyUp(event.key);
        }
    }
    void operator()(const MouseMoveEvent& event) const { state.OnMouseMove(event.position.x, event.position.y); }
    void operator()(const MouseButtonEvent& event) const { state.OnMouseButton(event.button, event.down); }
    void operator()(const TouchEvent& event) const {
        switch (event.kind) {
            case TouchEventKind::Begin: state.OnTouchBegin(event.fingerId, event.position.x, event.position.y); break;
            case TouchEventKind::Move: state.OnTouchMove(event.fingerId, event.position.x, event.position.y); break;
            // End and Cancel carry no position of their own: the touch finishes where its last
            // move left it.
            case TouchEventKind::End: state.OnTouchEnd(event.fingerId); break;
            case TouchEventKind::Cancel: state.OnTouchCancel(event.fingerId); break;
        }
    }
    void operator()(const TextEvent& event) const { state.OnText(event.text); }
    void operator()(const PadConnectionEvent& event) const { state.OnGamepadConnected(event.pad, event.connected); }
    void operator()(const PadButtonEvent& event) const { state.OnGamepadButton(event.pad, event.button, event.down); }
    void operator()(const PadAxisEvent& event) const { state.OnGamepadAxis(event.pad, event.axis, event.value); }
    void operator()(const ScreenSizeEvent& event) const { state.SetScreenSize(event.width, event.height); }
};

}  // namespace

void Apply(const InputEvent& event, InputState& state) { std::visit(Feed{state}, event); }

}  // namespace engine
