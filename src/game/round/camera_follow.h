#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"

namespace engine {
class BoxCollider2D;
}  // namespace engine

// Follows the player up the track with a smoothed vertical follow, publishes the camera's height
// and drives the rear barrier behind the player. Steered by the static request flags.
class CameraFollow : public engine::Component {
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
    static inline bool startFollowingPlayer = false;
    static inline bool stopFollowingPlayer = false;
    static inline bool resetCamera = false;
    bool followingPlayer = false;
    // The camera's world y at the beginning of this frame's step.
    static inline float cameraGlobalHeight = 0;

    // How far below the camera's centre the barrier is pulled up to when it lags.
    static constexpr float kBarrierLag = 0.375f;
    // The barrier waits until the camera's centre has risen past this height.
    static constexpr float kBarrierStartHeight = 0.5f;

    // The camera requests as they are when the program starts (tests use it as a fresh launch).
    static void ResetRecord();

    void Update() override;

private:
    void ServeRequests();
    void Follow();
    void DriveRearBarrier();
    void SetBarrierTriggerEnabled(bool enabled);
};
