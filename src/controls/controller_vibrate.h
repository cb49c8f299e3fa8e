#pragma once

#include "game/game_component.h"

// Haptic feedback for game events while the player has vibration on: one standard vibration
// of a phone, or a rumble of gamepad one elsewhere, stopped after `vibrateLength`. Small events
// (a passed mark, a pickup, the options' sample) rumble a gamepad more gently; a phone has one
// vibration for all.
class ControllerVibrate : public GameComponent {
public:
    static constexpr float kPhoneVibrationSeconds = 0.4f;

    bool vibrating = false;
    float vibrateTimer = 0;
    float vibrateLength = 0.25f;

    // The one vibration component of `game`'s scene; nothing happens while there is none.
    static void Vibrate(GameContext& game, bool small);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Vibrate(bool small);
};
