#include "ui/input_manager.h"

#include <array>
#include <string_view>

#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "ui/menus_manager.h"

namespace {

constexpr int kLeftMouseButton = 0;

// One selection a hovered button sets. A name may have several rows: every menu's Back
// button bears the one name, so hovering it selects Back in all of them at once.
struct HoverRow {
    std::string_view buttonName;
    float MenuState::*selection;
    float entry;
};

const std::array kHoverTable{
    HoverRow{"Button_Survival", &MenuState::mainMenu_Selected, 1},
    HoverRow{"Button_Challenges", &MenuState::mainMenu_Selected, 2},
    HoverRow{"Button_Options", &MenuState::mainMenu_Selected, 3},
    HoverRow{"Button_Quit", &MenuState::mainMenu_Selected, 4},
    HoverRow{"Button_Credits", &MenuState::mainMenu_Selected, 5},
    HoverRow{"Button_PlayerSelect_Left", &MenuState::playerSelectMenu_Selected, 1},
    HoverRow{"Button_PlayerSelect_Right", &MenuState::playerSelectMenu_Selected, 1},
    HoverRow{"Button_PlayerSelect_Play", &MenuState::playerSelectMenu_Selected, 1},
    HoverRow{"Button_Challenge_Left", &MenuState::challengeMenu_Selected, 1},
    HoverRow{"Button_Challenge_Right", &MenuState::challengeMenu_Selected, 1},
    HoverRow{"Button_Challenge_Play", &MenuState::challengeMenu_Selected, 1},
    HoverRow{"Button_Endround", &MenuState::pauseMenu_Selected, 1},
    HoverRow{"Button_Resume", &MenuState::pauseMenu_Selected, 2},
    HoverRow{"Button_Language_Left", &MenuState::optionsMenu_Selected, 1},
    HoverRow{"Button_Language_Right", &MenuState::optionsMenu_Selected, 1},
    HoverRow{"Button_Sound_Left", &MenuState::optionsMenu_Selected, 2},
    HoverRow{"Button_Sound_Right", &MenuState::optionsMenu_Selected, 2},
    HoverRow{"Button_Music_Left", &MenuState::optionsMenu_Selected, 3},
    HoverRow{"Button_Music_Right", &MenuState::optionsMenu_Selected, 3},
    HoverRow{"Button_Choice_Left", &MenuState::optionsMenu_Selected, 4},
    HoverRow{"Button_Choice_Right", &MenuState::optionsMenu_Selected, 4},
    HoverRow{"Button_Vibrate", &MenuState::optionsMenu_Selected, 5},
    HoverRow{"Button_Video", &MenuState::optionsMenu_Selected, 6},
    HoverRow{"Button_Controls", &MenuState::optionsMenu_Selected, 7},
    HoverRow{"Button_PrivacyPolicy", &MenuState::optionsMenu_Selected, 9},
    HoverRow{"Button_Resolution_Left", &MenuState::videoMenu_Selected, 1},
    HoverRow{"Button_Resolution_Right", &MenuState::videoMenu_Selected, 1},
    HoverRow{"Button_Apply", &MenuState::videoMenu_Selected, 1},
    HoverRow{"Button_Fullscreen", &MenuState::videoMenu_Selected, 2},
    HoverRow{"Button_Vsync", &MenuState::videoMenu_Selected, 3},
    HoverRow{"Button_Custom", &MenuState::controlsMenu_Selected, 1},
    HoverRow{"Button_Default", &MenuState::controlsMenu_Selected, 2},
    HoverRow{"Button_Sharescore", &MenuState::gameplayMenu_Selected, 1},
    HoverRow{"Button_Leaderboards", &MenuState::gameplayMenu_Selected, 2},
    HoverRow{"Button_Retry", &MenuState::gameplayMenu_Selected, 3},
    HoverRow{"Button_ThanksForPlaying", &MenuState::thanksMenu_Selected, 1},
    HoverRow{"Button_QuitThanks", &MenuState::thanksMenu_Selected, 2},
    HoverRow{"Button_LeaderToggle", &MenuState::leaderboardsMenu_Selected, 0},
    HoverRow{"Button_Back", &MenuState::playerSelectMenu_Selected, 2},
    HoverRow{"Button_Back", &MenuState::challengeMenu_Selected, 2},
    HoverRow{"Button_Back", &MenuState::optionsMenu_Selected, 8},
    HoverRow{"Button_Back", &MenuState::videoMenu_Selected, 4},
    HoverRow{"Button_Back", &MenuState::controlsMenu_Selected, 3},
    HoverRow{"Button_Back", &MenuState::gameplayMenu_Selected, 4},
    HoverRow{"Button_Back", &MenuState::leaderboardsMenu_Selected, 1},
};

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
    if (pressed.CompareTag("Button")) button = pressed.Handle();
}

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

void InputManager::ApplyHover(MenuState& menu, const std::string& buttonName) {
    for (const HoverRow& row : kHoverTable) {
        if (row.buttonName == buttonName) menu.*row.selection = row.entry;
    }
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
    const bool pointerActs = in.MouseDelta() != glm::vec2(0.0f) || in.GetMouseButtonDown(kLeftMouseButton) ||
                             Presses(kMousePointer);
    engine::GameObject* over = menuShown || pointerActs ? QueryAt(in.MousePosition()) : nullptr;
    // Hover only follows a mouse that was the last input used; keys and pads take the selection back.
    if (over && game().controls.usingTouch && !game().menu.disableTouch) ApplyHover(game().menu, over->name);
    if (in.GetMouseButtonDown(kLeftMouseButton)) {
        game().controls.usingTouch = true;
        if (over && !game().menu.disableTouch) Press(*over, kMousePointer);
    } else if (in.GetMouseButton(kLeftMouseButton)) {
        if (!over && Presses(kMousePointer)) Cancel();
    } else if (in.GetMouseButtonUp(kLeftMouseButton)) {
        if (Presses(kMousePointer)) ButtonReleased();
    }
}

engine::GameObject* InputManager::QueryAt(glm::vec2 screenPosition) {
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
    buttonMovedOff = true;
    ButtonReleased();
}
