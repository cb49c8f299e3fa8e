/*
 * World values are served from a cache that is brought up to date on demand. A read goes through
 * Fresh, which either relies on the check already made in the current reading stretch or calls
 * Refresh, and that brings the parent up to date first. Each recomputed pose takes a new stamp
 * from the scene, and a child compares its parent's stamp with the one it stored to notice a
 * change above it. Setters write only the local fields, so the next check finds the difference.
 */
#include "engine/core/transform.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

glm::quat RotationAboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// Converts to degrees and moves negative angles up one turn: -90 becomes 270.
float EulerZOf(const glm::quat& rotation) {
    const float z = glm::degrees(glm::eulerAngles(rotation).z);
    const float wrapped = std::fmod(z, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

Transform::Transform(Scene& scene) : reading(&scene.transformReading), scene(scene) {}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

// Bit for bit, so that a value written again unchanged keeps the cache and any other write
// (even -0 for 0) refreshes it.
bool Transform::LocalMatches(const Local& local) const {
    return std::memcmp(&local.position, &localPosition, sizeof localPosition) == 0 &&
           std::memcmp(&local.rotation, &localRotation, sizeof localRotation) == 0 &&
           std::memcmp(&local.scale, &localScale, sizeof localScale) == 0;
}

const Transform::World& Transform::Refresh() const {
    checkedInReading = *reading;
    // The parent goes first because refreshing it may give it a new stamp, which the next line
    // reads.
    const World* parentWorld = parent ? &parent->Fresh() : nullptr;
    const uint64_t currentParentStamp = parent ? parent->stamp : 0;
    // A new root has both parent stamps at 0 and may still hold default local values, so only the
    // test for stamp 0 forces its first computation.
    if (stamp != 0 && parentStamp == currentParentStamp && LocalMatches(cache.madeFrom)) {
        return cache;
    }
    // The same arithmetic as walking the chain on every read, so cached values equal those exactly.
    cache.madeFrom = {localPosition, localRotation, localScale};
    parentStamp = currentParentStamp;
    const glm::mat4 local = LocalMatrix();
    cache.world = parentWorld ? parentWorld->world * local : local;
    cache.position = parentWorld ? glm::vec3(parentWorld->world * glm::vec4(localPosition, 1.0f)) : localPosition;
    cache.rotation = parentWorld ? parentWorld->rotation * localRotation : localRotation;
    // A product per component: it leaves out the skew that a rotated child gets under an unevenly
    // scaled parent.
    cache.lossyScale = parentWorld ? parentWorld->lossyScale * localScale : localScale;
    // The inverse and the angle are made only when first asked for, so a new pose just marks them
    // as outdated.
    cache.hasInverse = false;
    cache.hasEulerZ = false;
    stamp = scene.NextTransformStamp();
    return cache;
}

const glm::mat4& Transform::InverseWorldMatrix() const {
    const World& world = Fresh();
    if (!world.hasInverse) {
        cache.inverse = glm::inverse(world.world);
        cache.hasInverse = true;
    }
    return cache.inverse;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    localRotation = parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation;
}

float Transform::LocalEulerZ() const { return EulerZOf(localRotation); }
void Transform::SetLocalEulerZ(float degrees) { localRotation = RotationAboutZ(degrees); }

float Transform::EulerZ() const {
    const World& world = Fresh();
    if (!world.hasEulerZ) {
        cache.eulerZ = EulerZOf(world.rotation);
        cache.hasEulerZ = true;
    }
    return cache.eulerZ;
}

void Transform::SetEulerZ(float degrees) { SetRotation(RotationAboutZ(degrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(WorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(InverseWorldMatrix() * glm::vec4(worldPoint, 1.0f));
}

}  // namespace engine
