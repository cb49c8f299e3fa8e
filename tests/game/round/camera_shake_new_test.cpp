/*
 * Checks the camera shake on a view object that hangs under a rig. A shake starts from a flag in
 * the game's shake record or from a direct call, moves the view around the pose it had at the
 * start, weakens by an amount scaled with frame time, and ends with the view at rest. The tests
 * compare each frame's offset with the largest one the remaining intensity allows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "game/game_context.h"
#include "game/round/camera_shake_new.h"
#include "ui/menus_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSlack = 1e-5f;

struct CameraShakeTest : ::testing::Test {
    CameraShakeTest() {
        // The rig is off the origin, while rest is judged by the view's local pose.
        rig.transform.localPosition = {3.0f, 7.0f, 0.0f};
    }
    ~CameraShakeTest() override {
    }

    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            game().menu.scaler = dt * 60.0f;
            engine.Frame(dt);
        }
    }
    glm::vec3 Offset() const { return view.transform.localPosition - shake.originPosition; }
    bool AtRest() const {
        return view.transform.localPosition == glm::vec3(0.0f) &&
               view.transform.localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }

    GameContext& game() { return Game(engine); }

    engine::Engine engine{11};
    engine::GameObject& rig = engine.scene().CreateObject("Rig");
    engine::GameObject& view = engine.scene().CreateObject("View", &rig);
    CameraShakeNew& shake = view.AddComponent<CameraShakeNew>();
};

// Until its first shake it rests and draws nothing from the round's source, so a round replayed
// in a fresh game draws as the live round did after an earlier round's shake had died away.
TEST_F(CameraShakeTest, RestsAndDrawsNothingUntilItsFirstShake) {
    const engine::Random before = game().roundRandom.Play();
    Step(30);
    EXPECT_TRUE(AtRest());
    engine::Random after = game().roundRandom.Play();
    // Both draws come from copies, so the game's source is not advanced here; equal bits mean that
    // the 30 frames took nothing from it.
    EXPECT_EQ(after.Bits(), engine::Random(before).Bits());
}

TEST_F(CameraShakeTest, ShakeDecaysWithinItsIntensityAndRestsAfterIntensityOverDecaySteps) {
    struct Row {
        bool big;
        float dt;
        int shakingFrames;
    };
    // The small shake's 0.1 over 20 frames is 0.005 a frame; at 30 Hz twice that is lost each
    // frame, hence 10.
    const Row rows[] = {{false, kFrame, 20}, {false, 1.0f / 30.0f, 10}, {true, kFrame, 40}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "big " << row.big << " dt " << row.dt);
        Step(1, row.dt);
        ASSERT_TRUE(AtRest());
        if (row.big) {
            shake.ShakeBig();
        } else {
            game().shake.shakeSmall = true;
            Step(1, row.dt);
            EXPECT_FALSE(game().shake.shakeSmall);
        }
        // The frame that accepts a request does not weaken the shake, so this is still the full
        // intensity.
        const float start = shake.shake_intensity;
        const float perFrame = shake.shake_decay * row.dt * 60.0f;
        float largest = 0.0f;
        for (int frame = 0; frame < row.shakingFrames; ++frame) {
            const float intensity = start - frame * perFrame;
            Step(1, row.dt);
            const float distance = glm::length(Offset());
            EXPECT_LE(distance, intensity + kSlack) << "frame " << frame;
            EXPECT_LE(std::abs(view.transform.localRotation.z), 0.2f * intensity + kSlack) << "frame " << frame;
            EXPECT_NEAR(glm::length(view.transform.localRotation), 1.0f, kSlack);
            largest = std::max(largest, distance);
        }
        // Keeps a shake that hardly moves from passing on the upper bounds alone.
        EXPECT_GT(largest, 0.3f * start);
        Step(2, row.dt);
        EXPECT_TRUE(AtRest());
    }
}

TEST_F(CameraShakeTest, SecondRequestDuringAShakeRestartsFromTheDisplacedPose) {
    game().shake.shakeSmall = true;
    Step(6);
    game().shake.shakeSmall = true;
    Step();
    EXPECT_FLOAT_EQ(shake.shake_intensity, 0.1f);
    // The new shake takes the pose in mid-shake as its origin, so offsets are now measured from
    // there and not from rest.
    EXPECT_EQ(shake.originPosition, view.transform.localPosition);
    EXPECT_EQ(shake.originRotation, view.transform.localRotation);
    EXPECT_GT(glm::length(shake.originPosition), 0.0f);
    Step();
    EXPECT_LE(glm::length(Offset()), 0.1f + kSlack);
}

TEST_F(CameraShakeTest, ResetRequestSnapsTheViewBackToRest) {
    game().shake.shakeSmall = true;
    // Well inside the 20 frames of a small shake, so the rest that follows is the reset's doing.
    Step(4);
    ASSERT_FALSE(AtRest());
    game().shake.shakeReset = true;
    Step();
    EXPECT_TRUE(AtRest());
    EXPECT_FALSE(game().shake.shakeReset);
}

}  // namespace
