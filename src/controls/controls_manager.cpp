/*
 * Reads keys, mouse, touch and gamepad each frame and raises the matching signals in ControlState,
 * where they stay until a consumer resets them. EarlyUpdate reads the confirm input ahead of the
 * physics steps; Update reads the rest, then chooses between pointer and controller mode, asks for
 * a pause when the gamepad is lost, and advances the hidden unlock input. That input is a button
 * sequence in controller mode and a long press in touch mode. The menu's disableTouch flag locks
 * the signals, and the button sequence takes that lock itself near its end.
 */
#include "controls/controls_manager.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"
#include "engine/render/sprite_renderer.h"
#include "game/round/gameplay_manager.h"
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
// Steps count from 0, so step 8 waits for the ninth input, the B after the eight directions.
constexpr int kKCodeLockFromStep = 8;
constexpr float kTouchKCodeSeconds = 20.0f;
constexpr float kTouchKCodeCoolDown = 5.0f;
// How far a gamepad axis bound to fwump is pushed to fwump once.
constexpr float kBoundAxisThreshold = 0.5f;

enum class KCodeInput { Up, Down, Left, Right, B, A, Start };

constexpr std::array kKCodeSequence{
    KCodeInput::Up,   KCodeInput::Up,    KCodeInput::Down, KCodeInput::Down, KCodeInput::Left, KCodeInput::Right,
    KCodeInput::Left, KCodeInput::Right, KCodeInput::B,    KCodeInput::A,    KCodeInput::Start,
};
// The step that waits for Start: eleven inputs make this 10.
constexpr int kKCodeLastStep = static_cast<int>(kKCodeSequence.size()) - 1;

// Also selects character 0: the chosen one may be locked now.
void SetEveryCharacterUnlocked(SavedData& save, int unlocked) {
    save.extraPlayersUnlocked = unlocked;
    save.allUnlocked = unlocked;
    // Runs from 1 to kChallengeCount inclusive; character 0 has no flag changed here, which is why
    // it is the one to fall back on.
    for (int character = 1; character <= kChallengeCount; ++character) *save.CharacterUnlock(character) = unlocked;
    save.currentPlayer = 0;
}

}  // namespace

void ControlsManager::SetIsControllerConnected(GameContext& game) {
    // Other builds leave the flag as it is; PauseOnLostGamepad tests the same two platforms before
    // using it.
    if (!game.menu.platform_steam && !game.menu.platform_epic) return;
    game.controls.startedRoundWithController = game.engine.input().IsGamepadConnected(0);
}

void ControlsManager::EarlyUpdate() {
    // While locked, confirmReadEarly stays false, so Update can still read the confirm if the lock
    // is lifted later in the frame.
    if (game().menu.disableTouch) return;
    RaiseConfirm();
    confirmReadEarly = true;
}

void ControlsManager::Update() {
    // Counted before the signals are read, so a delay that ends in this frame already lets a
    // direction through.
    CountMovementDelay(time().deltaTime);
    // Stays all false while input is locked, so the direction steps of the sequence cannot advance
    // then.
    Directions raised;
    if (!game().menu.disableTouch) {
        raised = RaiseSignals();
    } else if (confirmReadEarly) {
        // Input was locked during the physics steps (the round ended): the early confirm is void.
        game().controls.control_Confirm = false;
    }
    confirmReadEarly = false;
    // The time scale is 0 while paused; the pause menu still needs its repeat.
    if (game().menu.gamePaused) CountMovementDelay(time().unscaledDeltaTime);
    // Outside the lock on purpose of this branch's position: the splash accepts a confirm even
    // while disableTouch is set.
    if (game().menu.splashBool) ConfirmSplash();
    // Runs before TrackPointer, so mouse movement in the same frame wins and returns to pointer
    // mode.
    SwitchToController();
    TrackPointer();
    PauseOnLostGamepad();
    if (game().controls.canEnterKCode && game().controls.usingController) RunGamepadKCode(raised);
    if (game().controls.canEnterKCode && !waitAfter && game().controls.usingTouch) RunTouchKCode();
    // Runs in the frame of completion too. Until it ends, a finger still resting on the screen
    // cannot begin another long press and toggle the unlock back.
    if (waitAfter) CoolDown();
}

