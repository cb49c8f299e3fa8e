/*
 * Turns touches or mouse input, depending on `useTouch`, into presses on the collider under the
 * pointer. A press records its pointer and sets the shared `disableTouch` lock; the same pointer's
 * release clears both and passes the button's name to the menus. Sliding off every collider ends
 * the press through the same release path, but without the action.
 */
#include "ui/input_manager.h"

#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "ui/menu_page.h"

namespace {

constexpr int kLeftMouseButton = 0;

}  // namespace

void InputManager::Update() {
    if (useTouch) {
        RouteTouches();
    } else {
        RouteMouse();
    }
}

void InputManager::ButtonPressed(engine::GameObject& pressed) {
    game().menu.disableTouch = true;
    // An object without the tag still takes the lock but leaves `button` empty, so its release
    // unlocks input and runs no action.
    if (pressed.CompareTag("Button")) button = pressed.Handle();
}

// Lock, pointer and button are all reset before the action runs. An action that tests
// `disableTouch`, as ChallengeMenu::Press does, would otherwise drop the press, and a lock that
// the action sets itself would be undone afterwards.
void InputManager::ButtonReleased() {
    game().menu.disableTouch = false;
    pressPointer.reset();
    const engine::GameObject* released = button.Get();
    button = {};
    if (buttonMovedOff) {
        buttonMovedOff = false;
        return;
    }
    if (released && menusManager) menusManager(released->name);
}

void InputManager::RouteTouches() {
    const engine::InputState& in = input();
    for (int index = 0; index < in.TouchCount(); ++index) {
        const engine::Touch& touch = in.GetTouch(index);
        engine::GameObject* over = QueryAt(touch.position);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                if (over && !game().menu.disableTouch) Press(*over, touch.fingerId);
                break;
            case engine::TouchPhase::Moved:
                // Only leaving all colliders cancels. A finger that slides from one collider onto
                // another keeps its press, and the release acts on the button first pressed.
                if (!over && Presses(touch.fingerId)) Cancel();
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                if (Presses(touch.fingerId)) ButtonReleased();
                break;
            case engine::TouchPhase::Stationary:
                break;
        }
    }
}

void InputManager::RouteMouse() {
    const engine::InputState& in = input();
    // What lies under a still pointer only matters to a menu or to a press being held; in play
    // the query would be asked again every frame for nothing.
    const bool menuShown = !game().round.gameOn || game().menu.gamePaused;
    // A held press counts as activity even when the mouse is still, so the slide-off test below
    // always has a fresh query result and does not mistake a skipped query for an empty spot.
    const bool pointerActs = in.MouseDelta() != glm::vec2(0.0f) || in.GetMouseButtonDown(kLeftMouseButton) ||
                             Presses(kMousePointer);
    engine::GameObject* over = menuShown || pointerActs ? QueryAt(in.MousePosition()) : nullptr;
    // Hover only follows a mouse that was the last input used; keys and pads take the selection back.
    if (over && game().controls.usingTouch && !game().menu.disableTouch) ApplyHover(game().menuPages, game().menu, over->name);
    if (in.GetMouseButtonDown(kLeftMouseButton)) {
        // Set after the hover test above, so a click that switches over to the mouse presses at
        // once, while hovering starts with the next update.
        game().controls.usingTouch = true;
        if (over && !game().menu.disableTouch) Press(*over, kMousePointer);
    } else if (in.GetMouseButton(kLeftMouseButton)) {
        if (!over && Presses(kMousePointer)) Cancel();
    } else if (in.GetMouseButtonUp(kLeftMouseButton)) {
        if (Presses(kMousePointer)) ButtonReleased();
    }
}

engine::GameObject* InputManager::QueryAt(glm::vec2 screenPosition) {
    // Cleared first so that a missing camera leaves no collider from an earlier query behind.
    hit = {};
    const engine::Camera* camera = engine().render().MainCamera();
    if (!camera) return nullptr;
    inputPos = camera->ScreenToWorldPoint(glm::vec3(screenPosition, 0.0f));
    inputPos.z = 0.0f;
    hit = engine().physics().OverlapPoint(glm::vec2(inputPos), mask);
    return hit ? &hit->gameObject() : nullptr;
}

void InputManager::Press(engine::GameObject& pressed, int pointer) {
    pressPointer = pointer;
    ButtonPressed(pressed);
}

void InputManager::Cancel() {
    // Must be set before the call: ButtonReleased reads this flag to skip the action, then resets
    // it for the next press.
    buttonMovedOff = true;
    ButtonReleased();
}
