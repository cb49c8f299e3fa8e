#include "controls/controls_manager.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/state_records.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"
#include "engine/render/sprite_renderer.h"
#include "game/round/gameplay_manager.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"
#include "ui/new_unlock.h"

namespace {

// Stick and d-pad deflection that counts as a held direction.
constexpr float kDirectionThreshold = 0.9f;
// Stick deflection that counts as picking up the gamepad.
constexpr float kControllerThreshold = 0.85f;
constexpr float kCursorIdleSeconds = 6.0f;
constexpr float kKCodeStepTimeout = 1.5f;
// From the ninth input on the menus are locked, so the last inputs must come quickly.
constexpr float kKCodeLockedTimeout = 1.0f;
constexpr int kKCodeLockFromStep = 8;
constexpr float kTouchKCodeSeconds = 20.0f;
constexpr float kTouchKCodeCoolDown = 5.0f;

enum class KCodeInput { Up, Down, Left, Right, B, A, Start };

constexpr std::array kKCodeSequence{
    KCodeInput::Up,   KCodeInput::Up,    KCodeInput::Down, KCodeInput::Down, KCodeInput::Left, KCodeInput::Right,
    KCodeInput::Left, KCodeInput::Right, KCodeInput::B,    KCodeInput::A,    KCodeInput::Start,
};
constexpr int kKCodeLastStep = static_cast<int>(kKCodeSequence.size()) - 1;

nlohmann::json ControlStateRecord() {
    using C = ControlsManager;
    return {
        {"abutton", C::abutton},
        {"bbutton", C::bbutton},
        {"startbutton", C::startbutton},
        {"dpadVert", C::dpadVert},
        {"dpadHori", C::dpadHori},
        {"usingController", C::usingController},
        {"usingTouch", C::usingTouch},
        {"startedRoundWithController", C::startedRoundWithController},
        {"control_Left", C::control_Left},
        {"control_Right", C::control_Right},
        {"control_Up", C::control_Up},
        {"control_Down", C::control_Down},
        {"control_Confirm", C::control_Confirm},
        {"control_B_button", C::control_B_button},
        {"control_Back", C::control_Back},
        {"control_Start", C::control_Start},
        {"menuMovementDelayTimer", C::menuMovementDelayTimer},
        {"mouseVisible", C::mouseVisible},
        {"canEnterKCode", C::canEnterKCode},
    };
}

// Registered with the program, so the dump lists the control state even before a scene exists.
const bool controlStateRegistered = (engine::StateRecords::Register("ControlsManager", ControlStateRecord), true);

// Also selects character 0: the chosen one may be locked now.
void SetEveryCharacterUnlocked(int unlocked) {
    SaveManager::extraPlayersUnlocked = unlocked;
    SaveManager::allUnlocked = unlocked;
    for (int* player : {&SaveManager::player_01, &SaveManager::player_02, &SaveManager::player_03,
                        &SaveManager::player_04, &SaveManager::player_05, &SaveManager::player_06,
                        &SaveManager::player_07, &SaveManager::player_08, &SaveManager::player_09,
                        &SaveManager::player_10, &SaveManager::player_11, &SaveManager::player_12}) {
        *player = unlocked;
    }
    SaveManager::currentPlayer = 0;
}

}  // namespace

void ControlsManager::ControlReset() {
    control_Left = control_Right = control_Up = control_Down = false;
    control_Confirm = control_B_button = control_Back = control_Start = false;
    menuMovementDelayTimer = 0;
}

void ControlsManager::SetIsControllerConnected() {
    if (!MenusManager::platform_steam && !MenusManager::platform_epic) return;
    startedRoundWithController = current != nullptr && current->input().IsGamepadConnected(0);
}

void ControlsManager::Awake() { current = this; }

void ControlsManager::OnDestroy() {
    if (current == this) current = nullptr;
}

