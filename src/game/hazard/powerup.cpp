/*
 * Moves a pickup across the track and ends it in one of four ways: touched by the player, round
 * over, left behind by the camera, or past the far side. All of them go through DestroyPowerup,
 * which also clears the round's powerupPresent flag. Position and movement belong to the parent
 * root held in powerup; without that root, Update and the touch handler do nothing.
 */
#include "game/hazard/powerup.h"

#include "audio/audio_manager.h"
#include "controls/controller_vibrate.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "game/hazard/smash.h"
#include "game/round/camera_follow.h"
#include "game/round/camera_shake_new.h"
#include "game/round/gameplay_manager.h"
#include "save/save_manager.h"
#include "save/stored_counter.h"
#include "ui/menus_manager.h"

// Taken here rather than at start: the player may touch it before its first frame.
void Powerup::Awake() {
    if (engine::GameObject* root = gameObject().Parent()) powerup = root->Handle();
}

void Powerup::Start() {
    // A root starting at the right or in the middle heads left, and one starting at a negative x
    // heads right.
    if (const engine::GameObject* root = powerup.Get()) goingLeft = root->transform.localPosition.x >= 0;
}

void Powerup::Update() {
    engine::GameObject* root = powerup.Get();
    // Taken or lost earlier in this frame: no second burst.
    if (!root || root->IsMarkedForDestruction()) return;
    // When the round ends the pickup bursts visibly, but without sound, counter or effects.
    if (!game().round.gameOn) {
        CreateOnTrack(scene(), explode, root->transform.Position());
        DestroyPowerup();
        return;
    }
    // With the camera height at 10, a pickup at 3.5 is 6.5 below it and is removed.
    currentDifference = game().camera.cameraGlobalHeight - transform().Position().y;
    if (currentDifference > kLeftBehind) {
        DestroyPowerup();
        return;
    }
    const float direction = goingLeft ? -1.0f : 1.0f;
    root->transform.Translate(root->transform.Right() * (direction * speed * game().menu.scaler));
    if (Crossed(*root)) DestroyPowerup();
}

bool Powerup::Crossed(const engine::GameObject& root) const {
    const float x = root.transform.localPosition.x;
    // Only the side ahead is tested, so a pickup created at its own edge is not removed at once:
    // one from 8.5 lasts until it is below -8.5.
    return goingLeft ? x < -kTrackSide : x > kTrackSide;
}

void Powerup::DestroyPowerup() {
    game().round.powerupPresent = false;
    if (engine::GameObject* root = powerup.Get()) scene().Destroy(*root);
}

void Powerup::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::GameObject* root = powerup.Get();
    if (!other.gameObject().CompareTag("Player") || !root) return;
    CreateOnTrack(scene(), explode, root->transform.Position());
    PlaySound(game(), &AudioManager::PlayPowerUpExplode);
    AddToCounter(game().save.powerupsSmashed, 1);
    ControllerVibrate::Vibrate(game(), true);
    game().shake.shakeSmall = true;
    // Runs before the root is destroyed, because the bomb is placed at the root's position.
    StartEffects(*root);
    DestroyPowerup();
}

void Powerup::StartEffects(const engine::GameObject& root) {
    // The flags are tested independently, so one pickup can start several effects; this code only
    // switches them on.
    if (powerUp_Time) game().round.powerUp_Time_active = true;
    if (powerUp_Weight) game().round.powerUp_Weight_active = true;
    if (powerUp_Power) game().round.powerUp_Power_active = true;
    if (powerUp_Stop) game().round.powerUp_Stop_active = true;
    // The explosion stands upright however the pickup is turned.
    if (powerUp_Bomb) {
        CreateOnTrack(scene(), powerUp_Bomb_Actual, root.transform.Position());
        PlaySound(game(), &AudioManager::PlayPowerUpBombExplode);
    }
    if (powerUp_Long) game().round.powerUp_Long_active = true;
}
