/*
 * Turns the hazard and swings its scale each frame, with both rates multiplied by the time
 * power-up and the menu's scaler. In survival, Start randomises the phase and direction; elsewhere
 * the values set on the object stand.
 */
#include "game/hazard/enemy_02.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/hazard/enemy_sound_emitter.h"
#include "game/round/gameplay_manager.h"
#include "ui/menus_manager.h"

void Enemy_02::Start() {
    CentreSoundEmitter(gameObject(), soundEmitter);
    if (!game().menu.playingSurvival) return;
    // One flip decides both, so a hazard that starts by growing also turns by positive angles.
    enemyGrowing = spinDirection = trackRandom().CoinFlip();
    transform().localScale = glm::vec3(trackRandom().Range(minSize, maxSize));
}

void Enemy_02::Update() {
    growthSpeedModified = growthSpeed * game().round.powerUp_TimeSpeed;
    spinSpeedModified = spinSpeed * game().round.powerUp_TimeSpeed;
    const float turn = spinSpeedModified * game().menu.scaler;
    transform().SetLocalEulerZ(transform().LocalEulerZ() + (spinDirection ? turn : -turn));
    Breathe(growthSpeedModified * game().menu.scaler);
}

// Judged by the current y scale, so a step may overshoot a bound once before the turn.
void Enemy_02::Breathe(float step) {
    // With a step of 0.002 and a maximum of 0.2, a scale of 0.199 grows to 0.201; the next call
    // snaps it to 0.2 and starts the shrinking.
    glm::vec3& scale = transform().localScale;
    if (enemyGrowing) {
        if (scale.y < maxSize) {
            scale += glm::vec3(step);
        } else {
            scale = glm::vec3(maxSize);
            enemyGrowing = false;
        }
    } else if (scale.y > minSize) {
        scale -= glm::vec3(step);
    } else {
        scale = glm::vec3(minSize);
        enemyGrowing = true;
    }
}
