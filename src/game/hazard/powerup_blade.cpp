/*
 * Each frame copies the round's power flag to the blade's collider and its shown object; a trigger
 * contact with an object tagged Enemy smashes it.
 */
#include "game/hazard/powerup_blade.h"

#include "audio/audio_manager.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/hazard/smash.h"
#include "game/round/gameplay_manager.h"

void Powerup_Blade::Update() {
    const bool armed = game().round.powerUp_Power_active;
    if (engine::Collider2D* collider = blade_collider.Get()) collider->SetEnabled(armed);
    SetShown(blade_Actual, armed);
}

void Powerup_Blade::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Enemy")) return;
    // SmashEnemy returns false for a part already marked for destruction, so a second contact
    // makes no sound.
    if (SmashEnemy(other.gameObject(), hitEnemy)) PlaySound(game(), &AudioManager::PlayPowerUpPowerExplode);
}