void ControlsManager::Update() {
    CountMovementDelay(time().deltaTime);
    Directions raised;
    if (!MenusManager::disableTouch) raised = RaiseSignals();
    // The time scale is 0 while paused; the pause menu still needs its repeat.
    if (MenusManager::gamePaused) CountMovementDelay(time().unscaledDeltaTime);
    if (MenusManager::splashBool) ConfirmSplash();
    SwitchToController();
    TrackPointer();
    PauseOnLostGamepad();
    if (canEnterKCode && usingController) RunGamepadKCode(raised);
    if (canEnterKCode && !waitAfter && usingTouch) RunTouchKCode();
    if (waitAfter) CoolDown();
}

void ControlsManager::CountMovementDelay(float seconds) {
    if (menuMovementDelayTimer < menuMovementDelay) menuMovementDelayTimer += seconds;
}

ControlsManager::Directions ControlsManager::RaiseSignals() {
    Directions raised;
    if (menuMovementDelayTimer >= menuMovementDelay) raised = RaiseDirections();
    const engine::InputState& in = input();
    if (PointerPressed() && GameplayManager::gameOn && !MenusManager::gamePaused) control_Confirm = true;
    if (ConfirmPressed() || in.GetKeyDown(SaveManager::fwumpButton)) control_Confirm = true;
    if (in.GetKeyDown("escape")) control_Back = true;
    if (in.GetButtonDown(bbutton)) control_B_button = true;
    if (in.GetButtonDown(startbutton)) control_Start = true;
    return raised;
}

ControlsManager::Directions ControlsManager::RaiseDirections() {
    const engine::InputState& in = input();
    const float stickX = in.GetAxis("Joystick Horizontal");
    const float stickY = in.GetAxis("Joystick Vertical");  // negative when pushed up
    const float padX = in.GetAxis(dpadHori);
    const float padY = in.GetAxis(dpadVert);
    const Directions held{
        .up = in.GetKey("w") || in.GetKey("up") || stickY < -kDirectionThreshold || padY > kDirectionThreshold,
        .down = in.GetKey("s") || in.GetKey("down") || stickY > kDirectionThreshold || padY < -kDirectionThreshold,
        .left = in.GetKey("a") || in.GetKey("left") || stickX < -kDirectionThreshold || padX < -kDirectionThreshold,
        .right = in.GetKey("d") || in.GetKey("right") || stickX > kDirectionThreshold || padX > kDirectionThreshold,
    };
    control_Up = control_Up || held.up;
    control_Down = control_Down || held.down;
    control_Left = control_Left || held.left;
    control_Right = control_Right || held.right;
    return held;
}

bool ControlsManager::ConfirmPressed() const {
    const engine::InputState& in = input();
    return in.GetKeyDown("space") || in.GetKeyDown("return") || in.GetButtonDown(abutton);
}

void ControlsManager::ConfirmSplash() {
    if (ConfirmPressed() || PointerPressed()) control_Confirm = true;
}

void ControlsManager::SwitchToController() {
    const engine::InputState& in = input();
    // Only left and down count: a stick resting slightly up or right must not steal the pointer.
    const bool pickedUp = in.GetAxis("Joystick Horizontal") < -kControllerThreshold ||
                          in.GetAxis("Joystick Vertical") > kControllerThreshold || in.GetKeyDown("down") ||
                          in.GetKeyDown("up") || in.GetButtonDown(abutton) || in.GetButtonDown(bbutton) ||
                          in.GetKeyDown(SaveManager::fwumpButton);
    if (!pickedUp) return;
    usingTouch = false;
    input().SetCursorVisible(false);
    usingController = true;
}

void ControlsManager::TrackPointer() {
    engine::InputState& in = input();
    if (MenusManager::platform_androidTV || MenusManager::platform_switch) {
        usingTouch = false;
        in.SetCursorVisible(true);
        usingController = true;
        return;
    }
    if (in.GetAxis("Mouse X") != 0.0f || in.GetAxis("Mouse Y") != 0.0f) {
        usingTouch = true;
        usingController = false;
        in.SetCursorVisible(true);
        mouseVisible = true;
        mouseMove = 0;
        return;
    }
    mouseMove += time().deltaTime;
    if (mouseMove >= kCursorIdleSeconds) {
        in.SetCursorVisible(false);
        mouseVisible = false;
    }
}