void ControlsManager::CountMovementDelay(float seconds) {
    // The timer stops growing once it reaches the delay, so after a rest the first direction is
    // taken at once. After ControlReset, with the default 0.2 seconds, a held direction is taken
    // again about 0.2 seconds later.
    if (game().controls.menuMovementDelayTimer < menuMovementDelay) game().controls.menuMovementDelayTimer += seconds;
}

ControlsManager::Directions ControlsManager::RaiseSignals() {
    Directions raised;
    // The delay holds back directions only; confirm, back and start are read in each unlocked
    // frame.
    if (game().controls.menuMovementDelayTimer >= menuMovementDelay) raised = RaiseDirections();
    const engine::InputState& in = input();
    // A key press reads as new for the whole frame. If a consumer has reset the signal since the
    // early read, raising it again would make one tap count twice.
    if (!confirmReadEarly) RaiseConfirm();
    if (in.GetKeyDown(engine::KeyCode::Escape)) game().controls.control_Back = true;
    if (in.GetButtonDown(game().controls.bbutton)) game().controls.control_B_button = true;
    if (in.GetButtonDown(game().controls.startbutton)) game().controls.control_Start = true;
    return raised;
}

void ControlsManager::RaiseConfirm() {
    const engine::InputState& in = input();
    // A tap or click confirms only in a running, unpaused round; the keys and buttons below
    // confirm in menus as well.
    if (PointerPressed() && game().round.gameOn && !game().menu.gamePaused) game().controls.control_Confirm = true;
    if (ConfirmPressed() || in.GetKeyDown(game().save.fwumpButton) || BoundAxisPushed()) {
        game().controls.control_Confirm = true;
    }
}

ControlsManager::Directions ControlsManager::RaiseDirections() {
    const engine::InputState& in = input();
    const float stickX = in.GetAxis("Joystick Horizontal");
    const float stickY = in.GetAxis("Joystick Vertical");  // negative when pushed up
    const float padX = in.GetAxis(game().controls.dpadHori);
    const float padY = in.GetAxis(game().controls.dpadVert);
    // The stick and the d-pad have opposite vertical signs: stickY at -0.95 means up, while padY
    // at -0.95 means down.
    const Directions held{
        .up = in.GetKey(engine::KeyCode::W) || in.GetKey(engine::KeyCode::UpArrow) || stickY < -kDirectionThreshold || padY > kDirectionThreshold,
        .down = in.GetKey(engine::KeyCode::S) || in.GetKey(engine::KeyCode::DownArrow) || stickY > kDirectionThreshold || padY < -kDirectionThreshold,
        .left = in.GetKey(engine::KeyCode::A) || in.GetKey(engine::KeyCode::LeftArrow) || stickX < -kDirectionThreshold || padX < -kDirectionThreshold,
        .right = in.GetKey(engine::KeyCode::D) || in.GetKey(engine::KeyCode::RightArrow) || stickX > kDirectionThreshold || padX > kDirectionThreshold,
    };
    // Merged with the old value, so letting go does not drop a signal nobody has consumed yet. The
    // returned value has just what is held now, which is what the sequence needs.
    game().controls.control_Up = game().controls.control_Up || held.up;
    game().controls.control_Down = game().controls.control_Down || held.down;
    game().controls.control_Left = game().controls.control_Left || held.left;
    game().controls.control_Right = game().controls.control_Right || held.right;
    return held;
}

// Alt+Return belongs to full screen.
bool ControlsManager::ConfirmPressed() const {
    const engine::InputState& in = input();
    const bool altHeld = in.GetKey(engine::KeyCode::LeftAlt) || in.GetKey(engine::KeyCode::RightAlt);
    return in.GetKeyDown(engine::KeyCode::Space) || (in.GetKeyDown(engine::KeyCode::Return) && !altHeld) || in.GetButtonDown(game().controls.abutton);
}

