/*
 * Checks a damped spring step that moves a position toward a target and rewrites the caller's
 * velocity. The velocity goes in by reference, so a caller must carry the same variable from one
 * step to the next. Some cases compare against numbers worked by hand, the others check limits: no
 * overshoot, a top speed and a frame of no length.
 */
#include "engine/render/smooth_damp.h"

#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(SmoothDampTest, FirstStepsMatchTheSpringByHand) {
    float velocity = 0.0f;
    // The spring rate is 2 / 0.125 = 16 and x = 16 / 60 = 0.26667. The decay 1 / (1 + x + 0.48x^2
    // + 0.235x^3) is 0.766133, so the position is 10 - 12.66667 * 0.766133 = 0.29565. A true
    // exponential gives about 0.298, outside the tolerance.
    float position = SmoothDamp(0.0f, 10.0f, velocity, 0.125f, kUnlimitedSpeed, kFrame);
    EXPECT_NEAR(position, 0.2956479f, 1e-5f);
    EXPECT_NEAR(velocity, 32.688344f, 1e-3f);
    position = SmoothDamp(position, 10.0f, velocity, 0.125f, kUnlimitedSpeed, kFrame);
    EXPECT_NEAR(position, 0.9999487f, 1e-5f);
    EXPECT_NEAR(velocity, 50.087242f, 1e-3f);
}

TEST(SmoothDampTest, ReachesTheTargetWithoutPassingIt) {
    for (const float target : {10.0f, -3.0f}) {
        float position = 0.0f;
        float velocity = 0.0f;
        float distance = std::abs(target);
        for (int frame = 0; frame < 120; ++frame) {
            position = SmoothDamp(position, target, velocity, 0.125f, kUnlimitedSpeed, kFrame);
            // The sign factor makes the distance left positive for both targets, so a negative
            // value means overshoot.
            const float remaining = (target - position) * (target > 0.0f ? 1.0f : -1.0f);
            ASSERT_GE(remaining, 0.0f) << "passed the target at frame " << frame;
            ASSERT_LE(remaining, distance) << "moved away at frame " << frame;
            distance = remaining;
        }
        EXPECT_NEAR(position, target, 1e-3f);
    }
}

TEST(SmoothDampTest, StepThatWouldPassTheTargetStopsOnIt) {
    // Unchecked, one frame at this speed would end near 11.2. Velocity must drop to zero too, or
    // the next step would leave the target again.
    float velocity = 100.0f;
    EXPECT_EQ(SmoothDamp(9.9f, 10.0f, velocity, 0.125f, kUnlimitedSpeed, kFrame), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    glm::vec3 velocity3{100.0f, 0.0f, 0.0f};
    const glm::vec3 landed = SmoothDamp(glm::vec3(9.9f, 0.0f, 0.0f), glm::vec3(10.0f, 0.0f, 0.0f), velocity3, 0.125f,
                                        kUnlimitedSpeed, kFrame);
    EXPECT_EQ(landed, glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(velocity3, glm::vec3(0.0f));
}

TEST(SmoothDampTest, VectorStepIsTheSameSpringOnEachAxis) {
    glm::vec3 velocity{0.0f};
    const glm::vec3 position = SmoothDamp(glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(0.0f, 10.0f, -10.0f), velocity,
                                          0.125f, kUnlimitedSpeed, kFrame);
    EXPECT_NEAR(position.y, 0.2956479f, 1e-5f);
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.z, -10.0f);
    EXPECT_NEAR(velocity.y, 32.688344f, 1e-3f);
}

TEST(SmoothDampTest, MaxSpeedLimitsHowFarOneStepGoes) {
    float velocity = 0.0f;
    float position = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        const float before = position;
        position = SmoothDamp(position, 100.0f, velocity, 0.125f, 2.0f, kFrame);
        // The cap allows 2 / 60 = 0.0333 units a step, and 100 is too far away for the spring to
        // slow down by itself.
        EXPECT_LE(position - before, 2.0f * kFrame + 1e-5f);
    }
}

TEST(SmoothDampTest, ZeroFrameTimeStandsStill) {
    float velocity = 5.0f;
    EXPECT_EQ(SmoothDamp(1.0f, 10.0f, velocity, 0.125f, kUnlimitedSpeed, 0.0f), 1.0f);
}

}  // namespace
}  // namespace engine
