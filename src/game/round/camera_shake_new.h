#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/game_component.h"

// Shakes the view briefly, on death and on pickups. It sits on a child of the followed camera
// object, so its rest pose is its parent's origin with no rotation.
class CameraShakeNew : public GameComponent {
public:
    glm::vec3 originPosition{0.0f};
    glm::quat originRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float shake_decay = 0;
    // Below zero: resting, as it starts, so that it draws nothing until its first shake (at zero it
    // would shake by nothing, drawing from the round's source every frame).
    float shake_intensity = -1;

    // About a third of a second.
    void ShakeSmall();
    void ShakeBig();

    void Update() override;

private:
    void Shake(float intensity);
    void StepShake();
    void Rest();
    glm::vec3 RandomInsideUnitSphere();
};
