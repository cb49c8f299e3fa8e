#pragma once

#include <string>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class SpriteRenderer;
}

// Turns keys, mouse and gamepad into the control signals of the game's ControlState.
class ControlsManager : public GameComponent {
public:
    // Scene settings and references; the bar references may be left empty.
    float menuMovementDelay = 0.2f;
    engine::ObjectHandle kCodeBars;
    engine::ComponentRef<engine::SpriteRenderer> kCodeBarL;
    engine::ComponentRef<engine::SpriteRenderer> kCodeBarR;

    float mouseMove = 0;
    int step = 0;
    float timeToPushNextButton = 0;
    float disableTouchTimer = 0;
    float unlockALL = 0;
    bool waitAfter = false;
    float waitTimer = 0;
    // The gamepad axis bound to fwump is pushed.
    bool boundAxisHeld = false;

    // Called when a round starts: remembers whether gamepad one was connected (Steam and Epic builds).
    static void SetIsControllerConnected(GameContext& game);

    ControlsManager() { UseEarlyUpdate(); }

    // Raises the confirm signal before the physics steps, so that a fwump pushes in the frame
    // that read its tap.
    void EarlyUpdate() override;
    void Update() override;

    void NextStep();
    void ResetAll();
    void CompleteKCode();

private:
    struct Directions {
        bool up = false;
        bool down = false;
        bool left = false;
        bool right = false;
    };

    void CountMovementDelay(float seconds);
    Directions RaiseSignals();
    void RaiseConfirm();
    // The confirm signal of this frame was raised by the early update: it is not raised twice.
    bool confirmReadEarly = false;
    Directions RaiseDirections();
    void ConfirmSplash();
    void SwitchToController();
    void TrackPointer();
    void PauseOnLostGamepad();
    void RunGamepadKCode(const Directions& raised);
    bool KCodeInputPresent(const Directions& raised) const;
    void RunTouchKCode();
    void CoolDown();
    void ShowKCodeProgress(float progress);
    bool PointerPressed() const;
    bool PointerHeld() const;
    bool ConfirmPressed() const;
    bool BoundAxisPushed();
};
