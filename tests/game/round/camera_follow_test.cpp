/*
 * Checks how the camera rig follows the player and how the rear barrier climbs behind it. Each
 * test has a fresh engine with a rig and a plain object as the player, sets request flags in the
 * game's camera record, and runs frames in which the follower acts on them. A start request also
 * arms the barrier's trigger; a stop request disarms it and freezes camera and barrier. The follow
 * motion is compared with the same step written out here.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/camera_rig.h"
#include "game/game_context.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/round/camera_follow.h"
#include "game/round/gameplay_manager.h"
#include "ui/menus_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts entries into the rear barrier's trigger.
class BarrierProbe : public engine::Component {
public:
    int entries = 0;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (other.gameObject().CompareTag("RearBarrier")) ++entries;
    }
};

struct CameraFollowTest : ::testing::Test {
    CameraFollowTest() {
        // Bodies stay where a test puts them instead of falling.
        engine.physics().SetGravity({0.0f, 0.0f});
        player.tag = "Player";
        rig = &BuildCameraRig(engine.scene());
        follow = rig->GetComponent<CameraFollow>();
        barrier = engine.scene().FindWithTag("RearBarrier");
        // With neither mode on, the barrier does not climb.
        game().menu.playingSurvival = true;
    }


    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            game().menu.scaler = dt * 60.0f;
            engine.Frame(dt);
        }
    }
    void StartFollowing() {
        game().camera.startFollowingPlayer = true;
        Step();
    }
    // The camera already at its goal stays there, so only the barrier moves.
    void HoldCameraAt(float y) {
        // The goal is the player's position plus the offset, so the player is placed that offset
        // short of y. The velocity is cleared because a leftover one would carry the camera off
        // its goal.
        player.transform.localPosition = {0.0f, y - follow->offset.y, 0.0f};
        rig->transform.localPosition = {follow->offset.x, y, follow->offset.z};
        follow->velocity = glm::vec3(0.0f);
    }
    void PlaceBarrierAt(float y) { barrier->transform.localPosition = {0.0f, y, 0.0f}; }
    float CameraY() const { return rig->transform.Position().y; }
    float BarrierY() const { return barrier->transform.Position().y; }
    bool TriggerArmed() const { return barrier->GetComponent<engine::BoxCollider2D>()->Enabled(); }

    GameContext& game() { return Game(engine); }

    // Declared before the player, whose initialiser uses the engine's scene.
    engine::Engine engine{3};
    engine::GameObject& player = engine.scene().CreateObject("Player Stand-in");
    engine::GameObject* rig = nullptr;
    CameraFollow* follow = nullptr;
    engine::GameObject* barrier = nullptr;
};

// The critically damped step written out, with its landing on a goal it would pass.
glm::vec3 ReferenceStep(const glm::vec3& current, const glm::vec3& goal, glm::vec3& velocity, float smooth,
                        float dt) {
    const float omega = 2.0f / smooth;
    const float k = omega * dt;
    // Approximates exp(-k). With smooth 0.5 and dt 0.05, omega is 4 and k is 0.2, which gives 1 /
    // 1.2211 = 0.8189, against 0.8187 for the exponential.
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const glm::vec3 c = current - goal;
    const glm::vec3 t = (velocity + omega * c) * dt;
    // The term t already holds the old velocity, so the position below does not depend on this
    // update.
    velocity = (velocity - omega * t) * e;
    const glm::vec3 next = goal + (c + t) * e;
    // Positive when the step has gone past the goal: from 2.9 to 3.2 with the goal at 3, 0.1 times
    // 0.2 is 0.02. Short of the goal the product is negative, and exactly on it zero.
    if (glm::dot(goal - current, next - goal) > 0.0f) {
        velocity = glm::vec3(0.0f);
        return goal;
    }
    return next;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraFollowTest, RigStartsWithItsCameraMainAndTheBarrierTriggerDisarmed) {
    ASSERT_NE(barrier, nullptr);
    const auto* trigger = barrier->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    EXPECT_FALSE(trigger->Enabled());
    const engine::Camera* camera = engine.render().MainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().Parent(), rig);
}

TEST_F(CameraFollowTest, FollowTakesTheSmoothDampStepTowardTheOffsetGoalEachFrame) {
    follow->offset = {0.5f, 2.0f, -10.0f};
    StartFollowing();
    // Taken after the first following frame, so the reference starts from the same state. From
    // then on it carries its own position and velocity, and a difference would add up over the
    // steps.
    glm::vec3 expected = rig->transform.Position();
    glm::vec3 expectedVelocity = follow->velocity;
    // Uneven frame lengths expose a step that assumes 60 Hz.
    const float steps[] = {kFrame, 1.0f / 30.0f, 0.05f, 1.0f / 144.0f, kFrame, kFrame};
    for (float dt : steps) {
        player.transform.localPosition.y += 0.3f;
        const float heightBefore = CameraY();
        const glm::vec3 goal(0.5f, player.transform.Position().y + 2.0f, -10.0f);
        expected = ReferenceStep(expected, goal, expectedVelocity, follow->smoothSpeed, dt);
        Step(1, dt);
        ExpectNear(rig->transform.Position(), expected);
        ExpectNear(follow->velocity, expectedVelocity, 1e-3f);
        // The record holds the height from before this frame's move, so it runs one frame behind.
        EXPECT_FLOAT_EQ(game().camera.cameraGlobalHeight, heightBefore);
    }
}

TEST_F(CameraFollowTest, StepThatWouldPassTheGoalLandsOnItAndStops) {
    StartFollowing();
    HoldCameraAt(3.0f);
    // These two come after HoldCameraAt, which would overwrite them. At 50 a second, undamped, the
    // camera would move about 0.83 in a frame, with 0.1 left to the goal.
    rig->transform.localPosition.y = 2.9f;
    follow->velocity = {0.0f, 50.0f, 0.0f};
    Step();
    EXPECT_FLOAT_EQ(CameraY(), 3.0f);
    EXPECT_EQ(follow->velocity, glm::vec3(0.0f));
}

TEST_F(CameraFollowTest, ResetPutsCameraAndBarrierAtOriginAndBarrierWaitsUntilCameraPassesHalf) {
    rig->transform.localPosition = {1.0f, 5.0f, -10.0f};
    PlaceBarrierAt(3.0f);
    follow->velocity = {1.0f, 2.0f, 3.0f};
    game().camera.resetCamera = true;
    Step();
    EXPECT_EQ(rig->transform.Position(), glm::vec3(0.0f));
    EXPECT_EQ(barrier->transform.Position(), glm::vec3(0.0f));
    EXPECT_EQ(follow->velocity, glm::vec3(0.0f));
    EXPECT_FALSE(game().camera.resetCamera);
    EXPECT_EQ(game().camera.cameraGlobalHeight, 0.0f) << "a new round's first pieces would be culled against the old height";

    // The camera creeps up to a goal of exactly 0.5: the barrier never stirs.
    player.transform.localPosition.y = 0.5f - follow->offset.y;
    StartFollowing();
    // Five seconds bring the camera to its goal. Sitting at the limit must not count as having
    // passed it.
    Step(300);
    EXPECT_NEAR(CameraY(), 0.5f, 1e-4f);
    EXPECT_EQ(BarrierY(), 0.0f);

    // Once the camera's centre is past 0.5, the barrier is pulled up below it and climbs.
    player.transform.localPosition.y += 0.2f;
    // The goal is now 0.7, so the camera gets past the limit. The check inside leaves out the
    // frame in which it does, since the barrier is pulled up in that same frame.
    while (CameraY() <= CameraFollow::kBarrierStartHeight) {
        Step();
        if (CameraY() <= CameraFollow::kBarrierStartHeight) {
            ASSERT_EQ(BarrierY(), 0.0f);
        }
    }
    // Set to the lag below the camera and then moved by one climb, both within one frame.
    EXPECT_FLOAT_EQ(BarrierY(), CameraY() - CameraFollow::kBarrierLag + follow->rearBarrierSpeed);
}

TEST_F(CameraFollowTest, BarrierClimbsByModeAndOnlyTheStopEffectInSurvivalHaltsIt) {
    enum class Speed { None, Survival, Challenge };
    struct Row {
        bool survival;
        bool challenge;
        bool stopEffect;
        Speed climb;
    };
    const Row rows[] = {
        {true, false, false, Speed::Survival},
        {true, false, true, Speed::None},
        {false, true, false, Speed::Challenge},
        {false, true, true, Speed::Challenge},
        {false, false, false, Speed::None},
    };
    constexpr float kCamera = 10.0f;
    constexpr float kAhead = 12.0f;
    // Two 60 Hz frames' worth of climb in one frame.
    constexpr float kDt = 1.0f / 30.0f;
    StartFollowing();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "survival " << row.survival << " challenge " << row.challenge
                                        << " stop " << row.stopEffect);
        game().menu.playingSurvival = row.survival;
        game().menu.playingChallenge = row.challenge;
        game().round.powerUp_Stop_active = row.stopEffect;
        const float climb = row.climb == Speed::None       ? 0.0f
                            : row.climb == Speed::Survival ? follow->rearBarrierSpeed
                                                           : follow->rearBarrierSpeedChallenge;
        ASSERT_GT(follow->rearBarrierSpeed, 0.0f);
        ASSERT_GT(follow->rearBarrierSpeedChallenge, 0.0f);

        HoldCameraAt(kCamera);
        PlaceBarrierAt(0.0f);
        Step(1, kDt);
        // A halted barrier is not even pulled up and stays at 0. A climbing one is first set to 10
        // minus the lag and then climbs for two 60 Hz frames.
        const float lagging = row.climb == Speed::None ? 0.0f : kCamera - CameraFollow::kBarrierLag + 2.0f * climb;
        EXPECT_FLOAT_EQ(BarrierY(), lagging) << "lagging far behind";

        PlaceBarrierAt(kAhead);
        Step(1, kDt);
        // From 12, ahead of the camera, there is no pull: just the climb is added.
        EXPECT_FLOAT_EQ(BarrierY(), kAhead + 2.0f * climb) << "above the camera's centre";
    }
}

TEST_F(CameraFollowTest, StopRequestDisarmsTheTriggerAndFreezesCameraAndBarrier) {
    StartFollowing();
    EXPECT_TRUE(TriggerArmed());
    HoldCameraAt(10.0f);
    Step();
    const float barrierY = BarrierY();
    game().camera.stopFollowingPlayer = true;
    // Gives the camera something to follow, so that staying put shows it has stopped.
    player.transform.localPosition.y += 5.0f;
    Step(30);
    EXPECT_FALSE(TriggerArmed());
    EXPECT_FALSE(follow->followingPlayer);
    EXPECT_FALSE(game().camera.stopFollowingPlayer);
    EXPECT_EQ(CameraY(), 10.0f);
    EXPECT_EQ(BarrierY(), barrierY);
}

TEST_F(CameraFollowTest, OnlyAnArmedBarrierIsEnteredSoLeftOversOfADeadPlayerCannotTriggerIt) {
    struct Row {
        bool roundEnded;
        int entries;
    };
    for (const Row row : {Row{false, 1}, Row{true, 0}}) {
        SCOPED_TRACE(testing::Message() << "round ended " << row.roundEnded);
        StartFollowing();
        if (row.roundEnded) game().camera.stopFollowingPlayer = true;
        // A stop request takes effect in this frame, so the left-over arrives after the trigger is
        // off.
        Step();
        engine::GameObject& leftOver = engine.scene().CreateObject("Left-over");
        // Five below the barrier's position is still inside its trigger, as the one entry in the
        // armed row shows.
        leftOver.transform.localPosition = {0.0f, BarrierY() - 5.0f, 0.0f};
        leftOver.AddComponent<engine::Rigidbody2D>();
        leftOver.AddComponent<engine::BoxCollider2D>(glm::vec2(0.4f));
        auto& probe = leftOver.AddComponent<BarrierProbe>();
        Step(6);
        EXPECT_EQ(probe.entries, row.entries);
        // Removed, with a frame to follow, so that the next row starts without it. The probe goes
        // with it and has to be read before.
        engine.scene().Destroy(leftOver);
        Step();
    }
}

}  // namespace
