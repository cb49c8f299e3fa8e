#pragma once

#include "game/game_component.h"

// Spins its object about its own x, then y, then z axis, in degrees per 1/60 s.
class RotateXYZ : public GameComponent {
public:
    float xSpeed = 0;
    float ySpeed = 0;
    float zSpeed = 0;

    void Update() override;
};
