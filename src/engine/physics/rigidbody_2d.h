#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/physics/force_mode_2d.h"
#include "engine/physics/transform_sync.h"

class b2Body;
class b2World;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic };

// A Box2D body that moves its object. Dynamic bodies are simulated and write their
// motion into the transform; kinematic bodies follow their transform (or a velocity
// set by code). Moving a dynamic body's transform from code teleports it. Settings
// may be changed at any time; they are kept while the component is not live.
class Rigidbody2D : public Component {
public:
    explicit Rigidbody2D(RigidbodyType2D type = RigidbodyType2D::Dynamic) : bodyType(type) {}

    RigidbodyType2D BodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

    float Mass() const { return mass; }
    void SetMass(float kilograms);  // must be positive
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    float LinearDrag() const { return linearDrag; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float drag);
    bool FixedRotation() const { return fixedRotation; }
    void SetFixedRotation(bool fixed);
    // A body that is not simulated keeps its place and has no contacts.
    bool Simulated() const { return simulated; }
    void SetSimulated(bool value);

    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 value);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    glm::vec2 Position() const;

    // Force: acts over the next fixed step (Δv = F × step ÷ mass); Impulse: Δv = F ÷ mass now.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    // Called by the world.
    void CreateBody(b2World& world);
    void DestroyBody(b2World& world);
    void PushTransform();
    void PullTransform() { sync.PullIfMoved(*body, transform()); }
    // The poses a step moved the body between, for drawing it between steps.
    void BeginStep() { stepStart = ReadPose(transform()); }
    void EndStep();
    // Puts the transform where the body stood `fraction` of the way through its last step, when
    // that step moved it and code has not moved it since; false when it stays as it is.
    bool PoseBetweenSteps(float fraction);
    void ApplyPendingForces();
    // Box2D derives mass from fixture density; the set mass wins, keeping the
    // fixtures' centre and the inertia's proportions.
    void RefreshMass();
    bool IsDynamic() const { return bodyType == RigidbodyType2D::Dynamic; }

    RigidbodyType2D bodyType;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    bool simulated = true;
    glm::vec2 velocity{0.0f};
    float angularVelocity = 0.0f;  // radians per second while there is no body
    glm::vec2 pendingForce{0.0f};
    float pendingTorque = 0.0f;

    b2Body* body = nullptr;
    TransformSync sync;
    Pose2D stepStart;
    Pose2D stepEnd;
    uint64_t stepEndStamp = 0;
};

}  // namespace engine
