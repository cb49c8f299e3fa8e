#include "presentation/rotate_xyz.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void RotateXYZ::Update() {
    const float frames = time().deltaTime * 60.0f;
    glm::quat& rotation = transform().localRotation;
    // Multiplied on the right, each turn is about the object's own axis as it stands after the last.
    rotation = rotation * glm::angleAxis(glm::radians(xSpeed * frames), glm::vec3(1.0f, 0.0f, 0.0f));
    rotation = rotation * glm::angleAxis(glm::radians(ySpeed * frames), glm::vec3(0.0f, 1.0f, 0.0f));
    rotation = rotation * glm::angleAxis(glm::radians(zSpeed * frames), glm::vec3(0.0f, 0.0f, 1.0f));
}
