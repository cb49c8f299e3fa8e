#pragma once

#include "game/game_component.h"

// Slides a part of a level piece back and forth between bounds in its parent's coordinates.
class Move_LevelPiece : public GameComponent {
public:
    bool moveOnX = false;
    bool moveOnY = false;
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    // Distance per 1/60 s.
    float speed = 0.01f;
    float speedModified = 0;
    bool goingLeft = false;
    bool goingUp = false;
    bool alwaysTheSame = false;

    void Awake() override;
    void Update() override;

private:
    void MoveOnX(float step);
    void MoveOnY(float step);
};
