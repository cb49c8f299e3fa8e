/*
 * Asks the physics world which collider lies under a point and checks the answer, mostly by object
 * name. The fixture lays out colliders of several shapes on chosen layers and runs one frame; its
 * tests then query through NameAt with a layer mask. Later tests move, scale or disable a collider
 * and query again without another frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::Collider2D;
using engine::Engine;
using engine::GameObject;

GameObject& Place(Engine& engine, const std::string& name, glm::vec2 at, int layer) {
    GameObject& object = engine.scene().CreateObject(name);
    object.transform.localPosition = {at, 0.0f};
    object.layer = layer;
    return object;
}

// Bit n of the mask admits layer n. A miss gives an empty string, so the cases can expect it like
// a name.
std::string NameAt(Engine& engine, glm::vec2 point, uint32_t mask) {
    Collider2D* hit = engine.physics().OverlapPoint(point, mask);
    return hit ? hit->gameObject().name : "";
}

class PhysicsPointQuery : public ::testing::Test {
protected:
    PhysicsPointQuery() {
        // Created before Zone, which covers the same spot; that order decides which of them an
        // unrestricted query returns.
        Place(engine, "Button", {0.0f, 0.0f}, 5).AddComponent<engine::BoxCollider2D>(glm::vec2(2.0f, 1.0f));
        Place(engine, "Zone", {0.0f, 0.0f}, 0).AddComponent<engine::CircleCollider2D>(3.0f).SetTrigger(true);
        GameObject& ball = Place(engine, "Ball", {10.0f, 0.0f}, 1);
        // Without gravity the ball is still at x = 10 after the frame below.
        ball.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
        ball.AddComponent<engine::CircleCollider2D>(0.5f);
        // An L: the notch at (1.5, 1.5) is outside.
        Place(engine, "Ell", {20.0f, 0.0f}, 2)
            .AddComponent<engine::PolygonCollider2D>(std::vector<glm::vec2>{
                {0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 2.0f}, {0.0f, 2.0f}});
        Place(engine, "Line", {30.0f, 0.0f}, 0).AddComponent<engine::EdgeCollider2D>();
        engine.Frame(engine::Time::kFixedDeltaTime);
    }
    Engine engine;
};

TEST_F(PhysicsPointQuery, FindsTheFirstColliderInTheMask) {
    struct Case {
        glm::vec2 point;
        uint32_t mask;
        std::string expected;
    };
    // The Ell stands at x = 20, so (20.5, 1.5) is (0.5, 1.5) in its outline, inside the upright
    // arm; (21.5, 0.5) is in the foot and (21.5, 1.5) in the notch. An empty mask admits no layer.
    const std::vector<Case> cases{
        {{0.5f, 0.2f}, 0xFFFFFFFFu, "Button"},  // inside both: the one created first
        {{0.5f, 0.2f}, 1u << 0, "Zone"},        // triggers count
        {{0.5f, 0.2f}, 1u << 5, "Button"},
        {{2.5f, 0.0f}, 1u << 5, ""},
        {{10.2f, 0.1f}, 1u << 1, "Ball"},
        {{10.2f, 0.1f}, 1u << 2, ""},
        {{20.5f, 1.5f}, 0xFFFFFFFFu, "Ell"},
        {{21.5f, 0.5f}, 0xFFFFFFFFu, "Ell"},
        {{21.5f, 1.5f}, 0xFFFFFFFFu, ""},
        {{30.0f, 0.0f}, 0xFFFFFFFFu, ""},  // an edge has no inside
        {{0.5f, 0.2f}, 0u, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        EXPECT_EQ(NameAt(engine, c.point, c.mask), c.expected);
    }
}

TEST_F(PhysicsPointQuery, SeesTransformsMovedAndScaledThisFrame) {
    GameObject& button = *engine.scene().Find("Button");
    button.transform.localPosition = {-10.0f, 5.0f, 0.0f};
    // The 2 by 1 box becomes 8 by 4 around (-10, 5), reaching from x = -14 to -6 and y = 3 to 7.
    // The first point below lies inside that but outside the unscaled box, so both the move and
    // the scale must have arrived.
    button.transform.localScale = {4.0f, 4.0f, 1.0f};
    EXPECT_EQ(NameAt(engine, {-13.5f, 6.5f}, 1u << 5), "Button");
    EXPECT_EQ(NameAt(engine, {0.5f, 0.2f}, 1u << 5), "");
}

TEST_F(PhysicsPointQuery, DisabledCollidersAreNotFound) {
    engine.scene().Find("Button")->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(NameAt(engine, {0.5f, 0.2f}, 0xFFFFFFFFu), "Zone");
}

TEST(PhysicsPolygonOutline, BadOutlinesAreRefusedAndTheOldOneKept) {
    Engine engine;
    auto& polygon = engine.scene().CreateObject("P").AddComponent<engine::PolygonCollider2D>();
    const std::vector<std::vector<glm::vec2>> bad{
        {{0.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}},
        {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}},  // a bow tie
    };
    for (const auto& outline : bad) EXPECT_THROW(polygon.SetPoints(outline), std::invalid_argument);
    // The default outline has four points and covers (0.2, 0.2), so both checks hold if the
    // refused outlines changed nothing.
    EXPECT_EQ(polygon.Points().size(), 4u);
    EXPECT_EQ(engine.physics().OverlapPoint({0.2f, 0.2f}), &polygon);
}

}  // namespace
