#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"

namespace engine {
class SpriteRenderer;
}

// Turns keys, mouse and gamepad into control signals; its statics are the control state.
// A raised signal stays up until a consumer calls ControlReset.
class ControlsManager : public engine::Component {
public:
    static inline std::string abutton = "A Button";
    static inline std::string bbutton = "B Button";
    static inline std::string startbutton = "Start Button";
    static inline std::string dpadVert = "VerticalDpad";
    static inline std::string dpadHori = "HorizontalDpad";
    static inline bool usingController = false;
    static inline bool usingTouch = true;
    static inline bool startedRoundWithController = false;
    static inline bool control_Left = false;
    static inline bool control_Right = false;
    static inline bool control_Up = false;
    static inline bool control_Down = false;
    static inline bool control_Confirm = false;
    static inline bool control_B_button = false;
    static inline bool control_Back = false;
    static inline bool control_Start = false;
    static inline float menuMovementDelayTimer = 0;
    static inline bool mouseVisible = true;
    static inline bool canEnterKCode = false;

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

    // Clears every signal and restarts the movement delay.
    static void ControlReset();
    // Called when a round starts: remembers whether gamepad one was connected (Steam and Epic builds).
    static void SetIsControllerConnected();

    void Awake() override;
    void OnDestroy() override;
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

    // The live component, through which the static SetIsControllerConnected reads the gamepad.
    static inline ControlsManager* current = nullptr;
};
