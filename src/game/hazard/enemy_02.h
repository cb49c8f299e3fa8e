#pragma once

#include "game/game_component.h"
#include "engine/core/object_handle.h"

// Spins and breathes: its scale swings between two sizes while it turns.
class Enemy_02 : public GameComponent {
public:
    bool enemyGrowing = false;
    float maxSize = 0.2f;
    float minSize = 0.1f;
    // Scale per 1/60 s.
    float growthSpeed = 0.002f;
    // Degrees per 1/60 s.
    float spinSpeed = 4;
    float growthSpeedModified = 0;
    float spinSpeedModified = 0;
    // True turns by positive angles.
    bool spinDirection = false;
    engine::ObjectHandle soundEmitter;

    void Start() override;
    void Update() override;

private:
    void Breathe(float step);
};
