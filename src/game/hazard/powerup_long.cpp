/*
 * Each frame shows or hides one object by the round's long flag.
 */
#include "game/hazard/powerup_long.h"

#include "engine/core/game_object.h"
#include "game/round/gameplay_manager.h"

void Powerup_Long::Update() {
    SetShown(long_Actual, game().round.powerUp_Long_active);
}
