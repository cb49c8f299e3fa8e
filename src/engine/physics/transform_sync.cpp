/*
 * Keeps a body and its transform in agreement by comparing each with what it held at the last
 * sync. Pushing looks for a changed transform, pulling for a changed body. Both finish with Reset
 * after a write, so neither direction mistakes the other's write for a new move.
 */
#include "engine/physics/transform_sync.h"

#include <box2d/b2_body.h>
#include <glm/trigonometric.hpp>

#include "engine/core/transform.h"

namespace engine {

Pose2D ReadPose(const Transform& transform) {
    const glm::vec3 position = transform.Position();
    return Pose2D{{position.x, position.y}, transform.EulerZ()};
}

void TransformSync::Reset(const b2Body& body, const Transform& transform) {
    transformPose = ReadPose(transform);
    transformStamp = transform.Stamp();
    bodyPosition = body.GetPosition();
    bodyAngle = body.GetAngle();
}

void TransformSync::PushIfMoved(b2Body& body, const Transform& transform) {
    if (transform.Stamp() == transformStamp) return;
    const Pose2D pose = ReadPose(transform);
    if (pose == transformPose) {
        // The stamp changed but x, y and angle did not; storing it lets the next call return at
        // the stamp test.
        transformStamp = transform.Stamp();
        return;
    }
    body.SetTransform(b2Vec2(pose.position.x, pose.position.y), glm::radians(pose.degrees));
    Reset(body, transform);
}

void TransformSync::PullIfMoved(const b2Body& body, Transform& transform) {
    const b2Vec2 position = body.GetPosition();
    const float angle = body.GetAngle();
    // The comparison is exact: a body the step left alone has identical values, and its transform
    // is not written.
    if (position == bodyPosition && angle == bodyAngle) return;
    if (position != bodyPosition) {
        const float z = transform.Position().z;
        transform.SetPosition(glm::vec3(position.x, position.y, z));
    }
    // Only a real turn rewrites the rotation, so objects that never spin keep theirs whole.
    if (angle != bodyAngle) transform.SetRotation(RotationAboutZ(glm::degrees(angle)));
    Reset(body, transform);
}

}  // namespace engine