// Once per push past the threshold, as a key fwumps once per press.
bool ControlsManager::BoundAxisPushed() {
    const std::string& axis = game().save.fwumpButtonAxis;
    // An empty name means no axis is bound and is not looked up. Readings of 0.3, 0.7, 0.9, 0.2
    // and 0.8 give a push at 0.7 and at 0.8 only, as the value must drop to 0.5 or below in
    // between.
    const bool held = !axis.empty() && input().GetAxis(axis) > kBoundAxisThreshold;
    const bool pushed = held && !boundAxisHeld;
    boundAxisHeld = held;
    return pushed;
}

void ControlsManager::ConfirmSplash() {
    // Unlike RaiseConfirm, this accepts the pointer outside a round and ignores the custom fwump
    // binding.
    if (ConfirmPressed() || PointerPressed()) game().controls.control_Confirm = true;
}

void ControlsManager::SwitchToController() {
    const engine::InputState& in = input();
    // Only left and down count: a stick resting slightly up or right must not steal the pointer.
    const bool pickedUp = in.GetAxis("Joystick Horizontal") < -kControllerThreshold ||
                          in.GetAxis("Joystick Vertical") > kControllerThreshold || in.GetKeyDown(engine::KeyCode::DownArrow) ||
                          in.GetKeyDown(engine::KeyCode::UpArrow) || in.GetButtonDown(game().controls.abutton) || in.GetButtonDown(game().controls.bbutton) ||
                          in.GetKeyDown(game().save.fwumpButton);
    // The up and down arrow keys and the bound fwump key count as well, so keyboard play also
    // switches to controller mode.
    if (!pickedUp) return;
    game().controls.usingTouch = false;
    input().SetCursorVisible(false);
    game().controls.usingController = true;
}

void ControlsManager::TrackPointer() {
    engine::InputState& in = input();
    // These platforms are put back into controller mode every frame, and the idle timer below is
    // not used on them.
    if (game().menu.platform_androidTV || game().menu.platform_switch) {
        game().controls.usingTouch = false;
        in.SetCursorVisible(true);
        game().controls.usingController = true;
        return;
    }
    if (in.GetAxis("Mouse X") != 0.0f || in.GetAxis("Mouse Y") != 0.0f) {
        game().controls.usingTouch = true;
        game().controls.usingController = false;
        in.SetCursorVisible(true);
        game().controls.mouseVisible = true;
        mouseMove = 0;
        return;
    }
    // Despite its name this holds seconds without mouse movement. It uses scaled time, so it
    // stands still while the game is paused and the cursor does not time out there.
    mouseMove += time().deltaTime;
    if (mouseMove >= kCursorIdleSeconds) {
        in.SetCursorVisible(false);
        game().controls.mouseVisible = false;
    }
}

void ControlsManager::PauseOnLostGamepad() {
    const bool desktopService = game().menu.platform_steam || game().menu.platform_epic;
    // A round begun without a gamepad is not paused by a missing one. Once the game is paused the
    // request is no longer raised.
    if (game().controls.startedRoundWithController && game().round.gameOn && desktopService && !input().IsGamepadConnected(0) &&
        !game().menu.gamePaused) {
        game().menu.pauseOnSteamOverlay = true;
    }
}

void ControlsManager::RunGamepadKCode(const Directions& raised) {
    // A wrong input does not reset the sequence; it is ignored and only the timeouts punish it.
    // The input at step 10 completes the sequence instead of advancing.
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
        game().menu.disableTouch = true;
        // NextStep zeroes this timer, so each of the last three inputs gets its own second,
        // shorter than the general 1.5.
        disableTouchTimer += dt;
        if (disableTouchTimer >= kKCodeLockedTimeout) ResetAll();
    }
    // Step 0 has no time limit. After a reset or a completion above, step is 0 and this is
    // skipped.
    if (step >= 1) {
        timeToPushNextButton += dt;
        if (timeToPushNextButton >= kKCodeStepTimeout) ResetAll();
    }
}

