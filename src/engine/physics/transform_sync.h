#pragma once

#include <cstdint>

#include <box2d/b2_math.h>
#include <glm/vec2.hpp>

class b2Body;

namespace engine {

class Transform;

// Position in the plane and rotation about z, as read from a transform.
struct Pose2D {
    glm::vec2 position{0.0f};
    float degrees = 0.0f;
    bool operator==(const Pose2D&) const = default;
};

Pose2D ReadPose(const Transform& transform);

// Keeps one Box2D body and its object's transform in step. Each side is compared with
// what was last synced, so only real changes travel: code that moves the transform
// moves the body, and simulated motion moves the transform. A transform whose stamp has not
// changed since is not read at all.
class TransformSync {
public:
    void Reset(const b2Body& body, const Transform& transform);
    // Teleports the body when code moved the transform since the last sync.
    void PushIfMoved(b2Body& body, const Transform& transform);
    // Writes simulated motion into the transform; world z and untouched axes stay.
    void PullIfMoved(const b2Body& body, Transform& transform);

private:
    Pose2D transformPose;
    uint64_t transformStamp = 0;
    b2Vec2 bodyPosition{0.0f, 0.0f};
    float bodyAngle = 0.0f;
};

}  // namespace engine
