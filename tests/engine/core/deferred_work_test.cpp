/*
 * Tests work that a component puts off: delayed calls and coroutine routines that wait for game
 * seconds, physics steps or the next frame. The fixture steps the engine by hand with a fixed
 * frame time, so each due moment can be counted in frames, and Timed logs what ran. Pausing
 * through the time scale, cancelling, deactivating and destroying the owner must each hold back or
 * end the pending work. A separate test covers the ranges and repeatability of engine::Random.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "engine/core/time.h"
#include "engine/core/engine.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::Routine;

// At this step 0.5 s is 30 frames and 0.1 s is 6, which the frame counts below rely on.
constexpr float kFrame = 1.0f / 60.0f;

class Timed : public Component {
public:
    std::vector<std::string> events;

    void Ping() { events.push_back("ping"); }

    Routine WaitThenMark(float seconds) {
        events.push_back("begin");
        co_await engine::Seconds(seconds);
        events.push_back("after " + std::to_string(time().frameCount));
    }

    // Never finishes by itself; it ends only when it is stopped or its owner goes. The counter
    // must stay alive as long as the routine can still be resumed.
    Routine CountPhysicsSteps(int* steps) {
        for (;;) {
            co_await engine::PhysicsStep();
            ++*steps;
        }
    }

    Routine OneFrameLater() {
        const int64_t started = time().frameCount;
        co_await engine::NextFrame();
        events.push_back("frames " + std::to_string(time().frameCount - started));
    }
};

struct DeferredWorkTest : ::testing::Test {
    Engine engine;
    // Initialised from engine, so it has to be declared after it.
    Timed& timed = engine.scene().CreateObject("timed").AddComponent<Timed>();

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
};

TEST_F(DeferredWorkTest, DelayedCallRunsInGameTimeAndFreezesWhilePaused) {
    timed.Invoke("Ping", &Timed::Ping, 0.5f);
    EXPECT_TRUE(timed.IsInvoking("Ping"));
    // 29 frames are about 0.483 s, one short of the delay. The 100 paused frames add nothing, so
    // the single frame after them completes the 30.
    RunFrames(29);
    EXPECT_TRUE(timed.events.empty());
    engine.SetTimeScale(0.0f);
    RunFrames(100);
    EXPECT_TRUE(timed.events.empty()) << "no game time passes at time scale 0";
    engine.SetTimeScale(1.0f);
    RunFrames(1);
    EXPECT_EQ(timed.events, std::vector<std::string>{"ping"});
    EXPECT_FALSE(timed.IsInvoking("Ping"));
}

TEST_F(DeferredWorkTest, CancelledOrOwnerlessCallsNeverRun) {
    timed.Invoke("Ping", &Timed::Ping, 0.1f);
    timed.CancelInvoke("Ping");
    RunFrames(10);
    EXPECT_TRUE(timed.events.empty());

    bool ran = false;
    timed.Invoke("Later", 0.1f, [&ran] { ran = true; });
    // The owner is removed at the end of the first frame, long before the call is due at the
    // sixth. From then on timed refers to a freed object and must not be used.
    engine.scene().Destroy(timed.gameObject());
    RunFrames(10);
    EXPECT_FALSE(ran);
    EXPECT_EQ(engine.delayedCalls().PendingCount(), 0u);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(DeferredWorkTest, RoutineWaitsGameSecondsAndFreezesWhilePaused) {
    timed.StartRoutine(timed.WaitThenMark(0.5f));
    EXPECT_EQ(timed.events, std::vector<std::string>{"begin"}) << "a routine runs to its first wait at once";
    RunFrames(10);
    engine.SetTimeScale(0.0f);
    RunFrames(50);
    engine.SetTimeScale(1.0f);
    // 10 + 25 running frames leave 5 to spare over the 30 needed; the logged frame number, which
    // also counts paused frames, pins the exact moment.
    RunFrames(25);
    ASSERT_EQ(timed.events.size(), 2u);
    EXPECT_EQ(timed.events[1], "after 80");  // 30 running frames after 50 paused ones
}

TEST_F(DeferredWorkTest, PhysicsStepWaitsFollowTheFixedStep) {
    int steps = 0;
    timed.StartRoutine(timed.CountPhysicsSteps(&steps));
    RunFrames(60);  // one second of fixed steps
    const int perSecond = static_cast<int>(std::lround(1.0f / engine::Time::kFixedDeltaTime));
    EXPECT_EQ(steps, perSecond);
    engine.SetTimeScale(0.0f);
    RunFrames(30);
    EXPECT_EQ(steps, perSecond);
}

TEST_F(DeferredWorkTest, NextFrameAndStoppingEndRoutines) {
    timed.StartRoutine(timed.OneFrameLater());
    RunFrames(3);
    // Three frames ran but there is one entry, with a difference of 1: the wait ends on the very
    // next frame and the routine is then over.
    EXPECT_EQ(timed.events, std::vector<std::string>{"frames 1"});

    int steps = 0;
    timed.StartRoutine(timed.CountPhysicsSteps(&steps));
    RunFrames(6);
    timed.StopAllRoutines();
    const int stoppedAt = steps;
    RunFrames(6);
    EXPECT_EQ(steps, stoppedAt);

    timed.StartRoutine(timed.CountPhysicsSteps(&steps));
    timed.gameObject().SetActive(false);
    // No frame runs in between, so the routine has to be gone as soon as SetActive returns.
    EXPECT_EQ(engine.routines().RunningCount(), 0u) << "deactivation ends the routines";
}

TEST(RandomTest, DrawsStayInTheirRangesAndRepeatPerSeed) {
    // Both generators share a seed and must make the same draws in the same order. That is why b
    // repeats even the draws whose results are not compared; leaving one out would shift its
    // sequence and break the equality check.
    engine::Random a(7), b(7);
    bool sawLow = false, sawHigh = false;
    int heads = 0;
    for (int i = 0; i < 20000; ++i) {
        const int n = a.Range(5);
        ASSERT_EQ(n, b.Range(5));
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 5);
        const float f = a.Range(-1.0f, 1.0f);
        b.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        sawLow |= n == 0;
        sawHigh |= n == 4;
        heads += a.CoinFlip() ? 1 : 0;
        b.CoinFlip();
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Allows 9,400 to 10,200 heads. Chance alone moves the count by about 70, so the band is wide
    // enough for any reasonable seed.
    EXPECT_NEAR(heads / 20000.0, 0.49, 0.02);
    // Empty ranges are allowed and give their lower bound.
    EXPECT_EQ(a.Range(0), 0);
    EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
