/*
 * Keeps a body's settings and motion in the component, so they outlast the Box2D body, which
 * exists only between CreateBody and DestroyBody. Setters store the value and pass it on when a
 * body is there. Around a step, PushTransform carries moves made by code into the body,
 * ApplyPendingForces hands over the queued forces, and PullTransform brings the result back.
 * BeginStep and EndStep record the poses on either side, which PoseBetweenSteps blends for
 * drawing.
 */
#include "engine/physics/rigidbody_2d.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

b2Vec2 ToB2(glm::vec2 value) { return b2Vec2(value.x, value.y); }
glm::vec2 ToGlm(b2Vec2 value) { return glm::vec2(value.x, value.y); }

b2BodyType ToB2(RigidbodyType2D type) {
    return type == RigidbodyType2D::Dynamic ? b2_dynamicBody : b2_kinematicBody;
}

}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    if (!body) return;
    body->SetType(ToB2(type));
    // SetType recomputes the mass from the fixtures' density, so the set mass has to be put back
    // afterwards; SetFixedRotation needs the same.
    RefreshMass();
}

void Rigidbody2D::SetMass(float kilograms) {
    // Written as a negation so that NaN is rejected too; the throw comes before the store, so the
    // old mass stays.
    if (!(kilograms > 0.0f)) {
        throw std::invalid_argument("Rigidbody2D on \"" + gameObject().name + "\": mass must be positive, got " +
                                    std::to_string(kilograms));
    }
    mass = kilograms;
    RefreshMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (body) body->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag = drag;
    if (body) body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag = drag;
    if (body) body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation = fixed;
    if (!body) return;
    body->SetFixedRotation(fixed);
    RefreshMass();
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated = value;
    if (body) body->SetEnabled(value);
}

glm::vec2 Rigidbody2D::Velocity() const { return body ? ToGlm(body->GetLinearVelocity()) : velocity; }

void Rigidbody2D::SetVelocity(glm::vec2 value) {
    velocity = value;
    if (body) body->SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::AngularVelocity() const {
    return glm::degrees(body ? body->GetAngularVelocity() : angularVelocity);
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity = glm::radians(degreesPerSecond);
    if (body) body->SetAngularVelocity(angularVelocity);
}

// With a body this is Box2D's position, which a transform moved from code reaches only at the next
// sync.
glm::vec2 Rigidbody2D::Position() const {
    if (body) return ToGlm(body->GetPosition());
    return ReadPose(transform()).position;
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (!IsDynamic()) return;
    if (mode == ForceMode2D::Force) {
        pendingForce += force;
    } else if (body) {
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        // With no body the impulse goes into the velocity that CreateBody starts from: 6 at mass 2
        // adds 3.
        velocity += force / mass;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!IsDynamic()) return;
    if (mode == ForceMode2D::Force) {
        pendingTorque += torque;
    } else if (body) {
        body->ApplyAngularImpulse(torque, true);
    }
}

void Rigidbody2D::OnEnable() { engine().physics().AddRigidbody(*this); }
void Rigidbody2D::OnDisable() { engine().physics().RemoveRigidbody(*this); }

void Rigidbody2D::CreateBody(b2World& world) {
    const Pose2D pose = ReadPose(transform());
    b2BodyDef definition;
    definition.type = ToB2(bodyType);
    definition.position = ToB2(pose.position);
    definition.angle = glm::radians(pose.degrees);
    definition.linearVelocity = ToB2(velocity);
    definition.angularVelocity = angularVelocity;
    definition.linearDamping = linearDrag;
    definition.angularDamping = angularDrag;
    definition.fixedRotation = fixedRotation;
    definition.gravityScale = gravityScale;
    definition.enabled = simulated;
    body = world.CreateBody(&definition);
    // Records the starting pose, so the first PushTransform does not take it for a move.
    sync.Reset(*body, transform());
    RefreshMass();
}

void Rigidbody2D::DestroyBody(b2World& world) {
    // Kept so that the object carries on where it left off when it comes back.
    velocity = ToGlm(body->GetLinearVelocity());
    angularVelocity = body->GetAngularVelocity();
    // Forces queued for a step this body will not see are dropped, so they do not act when the
    // object comes back.
    pendingForce = glm::vec2(0.0f);
    pendingTorque = 0.0f;
    world.DestroyBody(body);
    body = nullptr;
}

void Rigidbody2D::PushTransform() {
    sync.PushIfMoved(*body, transform());
    // A kinematic body that does not move by itself changes nothing in Box2D's solver, where each
    // awake one costs an island; asleep it still follows its transform and meets awake bodies.
    if (IsKinematic() && body->GetLinearVelocity() == b2Vec2_zero && body->GetAngularVelocity() == 0.0f) {
        body->SetAwake(false);
    }
}

// Has to follow PullTransform: the stamp must cover the step's own write, or PoseBetweenSteps
// would take that write for a move by code.
void Rigidbody2D::EndStep() {
    stepEnd = ReadPose(transform());
    stepEndStamp = transform().Stamp();
}

bool Rigidbody2D::PoseBetweenSteps(float fraction) {
    if (stepEndStamp == 0 || stepStart == stepEnd || transform().Stamp() != stepEndStamp) return false;
    const glm::vec2 position = glm::mix(stepStart.position, stepEnd.position, fraction);
    transform().SetPosition(glm::vec3(position, transform().Position().z));
    if (stepStart.degrees != stepEnd.degrees) {
        // The short way round, so a turn across 0 degrees does not spin the other way.
        const float turn = std::remainder(stepEnd.degrees - stepStart.degrees, 360.0f);
        // From 350 to 10 degrees the remainder of -340 is 20, so halfway gives 360, not 180.
        transform().SetRotation(RotationAboutZ(stepStart.degrees + turn * fraction));
    }
    return true;
}

void Rigidbody2D::ApplyPendingForces() {
    // The zero tests matter because the true argument wakes the body, and one with nothing queued
    // should be left to sleep. Clearing afterwards makes each force last one step.
    if (pendingForce != glm::vec2(0.0f)) body->ApplyForceToCenter(ToB2(pendingForce), true);
    if (pendingTorque != 0.0f) body->ApplyTorque(pendingTorque, true);
    pendingForce = glm::vec2(0.0f);
    pendingTorque = 0.0f;
}

void Rigidbody2D::RefreshMass() {
    if (!body || !IsDynamic()) return;
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    // The inertia is scaled by the same ratio as the mass: a density mass of 4 with I 2 and a set
    // mass of 1 gives I 0.5. With no fixtures the derived mass is 0, and the test avoids dividing
    // by it.
    if (data.mass > 0.0f) data.I *= mass / data.mass;
    data.mass = mass;
    body->SetMassData(&data);
}

}  // namespace engine
