#pragma once

#include "game/game_component.h"

// Character 8's part ticks round by `speed` degrees every `timer` seconds.
class Player_08_deathSpin : public GameComponent {
public:
    float speed = 45;
    float startPoint = 1;
    float timer = 1;
    float timerActual = 0;

    void Awake() override;
    void Update() override;
};
