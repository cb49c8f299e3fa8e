#pragma once

#include <string>

#include "engine/core/object_handle.h"
#include "engine/input/key_code.h"
#include "game/game_component.h"

namespace engine {
class TextLabel;
}

// The controls menu's custom fwump binding: shows which controls are in force, waits for the
// player to press a key, gamepad button or gamepad axis, and stores the first one taken in the
// saved data, where the control mapping reads it.
class CustomControlsManager : public GameComponent {
public:
    // No input found yet, and an axis found (its name in `axisCustom`): the last two key codes,
    // which no real binding uses.
    static constexpr engine::KeyCode kNoInput = engine::KeyCode::Joystick8Button19;
    static constexpr engine::KeyCode kAxisInput = engine::KeyCode::Joystick8Button18;
    // What the label shows while the binding waits.
    static constexpr const char* kPressInput = "<PRESS INPUT>";
    // Inputs are looked for only this long after the session starts, so the press that opened it
    // is not taken.
    static constexpr float kGuardSeconds = 1.0f;

    engine::ObjectHandle display_DefaultControls;
    engine::ObjectHandle display_CustomControls;
    engine::ComponentRef<engine::TextLabel> PressToSetButton01;
    engine::ObjectHandle button_Custom;
    engine::ObjectHandle button_Default;
    engine::ObjectHandle button_back;

    bool setFwumpButton = false;
    bool waitForPress = false;
    engine::KeyCode tempCustom = kNoInput;
    std::string axisCustom;
    bool keyDown = false;
    float timerToAddBuffer = 0;

    void CustomControlsMenu_Refresh();
    void SetCustom();
    void SetDefault();

    void Update() override;

private:
    void ServeRequests();
    void StepSession();
    void FinishSession();
    void LookForInput();
    void TakeGamepadButton();
    void TakeAxis();
    void TakeListedKey();
    void TakeTypedKey();
    void ShowMode(bool custom);
    void ShowBinding();
};
