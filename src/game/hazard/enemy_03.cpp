/*
 * Rotates the hazard at a constant rate scaled by the time power-up and the menu's scaler;
 * survival picks the direction at random, and otherwise spinDirection stays as set.
 */
#include "game/hazard/enemy_03.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/hazard/enemy_sound_emitter.h"
#include "game/round/gameplay_manager.h"
#include "ui/menus_manager.h"

void Enemy_03::Start() {
    CentreSoundEmitter(gameObject(), soundEmitter);
    if (game().menu.playingSurvival) spinDirection = trackRandom().CoinFlip();
}

void Enemy_03::Update() {
    spinSpeedModified = spinSpeed * game().round.powerUp_TimeSpeed;
    const float turn = spinSpeedModified * game().menu.scaler;
    transform().SetLocalEulerZ(transform().LocalEulerZ() + (spinDirection ? turn : -turn));
}
