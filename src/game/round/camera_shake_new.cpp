#include "game/round/camera_shake_new.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "ui/menus_manager.h"

namespace {

constexpr float kDecay = 0.005f;
constexpr float kSmallIntensity = 0.1f;
constexpr float kBigIntensity = 0.2f;
// The roll is a fifth of the displacement's strength, in quaternion z.
constexpr float kRollFactor = 0.2f;

}  // namespace

void CameraShakeNew::ShakeSmall() { Shake(kSmallIntensity); }

void CameraShakeNew::ShakeBig() { Shake(kBigIntensity); }

// Starts from the current pose, so a second shake during a shake carries on from where the view is.
void CameraShakeNew::Shake(float intensity) {
    originPosition = transform().localPosition;
    originRotation = transform().localRotation;
    shake_decay = kDecay;
    shake_intensity = intensity;
}

void CameraShakeNew::Update() {
    if (shake_intensity >= 0.0f) {
        StepShake();
    } else {
        Rest();
    }
    if (game().shake.shakeReset) {
        Rest();
        game().shake.shakeReset = false;
    }
    if (game().shake.shakeSmall) {
        ShakeSmall();
        game().shake.shakeSmall = false;
    }
}

void CameraShakeNew::StepShake() {
    engine::Transform& pose = transform();
    pose.localPosition = originPosition + RandomInsideUnitSphere() * shake_intensity;
    glm::quat rotation = pose.localRotation;
    rotation.z = originRotation.z + playRandom().Range(-shake_intensity, shake_intensity) * kRollFactor;
    // Replacing one component leaves the quaternion slightly off unit length.
    pose.localRotation = glm::normalize(rotation);
    shake_intensity -= shake_decay * game().menu.scaler;
}

void CameraShakeNew::Rest() {
    transform().localPosition = glm::vec3(0.0f);
    transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

glm::vec3 CameraShakeNew::RandomInsideUnitSphere() {
    engine::Random& source = playRandom();
    while (true) {
        const glm::vec3 point(source.Range(-1.0f, 1.0f), source.Range(-1.0f, 1.0f), source.Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) return point;
    }
}
