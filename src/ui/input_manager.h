#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class Collider2D;
}

// Turns taps and clicks on objects tagged "Button" into button presses. A press locks other
// input until it is released; the release hands the button's name to the menus, unless the
// pointer left every collider on the way. With the mouse, hovering also moves the menu
// selection, so the keyboard highlight follows the pointer.
class InputManager : public GameComponent {
public:
    // The menu component's ButtonPressed, bound by the scene; it decides the action by name.
    using ButtonAction = std::function<void(const std::string& buttonName)>;

    ButtonAction menusManager;
    bool useTouch = false;
    uint32_t mask = 0xFFFFFFFFu;
    engine::ComponentRef<engine::Collider2D> hit;
    glm::vec3 inputPos{0.0f};
    engine::ObjectHandle button;
    bool buttonMovedOff = false;

    void Update() override;

    void ButtonPressed(engine::GameObject& pressed);
    void ButtonReleased();

private:
    // The mouse's stand-in for a finger id.
    static constexpr int kMousePointer = -1;

    void RouteTouches();
    void RouteMouse();
    // Updates `inputPos` and `hit`; returns the hit object, if any.
    engine::GameObject* QueryAt(glm::vec2 screenPosition);
    void Press(engine::GameObject& pressed, int pointer);
    bool Presses(int pointer) const { return pressPointer == pointer; }
    void Cancel();

    // The pointer whose press holds the input lock. Only that pointer's release or slide-off lets
    // go of it, remembered button or not, so a press on something that is not a button cannot
    // leave input locked, and a finger lifted while someone else holds the lock leaves it alone.
    std::optional<int> pressPointer;
};
