/*
 * Checks how rigidbodies turn forces, impulses, gravity, drag and direct moves into velocity and
 * position, mostly over a single fixed step so that the result can be worked out by hand. The
 * fixture supplies a body of mass 2 without gravity. The last tests cover kinematic movement and
 * how a collider is tied to a body or left static without one.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::Engine;
using engine::ForceMode2D;
using engine::Rigidbody2D;

constexpr float kStep = engine::Time::kFixedDeltaTime;

class PhysicsForces : public ::testing::Test {
protected:
    PhysicsForces() {
        engine::GameObject& object = engine.scene().CreateObject("Body");
        body = &object.AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetMass(2.0f);
        // Density alone would make this box weigh 4; the set mass wins.
        object.AddComponent<engine::BoxCollider2D>(glm::vec2(2.0f));
    }
    Engine engine;
    Rigidbody2D* body = nullptr;
};

// The force is kept until the step, so the velocity is still zero right after AddForce. The step
// then adds force * time / mass, 10 * kStep / 2 in x, and moves the body with the new velocity.
TEST_F(PhysicsForces, ContinuousForceActsOverOneStep) {
    body->AddForce({10.0f, -4.0f});
    EXPECT_EQ(body->Velocity(), glm::vec2(0.0f));
    engine.Frame(kStep);
    const glm::vec2 expected = glm::vec2(10.0f, -4.0f) * kStep / 2.0f;
    EXPECT_NEAR(body->Velocity().x, expected.x, 1e-6f);
    EXPECT_NEAR(body->Velocity().y, expected.y, 1e-6f);
    EXPECT_NEAR(body->transform().Position().x, expected.x * kStep, 1e-6f);

    engine.Frame(kStep);  // the force is spent
    EXPECT_NEAR(body->Velocity().x, expected.x, 1e-6f);
}

// Divided by the mass of 2, the impulse (1, 3) gives (0.5, 1.5) without a frame in between.
TEST_F(PhysicsForces, ImpulseChangesVelocityAtOnce) {
    body->AddForce({1.0f, 3.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->Velocity().x, 0.5f, 1e-6f);
    EXPECT_NEAR(body->Velocity().y, 1.5f, 1e-6f);
}

TEST_F(PhysicsForces, GravityScaleAndDragShapeTheFall) {
    body->SetGravityScale(2.0f);
    engine.Frame(kStep);
    EXPECT_NEAR(body->Velocity().y, -9.81f * 2.0f * kStep, 1e-5f);
    body->SetVelocity({0.0f, 0.0f});
    body->SetGravityScale(0.0f);
    body->SetLinearDrag(5.0f);
    body->SetVelocity({1.0f, 0.0f});
    engine.Frame(kStep);
    // Drag divides the velocity by 1 + step * drag instead of subtracting a share of it, so it
    // slows the body but cannot reverse it.
    EXPECT_NEAR(body->Velocity().x, 1.0f / (1.0f + kStep * 5.0f), 1e-6f);
}

TEST_F(PhysicsForces, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    body->SetVelocity({1.0f, 0.0f});
    body->transform().localPosition = {5.0f, 7.0f, 3.0f};
    engine.Frame(kStep);
    EXPECT_NEAR(body->Position().x, 5.0f + kStep, 1e-5f);
    EXPECT_NEAR(body->transform().Position().y, 7.0f, 1e-6f);
    // Physics works in x and y alone, so the depth set by code is kept.
    EXPECT_EQ(body->transform().Position().z, 3.0f);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-6f);
}

TEST_F(PhysicsForces, InvalidMassIsRefusedAndTheOldOneKept) {
    EXPECT_THROW(body->SetMass(0.0f), std::invalid_argument);
    EXPECT_THROW(body->SetMass(-1.0f), std::invalid_argument);
    EXPECT_EQ(body->Mass(), 2.0f);
}

TEST_F(PhysicsForces, SpinTurnsTheTransformAboutZ) {
    // Angular velocity is in degrees per second; with the drag at zero one step turns the body by
    // 90 * kStep degrees.
    body->SetAngularDrag(0.0f);
    body->SetAngularVelocity(90.0f);
    engine.Frame(kStep);
    EXPECT_NEAR(body->transform().EulerZ(), 90.0f * kStep, 1e-3f);
}

TEST(PhysicsKinematic, VelocitySetByCodeMovesTheTransform) {
    Engine engine;
    auto& body = engine.scene().CreateObject("Rail").AddComponent<Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
    body.SetVelocity({0.0f, 2.0f});
    body.AddForce({100.0f, 0.0f});  // forces do not move kinematic bodies
    engine.Frame(kStep);
    EXPECT_NEAR(body.transform().Position().y, 2.0f * kStep, 1e-6f);
    EXPECT_EQ(body.transform().Position().x, 0.0f);
}

TEST(PhysicsAttachment, ColliderFollowsTheBodyAddedAfterItAndTurnsStaticWhenItGoes) {
    Engine engine;
    engine::GameObject& object = engine.scene().CreateObject("Crate");
    auto& collider = object.AddComponent<engine::BoxCollider2D>();
    auto& body = object.AddComponent<Rigidbody2D>();
    EXPECT_EQ(collider.AttachedRigidbody(), &body);
    engine.Frame(kStep);
    engine.Frame(kStep);
    const float y = object.transform.Position().y;
    EXPECT_LT(y, 0.0f);

    // Without its body the collider becomes static where it stands: the crate stops at the same y
    // and a point query there still finds it.
    body.SetEnabled(false);
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
    engine.Frame(kStep);
    EXPECT_EQ(object.transform.Position().y, y);
    EXPECT_EQ(engine.physics().OverlapPoint({0.0f, y}), &collider);
}

TEST(PhysicsAttachment, StaticColliderFollowsItsParentMovedAfterFramesAtRest) {
    Engine engine;
    engine::GameObject& shelf = engine.scene().CreateObject("Shelf");
    engine::GameObject& board = engine.scene().CreateObject("Board");
    board.SetParent(&shelf);
    board.AddComponent<engine::BoxCollider2D>(glm::vec2(4.0f, 1.0f));
    engine::GameObject& crate = engine.scene().CreateObject("Crate");
    crate.transform.localPosition = {10.0f, 3.0f, 0.0f};
    crate.AddComponent<engine::BoxCollider2D>();
    crate.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
    // Frames with nothing moving come first, so the later move must be noticed on a static
    // collider that has been at rest.
    for (int i = 0; i < 3; ++i) engine.Frame(kStep);

    // Moved by code under the crate, which now falls onto it and stays on top.
    shelf.transform.localPosition = {10.0f, 0.0f, 0.0f};
    crate.GetComponent<Rigidbody2D>()->SetGravityScale(1.0f);
    for (int i = 0; i < 120; ++i) engine.Frame(kStep);
    // The board's top is at 0.5 and the crate's half height is 0.5, so it rests with its centre at
    // 1.0, give or take a small gap or overlap.
    EXPECT_NEAR(crate.transform.Position().y, 1.0f, 0.05f);
}

}  // namespace
