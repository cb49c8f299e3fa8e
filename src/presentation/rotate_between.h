#pragma once

#include "game/game_component.h"

// Swings its object about z between two angles, like the character's aim.
class RotateBetween : public GameComponent {
public:
    bool rotatingLeft = true;
    // Degrees per 1/60 s.
    float rotationSpeed = 2;
    float rotationMin = -55;
    float rotationMax = 55;
    float currentRotation = 0;

    void Update() override;
};
