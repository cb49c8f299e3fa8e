/*
 * Turns an object about Z in steps, each released by a countdown.
 */
#include "game/round/player_08_death_spin.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void Player_08_deathSpin::Awake() {
    timerActual = timer;
    // startPoint counts whole steps: 45 * 2 starts the part at 90 degrees.
    transform().localRotation = engine::RotationAboutZ(speed * startPoint);
}

void Player_08_deathSpin::Update() {
    timerActual -= time().deltaTime;
    if (timerActual > 0) return;
    transform().SetLocalEulerZ(transform().LocalEulerZ() + speed);
    timerActual = timer;
}
