#include "engine/core/transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

glm::quat RotationAboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

float EulerZOf(const glm::quat& rotation) {
    const float z = glm::degrees(glm::eulerAngles(rotation).z);
    const float wrapped = std::fmod(z, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

const Transform* Transform::Parent() const {
    const GameObject* parent = owner.Parent();
    return parent ? &parent->transform : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::WorldMatrix() const {
    const Transform* parent = Parent();
    return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    const Transform* parent = Parent();
    localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    const Transform* parent = Parent();
    localRotation = parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation;
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * localScale : localScale;
}

float Transform::LocalEulerZ() const { return EulerZOf(localRotation); }
void Transform::SetLocalEulerZ(float degrees) { localRotation = RotationAboutZ(degrees); }
float Transform::EulerZ() const { return EulerZOf(Rotation()); }
void Transform::SetEulerZ(float degrees) { SetRotation(RotationAboutZ(degrees)); }

glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(WorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(worldPoint, 1.0f));
}

}  // namespace engine
