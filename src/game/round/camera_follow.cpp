#include "game/round/camera_follow.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/smooth_damp.h"
#include "game/round/gameplay_manager.h"
#include "ui/menus_manager.h"

void CameraFollow::Update() {
    ServeRequests();
    // Published after a reset is served: a new round's first pieces, read against the last
    // round's height, would be culled at once.
    game().camera.cameraGlobalHeight = transform().Position().y;
    if (!followingPlayer) return;
    Follow();
    DriveRearBarrier();
}

void CameraFollow::ServeRequests() {
    if (game().camera.resetCamera) {
        transform().SetPosition(glm::vec3(0.0f));
        velocity = glm::vec3(0.0f);
        if (engine::GameObject* barrier = rearBarrier.Get()) barrier->transform.SetPosition(glm::vec3(0.0f));
        game().camera.resetCamera = false;
    }
    if (game().camera.startFollowingPlayer) {
        engine::GameObject* player = scene().FindWithTag("Player");
        target = player ? player->Handle() : engine::ObjectHandle();
        followingPlayer = true;
        SetBarrierTriggerEnabled(true);
        game().camera.startFollowingPlayer = false;
    }
    if (game().camera.stopFollowingPlayer) {
        SetBarrierTriggerEnabled(false);
        followingPlayer = false;
        game().camera.stopFollowingPlayer = false;
    }
}

void CameraFollow::Follow() {
    const engine::GameObject* player = target.Get();
    if (!player) return;
    const glm::vec3 goal(offset.x, player->transform.Position().y + offset.y, offset.z);
    transform().SetPosition(engine::SmoothDamp(transform().Position(), goal, velocity, smoothSpeed,
                                               engine::kUnlimitedSpeed, time().deltaTime));
}

// The barrier only ever moves up: pulled to just below the camera's centre when it lags, then
// climbing at its own pace, so a player who falls or climbs too slowly meets it.
void CameraFollow::DriveRearBarrier() {
    const bool survivalClimb = game().menu.playingSurvival && !game().round.powerUp_Stop_active;
    const bool challengeClimb = game().menu.playingChallenge;
    engine::GameObject* barrier = rearBarrier.Get();
    const float cameraY = transform().Position().y;
    if (!barrier || cameraY <= kBarrierStartHeight || !(survivalClimb || challengeClimb)) return;
    const float speed = survivalClimb ? rearBarrierSpeed : rearBarrierSpeedChallenge;
    const float floor = cameraY - kBarrierLag;
    if (barrier->transform.Position().y < floor) barrier->transform.SetPosition({0.0f, floor, 0.0f});
    barrier->transform.Translate({0.0f, speed * game().menu.scaler, 0.0f});
}

void CameraFollow::SetBarrierTriggerEnabled(bool enabled) {
    if (engine::BoxCollider2D* collider = rearBarrierCollider.Get()) collider->SetEnabled(enabled);
}
