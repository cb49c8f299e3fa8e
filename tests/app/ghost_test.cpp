/*
 * Plays rounds in a LiveGame from a fixed seed and script and checks the ghost after each step.
 * The first test keeps the player's position by round and frame, works out which round the ghost
 * should be repeating, and compares the two at the same frame number. The second checks that the
 * ghost has no collider or rigid body and stays hidden in a round begun with its setting at 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "content/test_levels.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/storage/temp_folder.h"
#include "live_game.h"
#include "ui/menus_manager.h"

// The ghost of the best round climbs the path that round took, at the time it took it, and
// touches nothing on the way.

namespace {

using engine::test::TempFolder;

// Round 1 climbs; Retry (Space on the end screen) starts round 2, in which the player waits.
constexpr const char* kScript =
    "4.3 key space\n5.6 key space\n6.9 key space\n8.2 key space\n9.5 key space\n10.8 key space\n12.1 key space\n"
    "13.4 key space\n14.7 key space\n16 key space\n17.3 key space\n18.6 key space\n";

class GhostTest : public testing::Test {
protected:

    engine::GameObject& GhostObject(LiveGame& live) { return *live.engine.scene().Find("Ghost"); }
    // Judged by the direct children, not by the ghost object itself: one active child is enough.
    static bool Shown(const engine::GameObject& ghost) {
        for (const engine::GameObject* look : ghost.Children()) {
            if (look->ActiveSelf()) return true;
        }
        return false;
    }

    TempFolder folder;
    // Initialised from folder, so it has to be declared after it.
    app::AppOptions options = LiveGame::StartingAt({RoundMode::Survival, 0, false}, folder.Path());
};

TEST_F(GhostTest, TheBestRoundsGhostFollowsItsRecordedPath) {
    LiveGame live(TestLevels(), options, kScript, 24);
    // Each round's character by the frame of its round, and how each ended round ended.
    std::vector<std::map<int, glm::vec3>> paths;
    std::vector<RoundOutcome> outcomes;
    // Index into paths and outcomes of the round the ghost repeats, or -1 for none.
    int ghostOf = -1;
    int frameOfRound = 0;
    int ghostFrames = 0;
    for (int frame = 0; frame < 60 * 60 && live.game().save.roundsPlayed < 3; ++frame) {
        live.Step(LiveGame::Steady(frame));
        const RoundRecorder& recorder = *live.game().roundRecorder;
        if (recorder.RoundsBegun() != static_cast<int>(paths.size())) {
            paths.emplace_back();
            frameOfRound = 0;
            const Recording* best = live.game().recordings.Best(recorder.CurrentRound()->header);
            // The best recording is matched to a round by its outcome: if it equals outcomes[0],
            // ghostOf is 0 and the ghost must follow paths[0]. When the first round begins,
            // outcomes is still empty, which gives -1.
            const auto source = best ? std::ranges::find(outcomes, best->outcome) : outcomes.end();
            ghostOf = source == outcomes.end() ? -1 : static_cast<int>(source - outcomes.begin());
        }
        if (live.ended.size() > outcomes.size()) outcomes.push_back(live.ended.back().recording.outcome);
        ++frameOfRound;
        if (const engine::GameObject* player = live.engine.scene().FindWithTag("Player")) {
            paths.back()[frameOfRound] = player->transform.Position();
        }
        const engine::GameObject& ghost = GhostObject(live);
        if (!Shown(ghost)) continue;
        ++ghostFrames;
        ASSERT_GE(ghostOf, 0) << "a ghost without a best round";
        // Checked first because operator[] would add a new entry for a frame in which that round
        // had no player.
        ASSERT_TRUE(paths[ghostOf].contains(frameOfRound)) << "frame " << frameOfRound;
        EXPECT_EQ(ghost.transform.Position(), paths[ghostOf][frameOfRound]) << "frame " << frameOfRound;
    }
    // Hidden frames are skipped above, so without this a ghost that never showed would pass.
    EXPECT_GT(ghostFrames, 200) << "the ghost climbed for a while";
}

TEST_F(GhostTest, HasNoBodyAndStaysAwayWhenTurnedOff) {
    LiveGame live(TestLevels(), options, kScript, 24);
    live.Run(40 * 60);
    engine::GameObject& ghost = GhostObject(live);
    std::vector<engine::Collider2D*> colliders;
    ghost.GetComponentsInChildren(colliders, true);
    EXPECT_TRUE(colliders.empty());
    EXPECT_EQ(ghost.GetComponentInChildren<engine::Rigidbody2D>(true), nullptr);

    // Set before Retry, so the next round begins with the ghost off.
    live.game().save.ghost = 0;
    live.game().menusManager->Retry();
    for (int frame = 0; frame < 15 * 60; ++frame) {
        live.Step(LiveGame::Steady(frame));
        ASSERT_FALSE(Shown(ghost)) << frame;
    }
}

}  // namespace
