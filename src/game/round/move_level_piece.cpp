#include "game/round/move_level_piece.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/round/gameplay_manager.h"
#include "ui/menus_manager.h"

void Move_LevelPiece::Awake() {
    if (alwaysTheSame) {
        goingLeft = false;
        goingUp = false;
        return;
    }
    // Half of the parts start the other way round, so a piece seldom looks the same twice.
    if (trackRandom().Range(100) >= 51) {
        goingLeft = true;
        goingUp = true;
    }
}

void Move_LevelPiece::Update() {
    speedModified = speed * game().round.powerUp_TimeSpeed;
    const float step = speedModified * game().menu.scaler;
    if (moveOnX) MoveOnX(step);
    if (moveOnY) MoveOnY(step);
}

// Motion runs along the parent's axes, not the part's own, so a turned part still heads for
// the bound it tests. Turning at a bound takes a frame without movement.
void Move_LevelPiece::MoveOnX(float step) {
    glm::vec3& position = transform().localPosition;
    if (goingLeft) {
        if (position.x > minX) position.x -= step;
        else goingLeft = false;
    } else {
        if (position.x < maxX) position.x += step;
        else goingLeft = true;
    }
}

void Move_LevelPiece::MoveOnY(float step) {
    glm::vec3& position = transform().localPosition;
    if (goingUp) {
        if (position.y < maxY) position.y += step;
        else goingUp = false;
    } else {
        if (position.y > minY) position.y -= step;
        else goingUp = true;
    }
}
