/*
 * Flies an object for one second of simulated frames and checks height, shrinking and trail on
 * both sides of the end. The moving root carries the trail, while a child carries the look, so the
 * look can be hidden without its parent.
 */
#include "presentation/fly_away.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace {

TEST(FlyAway, RisesFasterAndShrinksThenLeavesOnlyItsFadingTrail) {
    engine::Engine engine{1};
    engine::GameObject& root = engine.scene().CreateObject("Exit");
    engine::GameObject& look = engine.scene().CreateObject("Look", &root);
    look.transform.localScale = glm::vec3(0.2f);
    auto& trail = root.AddComponent<engine::ParticleSystem>();
    auto& flight = root.AddComponent<FlyAway>();
    flight.look = look.Handle();
    flight.trail = &trail;
    flight.seconds = 1.0f;

    float lastStep = 0.0f;
    float lastHeight = 0.0f;
    // Fifty frames are about 0.83 seconds, still inside the flight; the twenty after them reach
    // about 1.17 and pass its end.
    for (int frame = 0; frame < 50; ++frame) {
        engine.Frame(1.0f / 60.0f);
        const float height = root.transform.Position().y;
        // Comparing steps, not heights, is what shows that the rise does not slow down.
        EXPECT_GE(height - lastHeight, lastStep) << "frame " << frame;
        lastStep = height - lastHeight;
        lastHeight = height;
    }
    EXPECT_LT(look.transform.localScale.x, 0.2f);
    EXPECT_TRUE(trail.IsPlaying());

    for (int frame = 0; frame < 20; ++frame) engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(look.ActiveSelf());
    EXPECT_FALSE(trail.IsPlaying());
    const float landed = root.transform.Position().y;
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(root.transform.Position().y, landed) << "it stops where it went out of sight";
}

}  // namespace
