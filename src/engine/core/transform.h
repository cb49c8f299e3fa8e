#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Scene;

// Position, rotation and scale of an object relative to its parent; world values are derived
// through the parent chain. The local values are plain fields that code writes freely, so the
// world values are kept in a cache that knows the local values and the parent state it was made
// from: reading a world value checks the chain (a comparison per level) and recomputes only
// what changed.
//
// Aligned to a cache line with what every read checks first in it: most reads come in a stretch
// of transform reading and find their values checked already, touching only that line. The check
// of the chain reads the next line too (the local values and those the cache was made from).
class alignas(64) Transform {
    friend class GameObject;

    // The scene's reading stretch (Scene::TransformReading) and the one the values were last
    // checked in.
    const uint64_t* reading;
    mutable uint64_t checkedInReading = 0;
    // The owner's parent's transform, kept by GameObject whenever the parent changes.
    const Transform* parent = nullptr;
    mutable uint64_t stamp = 0;  // 0: never made
    // The parent's stamp the cache was made with; a new parent sets kParentChanged, which no
    // stamp equals.
    mutable uint64_t parentStamp = 0;
    static constexpr uint64_t kParentChanged = UINT64_MAX;
    Scene& scene;

    void LinkParent(const Transform* newParent) {
        parent = newParent;
        parentStamp = kParentChanged;
    }

public:
    explicit Transform(Scene& scene);

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::mat4 LocalMatrix() const;
    const glm::mat4& WorldMatrix() const { return Fresh().world; }

    glm::vec3 Position() const { return Fresh().position; }
    void SetPosition(const glm::vec3& worldPosition);
    glm::quat Rotation() const { return Fresh().rotation; }
    void SetRotation(const glm::quat& worldRotation);
    glm::vec3 LossyScale() const { return Fresh().lossyScale; }

    // Rotation about z in degrees, in [0, 360).
    float LocalEulerZ() const;
    void SetLocalEulerZ(float degrees);
    float EulerZ() const;
    void SetEulerZ(float degrees);

    glm::vec3 Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    const Transform* Parent() const { return parent; }

    // Changes whenever a world value of this transform may have changed (its local values, an
    // ancestor's, or its parent); equal stamps mean the same world pose.
    uint64_t Stamp() const {
        Fresh();
        return stamp;
    }

private:
    struct Local {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    struct World {
        Local madeFrom;
        glm::mat4 world{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
        bool hasInverse = false;
        glm::mat4 inverse{1.0f};
        float eulerZ = 0.0f;
        bool hasEulerZ = false;
    };

    const World& Fresh() const {
        if (*reading != 0 && checkedInReading == *reading) return cache;
        return Refresh();
    }
    const World& Refresh() const;
    bool LocalMatches(const Local& local) const;
    const glm::mat4& InverseWorldMatrix() const;

    mutable World cache;
};

glm::quat RotationAboutZ(float degrees);
float EulerZOf(const glm::quat& rotation);

}  // namespace engine
