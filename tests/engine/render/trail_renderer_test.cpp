/*
 * Checks the ribbon a moving object leaves behind, by running a small test scene frame by frame.
 * Climb moves the object and steps the scene, which lets the trail record and expire points; the
 * tests then read its point count and length, or the vertices that Build produces.
 */
#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "render_test_scene.h"

namespace engine {
namespace {

using testing::kFrameSeconds;
using testing::RenderTestScene;

class TrailRendererTest : public ::testing::Test {
protected:
    TrailRendererTest() : trail(scene.engine.scene().CreateObject("comet").AddComponent<TrailRenderer>()) {
        trail.lifetime = 0.5f;
    }

    // Moves the object up at `speed` units per second, one frame at a time.
    void Climb(float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The move comes before the frame runs, so that frame's update already sees the new
            // position.
            trail.transform().localPosition.y += speed * kFrameSeconds;
            scene.RunFrames(1);
        }
    }

    // Must stay declared before trail: members are initialised in this order, and trail refers to
    // a component created inside scene.
    RenderTestScene scene;
    TrailRenderer& trail;
};

TEST_F(TrailRendererTest, RibbonReachesBackAsFarAsItsLifetime) {
    Climb(4.0f, 120);
    // Half a second at 4 units per second leaves 2 units of ribbon. The slack of one and a half
    // frames of travel covers points being added and dropped in whole frames.
    EXPECT_NEAR(trail.Length(), 4.0f * 0.5f, 4.0f * kFrameSeconds * 1.5f);
    EXPECT_FALSE(scene.Build().Items().empty());
}

TEST_F(TrailRendererTest, StandingStillAddsNoPoints) {
    Climb(0.0f, 60);
    // The single point is the object's own position, and one point has no length to draw.
    EXPECT_EQ(trail.PointCount(), 1);
    EXPECT_TRUE(scene.Build().Items().empty());
}

TEST_F(TrailRendererTest, NotEmittingLetsTheRibbonShrinkAway) {
    Climb(4.0f, 60);
    trail.emitting = false;
    // These frames must outlast the half-second lifetime, or old points would remain. The object
    // keeps moving to show that no new ones are added.
    Climb(4.0f, 40);
    EXPECT_EQ(trail.PointCount(), 0);
    EXPECT_EQ(trail.Length(), 0.0f);
}

TEST_F(TrailRendererTest, ClearForgetsThePath) {
    Climb(4.0f, 30);
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0);
    EXPECT_TRUE(scene.Build().Items().empty());
}

TEST_F(TrailRendererTest, WidthNarrowsFromStartToEnd) {
    trail.startWidth = 1.0f;
    trail.endWidth = 0.0f;
    Climb(4.0f, 60);
    const DrawList& list = scene.Build();
    ASSERT_FALSE(list.Vertices().empty());
    // The last quad ends at the object, the first at the oldest point.
    const auto& vertices = list.Vertices();
    const size_t last = vertices.size() - 1;
    // The ribbon runs along y, so its width is a difference in x. These indices depend on the
    // order in which a quad's vertices are written: last and last - 2 lie across the head, 0 and 1
    // across the tail.
    const float headWidth = std::abs(vertices[last].position.x - vertices[last - 2].position.x);
    const float tailWidth = std::abs(vertices[0].position.x - vertices[1].position.x);
    EXPECT_NEAR(headWidth, 1.0f, 1e-4f);
    EXPECT_LT(tailWidth, 0.1f);
}

}  // namespace
}  // namespace engine
