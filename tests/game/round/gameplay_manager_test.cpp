/*
 * Drives the round manager through whole rounds: a restart request under a closed cover, the
 * climb, the end pause and the reset. The tests set flags and values in the shared game state, run
 * frames, and read the same state back along with the track's children and the menu buttons. Most
 * of them begin with StartCoveredRound, since the manager acts on a request only while the cover
 * is closed. Destroyed objects leave the track a frame later, so checks on them come after a
 * further frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/test_levels.h"
#include "engine/core/log.h"
#include "engine/core/state_records.h"
#include "round_fixture.h"

namespace {

class GameplayManagerTest : public RoundFixture {
protected:
    GameplayManagerTest() {
        // Names are added in number order, so a character's number is also its index in this list.
        for (int number = 0; number < kCharacterCount; ++number) round.player.push_back(CharacterTemplateName(number));
        round.levelPiecesParent = track.Handle();
        round.startingPiece = TestLevels().content.startingPiece;
        round.menuButtons = menuButtons.Handle();
        menuButtons.SetActive(false);
        // Survival is the default for these tests; the challenge tests switch it off before
        // starting their round.
        game().menu.playingSurvival = true;
    }

    // The menus' start action and a closed cover.
    void StartCoveredRound() {
        game().round.restartRound = true;
        game().menu.transitionCovering = true;
        Frame();
        game().menu.transitionCovering = false;
    }
    engine::GameObject* RoundPlayer() const { return round.playerCurrent.Get(); }
    int PlayerCount() { return static_cast<int>(engine.scene().FindObjectsWithTag("Player").size()); }

    GameplayManager& round = engine.scene().CreateObject("GameplayManager").AddComponent<GameplayManager>();
    engine::GameObject& menuButtons = engine.scene().CreateObject("MenuButtons");
};

TEST_F(GameplayManagerTest, RestartRequestWaitsForTheCoverAndIsServedOnce) {
    game().round.restartRound = true;
    Frames(3);
    // Without a cover the request stays pending and is not dropped, so a menu may set it before
    // its transition has closed.
    EXPECT_TRUE(game().round.restartRound);
    EXPECT_FALSE(game().round.gameOn);
    EXPECT_EQ(PlayerCount(), 0);

    game().menu.transitionCovering = true;
    Frame();
    EXPECT_FALSE(game().round.restartRound);
    EXPECT_TRUE(game().round.gameOn);
    Frames(3);  // still covered: no second round
    EXPECT_EQ(PlayerCount(), 1);
}

TEST_F(GameplayManagerTest, RoundStartsWithThePlayerAtItsStartAndTheStartingPiece) {
    StartCoveredRound();
    ASSERT_NE(RoundPlayer(), nullptr);
    EXPECT_EQ(RoundPlayer()->transform.Position(), glm::vec3(0.0f, -3.0f, 0.0f));
    EXPECT_TRUE(RoundPlayer()->CompareTag("Player"));
    ASSERT_EQ(track.Children().size(), 1u);
    EXPECT_EQ(track.Children()[0]->name, TestLevels().content.startingPiece);
    EXPECT_EQ(track.Children()[0]->transform.Position(), glm::vec3(0.0f));
    EXPECT_EQ(game().round.currentLevelPlacement, 8.0f);
    Frames(5);  // only the starting piece exists so far
    EXPECT_EQ(track.Children().size(), 1u);
}

TEST_F(GameplayManagerTest, RoundStatesFollowTheRound) {
    // The fields follow the order of the initialisers below: round on, player started, pausing
    // after the end, buttons visible.
    struct State {
        bool gameOn;
        bool playerStarted;
        bool waitATick;
        bool buttonsShown;
    };
    auto expect = [&](const char* name, State want) {
        SCOPED_TRACE(name);
        EXPECT_EQ(game().round.gameOn, want.gameOn);
        EXPECT_EQ(game().round.playerStarted, want.playerStarted);
        EXPECT_EQ(game().round.waitATick, want.waitATick);
        EXPECT_EQ(menuButtons.ActiveSelf(), want.buttonsShown);
    };
    expect("no round", {false, false, false, false});
    StartCoveredRound();
    expect("ready", {true, false, false, false});
    EXPECT_TRUE(game().camera.startFollowingPlayer);
    EXPECT_TRUE(game().camera.resetCamera);
    EXPECT_TRUE(game().tutorial.restart_tutorials);

    // The player starts at -3, so -2.5 is above the start and counts as having set off.
    RoundPlayer()->transform.localPosition.y = -2.5f;
    Frame();
    expect("rising: the clock starts in the next frame", {true, true, false, false});
    EXPECT_EQ(game().round.currentRoundTime, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(game().round.currentRoundTime, kFrame);

    GameplayManager::EndRound(game());
    // The player still counts as started after the end and on the end screen; a reset is what
    // clears that flag.
    expect("ending", {false, true, true, false});
    EXPECT_TRUE(game().camera.stopFollowingPlayer);
    Seconds(1.3f);
    expect("end screen", {false, true, false, true});
}

TEST_F(GameplayManagerTest, EndPauseLocksInputFor1_25Seconds) {
    // Ending and restarting must hold the same pause, so both run through the same checks.
    for (auto end : {&GameplayManager::EndRound, &GameplayManager::RestartRound}) {
        StartCoveredRound();
        // A tap still pending when the round ends must be dropped, or it would carry over to
        // whatever reads the flag next.
        game().controls.control_Confirm = true;
        end(game());
        EXPECT_TRUE(game().menu.disableTouch);
        EXPECT_FALSE(game().controls.control_Confirm);
        // 74 and 76 frames at 60 a second lie on either side of 1.25 seconds, which leaves a frame
        // of tolerance for rounding.
        Frames(74);  // 1.233 s
        EXPECT_TRUE(game().menu.disableTouch);
        EXPECT_FALSE(menuButtons.ActiveSelf());
        Frames(2);  // 1.267 s
        EXPECT_FALSE(game().menu.disableTouch);
        EXPECT_TRUE(menuButtons.ActiveSelf());
        // Clears away this round's player before the second pass starts its own.
        engine.scene().Destroy(*RoundPlayer());
    }
}

TEST_F(GameplayManagerTest, ScoreFollowsAFallingPlayerAndKeepsItBelowTheStart) {
    StartCoveredRound();
    struct Step {
        float heightAboveStart;
        float score;
    };
    // Four units of height make one point: 10 / 4 = 2.5, then 6 / 4 = 1.5 as the player falls.
    // Below or exactly at the start the score is left alone, so the last two steps keep the 1.5 of
    // the second and depend on this order.
    for (const Step step : {Step{10.0f, 2.5f}, Step{6.0f, 1.5f}, Step{-1.0f, 1.5f}, Step{0.0f, 1.5f}}) {
        RoundPlayer()->transform.localPosition.y = -3.0f + step.heightAboveStart;
        Frame();
        EXPECT_FLOAT_EQ(game().round.currentRoundScore, step.score) << "at " << step.heightAboveStart;
    }
}

TEST_F(GameplayManagerTest, ChallengeScoreIsNotADistance) {
    game().menu.playingSurvival = false;
    game().menu.playingChallenge = true;
    StartCoveredRound();
    // That is 8 units above the start, which would score 2 in survival. Here the score stays 0,
    // yet the player still counts as started.
    RoundPlayer()->transform.localPosition.y = 5.0f;
    Frame();
    EXPECT_EQ(game().round.currentRoundScore, 0.0f);
    EXPECT_TRUE(game().round.playerStarted);
}

TEST_F(GameplayManagerTest, ChallengeNIsPlayedWithCharacterN) {
    game().menu.playingSurvival = false;
    game().menu.playingChallenge = true;
    // The saved character differs from the challenge number, so the test can tell which of the two
    // was used.
    game().save.currentPlayer = 2;
    game().save.currentChallenge = 7;
    StartCoveredRound();
    EXPECT_EQ(RoundPlayer()->GetComponent<Player>()->currentPlayerSkin, 7);
    EXPECT_NE(RoundPlayer()->FindChild("Bands"), nullptr);  // character 7's rainbow
}

TEST_F(GameplayManagerTest, AnUnknownCharacterIsNamedAndCharacterZeroPlays) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Error) errors.push_back(line);
    });
    game().save.currentPlayer = 19;
    StartCoveredRound();
    // The sink refers to a local vector, so it is taken off before the assertions, which may leave
    // the test early.
    engine::Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("19"), std::string::npos);
    EXPECT_NE(RoundPlayer(), nullptr);
    EXPECT_TRUE(game().round.gameOn);
}

TEST_F(GameplayManagerTest, ResetClearsTheRoundAndTheTrack) {
    StartCoveredRound();
    // A handle, because the piece is destroyed during the test and the handle then reads as false.
    const engine::ObjectHandle oldPiece = track.Children().at(0)->Handle();
    // Everything from here to the reset is set away from its starting value, so a field the reset
    // misses is noticed.
    game().round.currentRoundScore = 3;
    game().round.currentRoundTime = 4;
    game().round.currentRoundFwumps = 5;
    game().round.wonRound = true;
    game().round.powerupPresent = true;
    game().round.powerUp_Stop_active = true;
    game().round.powerUp_TimeSpeed = 0.4f;
    game().round.playerStarted = true;
    menuButtons.SetActive(true);
    round.ResetRound();
    Frame();
    EXPECT_FALSE(oldPiece);
    EXPECT_EQ(track.Children().size(), 1u);  // a round is on: the starting piece is back
    EXPECT_EQ(game().round.currentRoundScore, 0.0f);
    EXPECT_EQ(game().round.currentRoundTime, 0.0f);
    EXPECT_EQ(game().round.currentRoundFwumps, 0);
    EXPECT_FALSE(game().round.wonRound);
    EXPECT_FALSE(game().round.powerupPresent);
    EXPECT_FALSE(game().round.powerUp_Stop_active);
    EXPECT_EQ(game().round.powerUp_TimeSpeed, 1.0f);
    EXPECT_FALSE(game().round.playerStarted);
    EXPECT_EQ(game().round.currentLevelPlacement, 8.0f);
    EXPECT_EQ(game().round.waitATickTimer, 1.25f);
    EXPECT_FALSE(menuButtons.ActiveSelf());
}

TEST_F(GameplayManagerTest, ExitRequestResetsTheRound0_35sLater) {
    StartCoveredRound();
    engine.scene().Destroy(*RoundPlayer());
    GameplayManager::EndRound(game());
    // A marker value: it stays 4 until the reset runs, which shows when that happens.
    game().round.currentRoundFwumps = 4;
    game().round.exitingToMenu = true;
    Frames(20);  // 0.33 s
    // The request is taken at once, while the reset itself waits 0.35 seconds, about 21 frames. So
    // nothing has changed after 20 frames and the count is cleared after 22.
    EXPECT_FALSE(game().round.exitingToMenu);
    EXPECT_EQ(game().round.currentRoundFwumps, 4);
    EXPECT_FALSE(track.Children().empty());
    Frames(2);
    EXPECT_EQ(game().round.currentRoundFwumps, 0);
    Frame();
    // The round is over, so the reset puts no starting piece back, unlike a reset during play.
    EXPECT_TRUE(track.Children().empty());
}

TEST_F(GameplayManagerTest, EveryPowerUpIsForcedOffWithoutARound) {
    game().round.powerUp_Time_active = true;
    game().round.powerUp_Weight_active = true;
    game().round.powerUp_Power_active = true;
    game().round.powerUp_Stop_active = true;
    game().round.powerUp_Long_active = true;
    game().round.powerUp_TimeSpeed = 0.4f;
    game().round.powerUp_Weight = 0;
    // No round was started, so a single idle frame must switch off all five and bring both factors
    // back to 1.
    Frame();
    EXPECT_FALSE(game().round.powerUp_Time_active || game().round.powerUp_Weight_active ||
                 game().round.powerUp_Power_active || game().round.powerUp_Stop_active ||
                 game().round.powerUp_Long_active);
    EXPECT_EQ(game().round.powerUp_TimeSpeed, 1.0f);
    EXPECT_EQ(game().round.powerUp_Weight, 1.0f);
}

TEST_F(GameplayManagerTest, TheRoundStateIsInTheDump) {
    StartCoveredRound();
    const nlohmann::json record = engine.stateRecords().DumpAll().at("GameplayManager");
    EXPECT_EQ(record.at("gameOn"), true);
    EXPECT_EQ(record.at("playerStarted"), false);
    EXPECT_EQ(record.at("difficultyGate05"), 40);
    // The exact size makes a field added to or dropped from the record fail here, so this number
    // has to change along with it.
    EXPECT_EQ(record.size(), 26u);
}

}  // namespace
