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
    float* selection;
    float entry;
};

using M = MenusManager;

const std::array kHoverTable{
    HoverRow{"Button_Survival", &M::mainMenu_Selected, 1},
    HoverRow{"Button_Challenges", &M::mainMenu_Selected, 2},
    HoverRow{"Button_Options", &M::mainMenu_Selected, 3},
    HoverRow{"Button_Quit", &M::mainMenu_Selected, 4},
    HoverRow{"Button_Credits", &M::mainMenu_Selected, 5},
    HoverRow{"Button_PlayerSelect_Left", &M::playerSelectMenu_Selected, 1},
    HoverRow{"Button_PlayerSelect_Right", &M::playerSelectMenu_Selected, 1},
    HoverRow{"Button_PlayerSelect_Play", &M::playerSelectMenu_Selected, 1},
    HoverRow{"Button_Challenge_Left", &M::challengeMenu_Selected, 1},
    HoverRow{"Button_Challenge_Right", &M::challengeMenu_Selected, 1},
    HoverRow{"Button_Challenge_Play", &M::challengeMenu_Selected, 1},
    HoverRow{"Button_Endround", &M::pauseMenu_Selected, 1},
    HoverRow{"Button_Resume", &M::pauseMenu_Selected, 2},
    HoverRow{"Button_Language_Left", &M::optionsMenu_Selected, 1},
    HoverRow{"Button_Language_Right", &M::optionsMenu_Selected, 1},
    HoverRow{"Button_Sound_Left", &M::optionsMenu_Selected, 2},
    HoverRow{"Button_Sound_Right", &M::optionsMenu_Selected, 2},
    HoverRow{"Button_Music_Left", &M::optionsMenu_Selected, 3},
    HoverRow{"Button_Music_Right", &M::optionsMenu_Selected, 3},
    HoverRow{"Button_Choice_Left", &M::optionsMenu_Selected, 4},
    HoverRow{"Button_Choice_Right", &M::optionsMenu_Selected, 4},
    HoverRow{"Button_Vibrate", &M::optionsMenu_Selected, 5},
    HoverRow{"Button_Video", &M::optionsMenu_Selected, 6},
    HoverRow{"Button_Controls", &M::optionsMenu_Selected, 7},
    HoverRow{"Button_PrivacyPolicy", &M::optionsMenu_Selected, 9},
    HoverRow{"Button_Resolution_Left", &M::videoMenu_Selected, 1},
    HoverRow{"Button_Resolution_Right", &M::videoMenu_Selected, 1},
    HoverRow{"Button_Apply", &M::videoMenu_Selected, 1},
    HoverRow{"Button_Fullscreen", &M::videoMenu_Selected, 2},
    HoverRow{"Button_Vsync", &M::videoMenu_Selected, 3},
    HoverRow{"Button_Custom", &M::controlsMenu_Selected, 1},
    HoverRow{"Button_Default", &M::controlsMenu_Selected, 2},
    HoverRow{"Button_Sharescore", &M::gameplayMenu_Selected, 1},
    HoverRow{"Button_Leaderboards", &M::gameplayMenu_Selected, 2},
    HoverRow{"Button_Retry", &M::gameplayMenu_Selected, 3},
    HoverRow{"Button_ThanksForPlaying", &M::thanksMenu_Selected, 1},
    HoverRow{"Button_QuitThanks", &M::thanksMenu_Selected, 2},
    HoverRow{"Button_LeaderToggle", &M::leaderboardsMenu_Selected, 0},
    HoverRow{"Button_Back", &M::playerSelectMenu_Selected, 2},
    HoverRow{"Button_Back", &M::challengeMenu_Selected, 2},
    HoverRow{"Button_Back", &M::optionsMenu_Selected, 8},
    HoverRow{"Button_Back", &M::videoMenu_Selected, 4},
    HoverRow{"Button_Back", &M::controlsMenu_Selected, 3},
    HoverRow{"Button_Back", &M::gameplayMenu_Selected, 4},
    HoverRow{"Button_Back", &M::leaderboardsMenu_Selected, 1},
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
    MenusManager::disableTouch = true;
    if (pressed.CompareTag("Button")) button = pressed.Handle();
}

void InputManager::ButtonReleased() {
    MenusManager::disableTouch = false;
    pressPointer.reset();
    const engine::GameObject* released = button.Get();
    button = {};
    if (buttonMovedOff) {
        buttonMovedOff = false;
        return;
    }
    if (released && menusManager) menusManager(released->name);
}

void InputManager::ApplyHover(const std::string& buttonName) {
    for (const HoverRow& row : kHoverTable) {
        if (row.buttonName == buttonName) *row.selection = row.entry;
    }
}

void InputManager::RouteTouches() {
    const engine::InputState& in = input();
    for (int index = 0; index < in.TouchCount(); ++index) {
        const engine::Touch& touch = in.GetTouch(index);
        engine::GameObject* over = QueryAt(touch.position);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                if (over && !MenusManager::disableTouch) Press(*over, touch.fingerId);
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
    engine::GameObject* over = QueryAt(in.MousePosition());
    // Hover only follows a mouse that was the last input used; keys and pads take the selection back.
    if (over && ControlsManager::usingTouch && !MenusManager::disableTouch) ApplyHover(over->name);
    if (in.GetMouseButtonDown(kLeftMouseButton)) {
        ControlsManager::usingTouch = true;
        if (over && !MenusManager::disableTouch) Press(*over, kMousePointer);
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