bool ControlsManager::KCodeInputPresent(const Directions& raised) const {
    const engine::InputState& in = input();
    // The step stays within 0 to 10, because RunGamepadKCode advances only below the last step;
    // at() throws on anything beyond.
    switch (kKCodeSequence.at(static_cast<std::size_t>(step))) {
        case KCodeInput::Up: return raised.up;
        case KCodeInput::Down: return raised.down;
        case KCodeInput::Left: return raised.left;
        case KCodeInput::Right: return raised.right;
        // The last three inputs are read straight from the input system, because by then the
        // sequence has set disableTouch and no signals are raised.
        case KCodeInput::B: return in.GetKeyDown(engine::KeyCode::B) || in.GetButtonDown(game().controls.bbutton);
        case KCodeInput::A: return in.GetKeyDown(engine::KeyCode::A) || in.GetButtonDown(game().controls.abutton);
        case KCodeInput::Start: return in.GetKeyDown(engine::KeyCode::Return) || in.GetButtonDown(game().controls.startbutton);
    }
    return false;
}

void ControlsManager::RunTouchKCode() {
    if (PointerHeld()) {
        unlockALL += time().deltaTime;
        ShowKCodeProgress(unlockALL / kTouchKCodeSeconds);
    } else {
        // Lifting the finger loses all progress; the press must last 20 seconds in one go.
        ResetAll();
    }
    if (unlockALL >= kTouchKCodeSeconds) {
        // Set before completing so that the cooldown starts in this same frame. CompleteKCode
        // clears the held time through ResetAll.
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
    // Shows the inputs before the latest one in tenths: the first input still shows 0 and the
    // tenth shows 0.9.
    ShowKCodeProgress(static_cast<float>(step - 1) * 0.1f);
    timeToPushNextButton = 0;
    disableTouchTimer = 0;
}

void ControlsManager::ResetAll() {
    ShowKCodeProgress(0.0f);
    // Only release the lock the sequence took itself: the cover or a held button may hold it too.
    if (step >= kKCodeLockFromStep) game().menu.disableTouch = false;
    disableTouchTimer = 0;
    unlockALL = 0;
    step = 0;
    timeToPushNextButton = 0;
}

void ControlsManager::CompleteKCode() {
    // The same input works as a toggle: 0 unlocks everyone and 1 locks them again, however they
    // were unlocked. Any other value changes nothing and just resets the progress.
    if (game().save.allUnlocked == 0) {
        game().notice.playerUnlockParticle_kcode = true;
        SetEveryCharacterUnlocked(game().save, 1);
        game().achievements.achievementCheck = true;
    } else if (game().save.allUnlocked == 1) {
        game().notice.playerUnlockParticle_relock = true;
        SetEveryCharacterUnlocked(game().save, 0);
    }
    // Stored with the next save of the saved data.
    ResetAll();
}

void ControlsManager::ShowKCodeProgress(float progress) {
    // Progress from 0 to 1 is both the width of the bars and their opacity, so 0 hides them. Each
    // reference may be empty and is then skipped.
    if (engine::GameObject* bars = kCodeBars.Get()) bars->transform.localScale = {progress, 1.0f, 1.0f};
    for (const auto& bar : {kCodeBarL, kCodeBarR}) {
        if (engine::SpriteRenderer* sprite = bar.Get()) sprite->color = sprite->color.WithAlpha(progress);
    }
}

bool ControlsManager::PointerPressed() const {
    const engine::InputState& in = input();
    // Only the first touch counts, and it is fetched only when there is one.
    return in.GetMouseButtonDown(0) || (in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began);
}

bool ControlsManager::PointerHeld() const {
    const engine::InputState& in = input();
    if (in.GetMouseButton(0)) return true;
    if (in.TouchCount() == 0) return false;
    const engine::TouchPhase phase = in.GetTouch(0).phase;
    // A lifted touch can still be listed in the frame it ends, so its phase decides and not just
    // the count.
    return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
}