void ControlsManager::PauseOnLostGamepad() {
    const bool desktopService = MenusManager::platform_steam || MenusManager::platform_epic;
    if (startedRoundWithController && GameplayManager::gameOn && desktopService && !input().IsGamepadConnected(0) &&
        !MenusManager::gamePaused) {
        MenusManager::pauseOnSteamOverlay = true;
    }
}

void ControlsManager::RunGamepadKCode(const Directions& raised) {
    if (KCodeInputPresent(raised)) {
        if (step < kKCodeLastStep) {
            NextStep();
        } else {
            CompleteKCode();
        }
    }
    const float dt = time().deltaTime;
    if (step >= kKCodeLockFromStep) {
        // The last buttons would otherwise press menu entries.
        MenusManager::disableTouch = true;
        disableTouchTimer += dt;
        if (disableTouchTimer >= kKCodeLockedTimeout) ResetAll();
    }
    if (step >= 1) {
        timeToPushNextButton += dt;
        if (timeToPushNextButton >= kKCodeStepTimeout) ResetAll();
    }
}

bool ControlsManager::KCodeInputPresent(const Directions& raised) const {
    const engine::InputState& in = input();
    switch (kKCodeSequence.at(static_cast<std::size_t>(step))) {
        case KCodeInput::Up: return raised.up;
        case KCodeInput::Down: return raised.down;
        case KCodeInput::Left: return raised.left;
        case KCodeInput::Right: return raised.right;
        case KCodeInput::B: return in.GetKeyDown(engine::KeyCode::B) || in.GetButtonDown(bbutton);
        case KCodeInput::A: return in.GetKeyDown(engine::KeyCode::A) || in.GetButtonDown(abutton);
        case KCodeInput::Start: return in.GetKeyDown(engine::KeyCode::Return) || in.GetButtonDown(startbutton);
    }
    return false;
}

void ControlsManager::RunTouchKCode() {
    if (PointerHeld()) {
        unlockALL += time().deltaTime;
        ShowKCodeProgress(unlockALL / kTouchKCodeSeconds);
    } else {
        ResetAll();
    }
    if (unlockALL >= kTouchKCodeSeconds) {
        waitAfter = true;
        CompleteKCode();
    }
}

void ControlsManager::CoolDown() {
    waitTimer += time().deltaTime;
    if (waitTimer > kTouchKCodeCoolDown) {
        waitTimer = 0;
        waitAfter = false;
    }
}

void ControlsManager::NextStep() {
    ++step;
    ShowKCodeProgress(static_cast<float>(step - 1) * 0.1f);
    timeToPushNextButton = 0;
    disableTouchTimer = 0;
}

void ControlsManager::ResetAll() {
    ShowKCodeProgress(0.0f);
    // Only release the lock the sequence took itself: the cover or a held button may hold it too.
    if (step >= kKCodeLockFromStep) MenusManager::disableTouch = false;
    disableTouchTimer = 0;
    unlockALL = 0;
    step = 0;
    timeToPushNextButton = 0;
}

void ControlsManager::CompleteKCode() {
    if (SaveManager::allUnlocked == 0) {
        NewUnlock::playerUnlockParticle_kcode = true;
        SetEveryCharacterUnlocked(1);
        // The achievement request (achievementCheck) joins here with the achievements.
    } else if (SaveManager::allUnlocked == 1) {
        NewUnlock::playerUnlockParticle_relock = true;
        SetEveryCharacterUnlocked(0);
    }
    // Stored with the next save of the saved data.
    ResetAll();
}

void ControlsManager::ShowKCodeProgress(float progress) {
    if (engine::GameObject* bars = kCodeBars.Get()) bars->transform.localScale = {progress, 1.0f, 1.0f};
    for (const auto& bar : {kCodeBarL, kCodeBarR}) {
        if (engine::SpriteRenderer* sprite = bar.Get()) sprite->color = sprite->color.WithAlpha(progress);
    }
}

bool ControlsManager::PointerPressed() const {
    const engine::InputState& in = input();
    return in.GetMouseButtonDown(0) || (in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began);
}

bool ControlsManager::PointerHeld() const {
    const engine::InputState& in = input();
    if (in.GetMouseButton(0)) return true;
    if (in.TouchCount() == 0) return false;
    const engine::TouchPhase phase = in.GetTouch(0).phase;
    return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
}
