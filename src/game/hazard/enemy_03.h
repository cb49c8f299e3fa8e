#pragma once

#include "game/game_component.h"
#include "engine/core/object_handle.h"

// Spins at a steady pace.
class Enemy_03 : public GameComponent {
public:
    // Degrees per 1/60 s.
    float spinSpeed = 1;
    float spinSpeedModified = 0;
    // True turns by positive angles.
    bool spinDirection = false;
    engine::ObjectHandle soundEmitter;

    void Start() override;
    void Update() override;
};
