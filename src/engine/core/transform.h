#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent; world values
// are derived through the parent chain on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& worldPosition);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& worldRotation);
    glm::vec3 LossyScale() const;

    // Rotation about z in degrees, in [0, 360).
    float LocalEulerZ() const;
    void SetLocalEulerZ(float degrees);
    float EulerZ() const;
    void SetEulerZ(float degrees);

    glm::vec3 Up() const;
    glm::vec3 Right() const;
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    const Transform* Parent() const;

private:
    GameObject& owner;
};

glm::quat RotationAboutZ(float degrees);
float EulerZOf(const glm::quat& rotation);

}  // namespace engine
