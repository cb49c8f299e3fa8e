/*
 * Plays the two-walled transition cover frame by frame and checks its positions and flags. A test
 * acts as the requester: it sets startTransition, steps until transitionCovering says the screen
 * is hidden, then calls Resume and steps until startTransition falls again. Requester and cover
 * talk only through the flags in GameContext, so the tests set and read the same ones. Most
 * numbers are fractions of kRestX, the distance of a resting wall from the centre, about 10.67
 * units.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "content/transition_content.h"
#include "game/game_context.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "ui/menus_manager.h"
#include "ui/transition_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Default camera (half-height 5) on a 1280 x 720 screen: viewport x 1.1 is this far right of centre.
constexpr float kRestX = 5.0f * 1280.0f / 720.0f * 1.2f;

struct TransitionTest : ::testing::Test {
    // The camera component comes first, so that it is there when the cover takes its rest
    // positions. The content must be registered before Instantiate can find the template.
    TransitionTest() {
        camera.AddComponent<engine::Camera>();
        RegisterTransitionContent(engine.scene());
        cover = engine.scene().Instantiate(kTransitionCoverTemplate).GetComponent<TransitionManager>();
    }
    ~TransitionTest() override {
    }

    // One 60 Hz frame; the input lock is dropped first, as other components may do, so that
    // what is read afterwards is what the cover itself set.
    void Step() {
        game().menu.scaler = 1.0f;
        game().menu.disableTouch = false;
        engine.Frame(kFrame);
    }
    // Acts as the requester: the switch is done, let the cover open.
    void Resume() {
        // Clearing transitionCovering is the requester's part. It also keeps loops that wait for
        // the flag honest: in a second round they wait for the new cover instead of ending on the
        // old value.
        game().transition.resumeTransition = true;
        game().menu.transitionCovering = false;
    }
    float LeftX() const { return cover->leftWall->transform.Position().x; }
    float RightX() const { return cover->rightWall->transform.Position().x; }
    bool WallsShown() const { return cover->leftWall->ActiveSelf() && cover->rightWall->ActiveSelf(); }

    GameContext& game() { return Game(engine); }

    engine::Engine engine{7};
    // Initialised from the engine's scene, so it has to stay declared after the engine.
    engine::GameObject& camera = engine.scene().CreateObject("Camera");
    TransitionManager* cover = nullptr;
};

enum class Phase { Idle, Closing, Closed, Opening };

// The order of the checks matters: startTransition stays set through the whole run, closed and
// opening included, so it can tell closing from idle only once the other two are ruled out. The
// cover's moveIn would not do, as it is also true at rest.
Phase PhaseOf(const TransitionManager& cover, const TransitionFlags& flags) {
    if (cover.movePause) return Phase::Closed;
    if (cover.moveOut) return Phase::Opening;
    return flags.startTransition ? Phase::Closing : Phase::Idle;
}

// The left wall goes from -1 to -0.6, -0.2 and then 0 of kRestX: the third step is cut short,
// where a full one would overshoot to 0.2. Covering is reported one frame after the walls meet.
// Opening mirrors this with 0.4, 0.8 and 1, again clamped.
TEST_F(TransitionTest, TimelineLocksInputFromFirstClosingFrameUntilWallsAreBackAtRest) {
    struct Row {
        int frame;
        Phase phase;
        // Only the left wall is listed; the right one must mirror it, so its expected place is the
        // same number with the sign turned.
        float leftX;
        bool covering;
        bool locked;
        bool shown;
        bool highlight;
    };
    // Requested before frame 1, resumed before frame 8. Each wall moves 0.4 of its way per frame.
    const Row rows[] = {
        {1, Phase::Closing, -0.6f * kRestX, false, true, true, true},
        {2, Phase::Closing, -0.2f * kRestX, false, true, true, true},
        {3, Phase::Closing, 0.0f, false, true, true, true},
        {4, Phase::Closed, 0.0f, true, true, true, true},
        {5, Phase::Closed, 0.0f, true, true, true, true},
        {7, Phase::Closed, 0.0f, true, true, true, true},
        {8, Phase::Opening, -0.4f * kRestX, false, true, true, false},
        {9, Phase::Opening, -0.8f * kRestX, false, true, true, false},
        {10, Phase::Opening, -kRestX, false, true, true, false},
        // At rest: one frame of delay, still locked.
        {11, Phase::Opening, -kRestX, false, true, true, false},
        {12, Phase::Idle, -kRestX, false, false, false, false},
        {13, Phase::Idle, -kRestX, false, false, false, false},
    };
    Step();  // frame 0: the cover takes its rest positions
    EXPECT_FALSE(WallsShown());
    EXPECT_NEAR(LeftX(), -kRestX, 1e-4f);
    EXPECT_NEAR(RightX(), kRestX, 1e-4f);
    // 0.4 of 10.67 is about 4.27 units a frame, the step that all positions in the table build on.
    EXPECT_NEAR(cover->actualSpeed, 0.4f * kRestX, 1e-4f);

    game().transition.startTransition = true;
    int frame = 0;
    for (const Row& row : rows) {
        while (frame < row.frame) {
            // The count goes up before the frame runs, so the resume is set just ahead of frame 8
            // and acts in it. Frame 6 has no row but is still stepped through.
            if (++frame == 8) Resume();
            Step();
        }
        SCOPED_TRACE(::testing::Message() << "frame " << row.frame);
        EXPECT_EQ(PhaseOf(*cover, game().transition), row.phase);
        EXPECT_NEAR(LeftX(), row.leftX, 1e-4f);
        EXPECT_NEAR(RightX(), -row.leftX, 1e-4f);
        EXPECT_EQ(game().menu.transitionCovering, row.covering);
        // Step cleared this flag before the frame, so true means the cover locked input again in
        // this very frame, not that an old lock was left standing.
        EXPECT_EQ(game().menu.disableTouch, row.locked);
        EXPECT_EQ(game().transition.transitionActive, row.locked);
        EXPECT_EQ(WallsShown(), row.shown);
        EXPECT_EQ(game().transition.buttonHighlight, row.highlight);
    }
    // The cover uses up the resume flag and resets its timer; a leftover of either would carry
    // over into the next transition.
    EXPECT_FALSE(game().transition.resumeTransition);
    EXPECT_EQ(game().transition.transitionExitDelayTimer, 0.0f);
}

TEST_F(TransitionTest, EmittersStopWhenTheWallsMeet) {
    game().transition.startTransition = true;
    Step();
    EXPECT_TRUE(cover->leftParticle->IsPlaying());
    EXPECT_TRUE(cover->rightParticle->IsPlaying());
    while (!game().menu.transitionCovering) Step();
    EXPECT_FALSE(cover->leftParticle->IsPlaying());
    EXPECT_FALSE(cover->rightParticle->IsPlaying());
}

// The background must wait for the walls to hide the screen, or it would be seen popping in. It
// outlasts the opening, while the request flag for it is cleared.
TEST_F(TransitionTest, ExitBackgroundAppearsAsTheWallsMeetAndStays) {
    game().transition.startTransition = true;
    game().transition.startTransitionExit = true;
    Step();
    EXPECT_FALSE(cover->exitBackground->ActiveSelf());
    while (!game().menu.transitionCovering) Step();
    EXPECT_TRUE(cover->exitBackground->ActiveSelf());
    Resume();
    while (game().transition.startTransition) Step();
    EXPECT_TRUE(cover->exitBackground->ActiveSelf());
    EXPECT_FALSE(game().transition.startTransitionExit);
}

TEST_F(TransitionTest, WallsOpenToWhereTheCameraIsNow) {
    game().transition.startTransition = true;
    while (!game().menu.transitionCovering) Step();
    // Moved while the walls are closed, so rest positions kept from the start would be wrong. With
    // the camera at x = 3 the walls must end at about -7.67 and 13.67.
    camera.transform.SetPosition({3.0f, -40.0f, -10.0f});
    Resume();
    while (game().transition.startTransition) Step();
    EXPECT_NEAR(LeftX(), 3.0f - kRestX, 1e-4f);
    EXPECT_NEAR(RightX(), 3.0f + kRestX, 1e-4f);
}

TEST_F(TransitionTest, SecondRequestWhileRunningChangesNothing) {
    game().transition.startTransition = true;
    while (!game().menu.transitionCovering) Step();
    // Already true at this point, so setting it again must neither restart the closing nor be
    // remembered for later.
    game().transition.startTransition = true;
    Step();
    EXPECT_TRUE(cover->movePause);
    Resume();
    while (game().transition.startTransition) Step();
    // One frame more than the run needs: a queued second request would start closing here and show
    // the walls.
    Step();
    EXPECT_TRUE(cover->moveIn);
    EXPECT_FALSE(WallsShown());
}

// Checks a random choice by its counts over 300 covers: the first indicator must come up in more
// than 90 percent of them, and each of the others at least once. The very first cover must show
// the first one.
TEST_F(TransitionTest, OneIndicatorPerCoverMostlyTheFirst) {
    std::array<int, 3> shownUnder{};
    for (int round = 0; round < 300; ++round) {
        game().transition.startTransition = true;
        while (!game().menu.transitionCovering) Step();
        int shownIndex = -1;
        // Four frames under the same cover, to catch an indicator that is drawn anew each frame
        // instead of once per cover.
        for (int hold = 0; hold < 4; ++hold) {
            Step();
            int shownCount = 0;
            for (size_t i = 0; i < cover->loadingIndicators.size(); ++i) {
                if (!cover->loadingIndicators[i]->ActiveSelf()) continue;
                ++shownCount;
                if (shownIndex < 0) shownIndex = static_cast<int>(i);
                ASSERT_EQ(shownIndex, static_cast<int>(i)) << "the indicator changed under cover " << round;
            }
            // Exactly one shown also means that shownIndex was set, so it can be used as an index
            // after the loop.
            ASSERT_EQ(shownCount, 1);
        }
        if (round == 0) {
            EXPECT_EQ(shownIndex, 0);
        }
        ++shownUnder[shownIndex];
        Resume();
        while (game().transition.startTransition) Step();
        for (const auto& indicator : cover->loadingIndicators) EXPECT_FALSE(indicator->ActiveSelf());
    }
    EXPECT_GT(shownUnder[0], 270);
    EXPECT_GT(shownUnder[1], 0);
    EXPECT_GT(shownUnder[2], 0);
}

// A cover without walls, emitters, indicators or camera still runs its whole timeline.
TEST(BareTransitionTest, RunsWithoutSceneReferences) {
    engine::Engine engine;
    engine.scene().CreateObject("Cover").AddComponent<TransitionManager>();
    Game(engine).transition.startTransition = true;
    // Without walls there is no way to travel, so one frame is enough to be covering, where the
    // full cover needs four.
    engine.Frame(kFrame);
    EXPECT_TRUE(Game(engine).menu.transitionCovering);
    Game(engine).transition.resumeTransition = true;
    Game(engine).menu.transitionCovering = false;
    engine.Frame(kFrame);
    EXPECT_TRUE(Game(engine).menu.disableTouch);
    engine.Frame(kFrame);
    EXPECT_FALSE(Game(engine).transition.startTransition);
    // These frames run without Step, so nothing but the cover itself can have released the lock.
    EXPECT_FALSE(Game(engine).menu.disableTouch);
}

}  // namespace
