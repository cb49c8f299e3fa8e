#pragma once

#include "game/game_component.h"

// Grows its object in, by `speed` a frame on every axis, until it reaches `growTo`.
class GrowTo : public GameComponent {
public:
    float speed = 0.002f;
    float growTo = 1;
    bool startAtZero = false;
    bool grow = true;

    void Start() override;
    void Update() override;
};
