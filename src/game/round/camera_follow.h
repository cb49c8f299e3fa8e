#pragma once

#include <glm/vec3.hpp>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class BoxCollider2D;
}  // namespace engine

// Follows the player up the track with a smoothed vertical follow, publishes the camera's height
// and drives the rear barrier behind the player. Steered by the CameraRequests flags.
class CameraFollow : public GameComponent {
public:
    engine::ObjectHandle target;
    float smoothSpeed = 0.125f;
    // x and z are absolute, y is added to the player's height.
    glm::vec3 offset{0.0f};
    glm::vec3 velocity{0.0f};
    engine::ObjectHandle rearBarrier;
    // Enabled only while following.
    engine::ComponentRef<engine::BoxCollider2D> rearBarrierCollider;
    // Climb per 1/60 s.
    float rearBarrierSpeed = 0;
    float rearBarrierSpeedChallenge = 0;
    bool followingPlayer = false;

    // How far below the camera's centre the barrier is pulled up to when it lags.
    static constexpr float kBarrierLag = 0.375f;
    // The barrier waits until the camera's centre has risen past this height.
    static constexpr float kBarrierStartHeight = 0.5f;

    void Update() override;

private:
    void ServeRequests();
    void Follow();
    void DriveRearBarrier();
    void SetBarrierTriggerEnabled(bool enabled);
};
