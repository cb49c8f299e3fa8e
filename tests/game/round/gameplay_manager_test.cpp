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
        for (int number = 0; number < kCharacterCount; ++number) round.player.push_back(CharacterTemplateName(number));
        round.levelPiecesParent = track.Handle();
        round.startingPiece = TestLevels().content.startingPiece;
        round.menuButtons = menuButtons.Handle();
        menuButtons.SetActive(false);
        MenusManager::playingSurvival = true;
    }

    // The menus' start action and a closed cover.
    void StartCoveredRound() {
        GameplayManager::restartRound = true;
        MenusManager::transitionCovering = true;
        Frame();
        MenusManager::transitionCovering = false;
    }
    engine::GameObject* RoundPlayer() const { return round.playerCurrent.Get(); }
    int PlayerCount() { return static_cast<int>(engine.scene().FindObjectsWithTag("Player").size()); }

    GameplayManager& round = engine.scene().CreateObject("GameplayManager").AddComponent<GameplayManager>();
    engine::GameObject& menuButtons = engine.scene().CreateObject("MenuButtons");
};

TEST_F(GameplayManagerTest, RestartRequestWaitsForTheCoverAndIsServedOnce) {
    GameplayManager::restartRound = true;
    Frames(3);
    EXPECT_TRUE(GameplayManager::restartRound);
    EXPECT_FALSE(GameplayManager::gameOn);
    EXPECT_EQ(PlayerCount(), 0);

    MenusManager::transitionCovering = true;
    Frame();
    EXPECT_FALSE(GameplayManager::restartRound);
    EXPECT_TRUE(GameplayManager::gameOn);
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
    EXPECT_EQ(GameplayManager::currentLevelPlacement, 8.0f);
    Frames(5);  // only the starting piece exists so far
    EXPECT_EQ(track.Children().size(), 1u);
}

TEST_F(GameplayManagerTest, RoundStatesFollowTheRound) {
    struct State {
        bool gameOn;
        bool playerStarted;
        bool waitATick;
        bool buttonsShown;
    };
    auto expect = [&](const char* name, State want) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GameplayManager::gameOn, want.gameOn);
        EXPECT_EQ(GameplayManager::playerStarted, want.playerStarted);
        EXPECT_EQ(GameplayManager::waitATick, want.waitATick);
        EXPECT_EQ(menuButtons.ActiveSelf(), want.buttonsShown);
    };
    expect("no round", {false, false, false, false});
    StartCoveredRound();
    expect("ready", {true, false, false, false});
    EXPECT_TRUE(CameraFollow::startFollowingPlayer);
    EXPECT_TRUE(CameraFollow::resetCamera);
    EXPECT_TRUE(Tutorial::restart_tutorials);

    RoundPlayer()->transform.localPosition.y = -2.5f;
    Frame();
    expect("rising: the clock starts in the next frame", {true, true, false, false});
    EXPECT_EQ(GameplayManager::currentRoundTime, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(GameplayManager::currentRoundTime, kFrame);

    GameplayManager::EndRound();
    expect("ending", {false, true, true, false});
    EXPECT_TRUE(CameraFollow::stopFollowingPlayer);
    Seconds(1.3f);
    expect("end screen", {false, true, false, true});
}

TEST_F(GameplayManagerTest, EndPauseLocksInputFor1_25Seconds) {
    for (auto end : {&GameplayManager::EndRound, &GameplayManager::RestartRound}) {
        StartCoveredRound();
        ControlsManager::control_Confirm = true;
        end();
        EXPECT_TRUE(MenusManager::disableTouch);
        EXPECT_FALSE(ControlsManager::control_Confirm);
        Frames(74);  // 1.233 s
        EXPECT_TRUE(MenusManager::disableTouch);
        EXPECT_FALSE(menuButtons.ActiveSelf());
        Frames(2);  // 1.267 s
        EXPECT_FALSE(MenusManager::disableTouch);
        EXPECT_TRUE(menuButtons.ActiveSelf());
        engine.scene().Destroy(*RoundPlayer());
    }
}

TEST_F(GameplayManagerTest, ScoreFollowsAFallingPlayerAndKeepsItBelowTheStart) {
    StartCoveredRound();
    struct Step {
        float heightAboveStart;
        float score;
    };
    for (const Step step : {Step{10.0f, 2.5f}, Step{6.0f, 1.5f}, Step{-1.0f, 1.5f}, Step{0.0f, 1.5f}}) {
        RoundPlayer()->transform.localPosition.y = -3.0f + step.heightAboveStart;
        Frame();
        EXPECT_FLOAT_EQ(GameplayManager::currentRoundScore, step.score) << "at " << step.heightAboveStart;
    }
}

TEST_F(GameplayManagerTest, ChallengeScoreIsNotADistance) {
    MenusManager::playingSurvival = false;
    MenusManager::playingChallenge = true;
    StartCoveredRound();
    RoundPlayer()->transform.localPosition.y = 5.0f;
    Frame();
    EXPECT_EQ(GameplayManager::currentRoundScore, 0.0f);
    EXPECT_TRUE(GameplayManager::playerStarted);
}

TEST_F(GameplayManagerTest, ChallengeNIsPlayedWithCharacterN) {
    MenusManager::playingSurvival = false;
    MenusManager::playingChallenge = true;
    SaveManager::currentPlayer = 2;
    SaveManager::currentChallenge = 7;
    StartCoveredRound();
    EXPECT_EQ(RoundPlayer()->GetComponent<Player>()->currentPlayerSkin, 7);
    EXPECT_NE(RoundPlayer()->FindChild("Bands"), nullptr);  // character 7's rainbow
}

TEST_F(GameplayManagerTest, AnUnknownCharacterIsNamedAndCharacterZeroPlays) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Error) errors.push_back(line);
    });
    SaveManager::currentPlayer = 19;
    StartCoveredRound();
    engine::Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("19"), std::string::npos);
    EXPECT_NE(RoundPlayer(), nullptr);
    EXPECT_TRUE(GameplayManager::gameOn);
}

TEST_F(GameplayManagerTest, ResetClearsTheRoundAndTheTrack) {
    StartCoveredRound();
    const engine::ObjectHandle oldPiece = track.Children().at(0)->Handle();
    GameplayManager::currentRoundScore = 3;
    GameplayManager::currentRoundTime = 4;
    GameplayManager::currentRoundFwumps = 5;
    GameplayManager::wonRound = true;
    GameplayManager::powerupPresent = true;
    GameplayManager::powerUp_Stop_active = true;
    GameplayManager::powerUp_TimeSpeed = 0.4f;
    GameplayManager::playerStarted = true;
    menuButtons.SetActive(true);
    round.ResetRound();
    Frame();
    EXPECT_FALSE(oldPiece);
    EXPECT_EQ(track.Children().size(), 1u);  // a round is on: the starting piece is back
    EXPECT_EQ(GameplayManager::currentRoundScore, 0.0f);
    EXPECT_EQ(GameplayManager::currentRoundTime, 0.0f);
    EXPECT_EQ(GameplayManager::currentRoundFwumps, 0);
    EXPECT_FALSE(GameplayManager::wonRound);
    EXPECT_FALSE(GameplayManager::powerupPresent);
    EXPECT_FALSE(GameplayManager::powerUp_Stop_active);
    EXPECT_EQ(GameplayManager::powerUp_TimeSpeed, 1.0f);
    EXPECT_FALSE(GameplayManager::playerStarted);
    EXPECT_EQ(GameplayManager::currentLevelPlacement, 8.0f);
    EXPECT_EQ(GameplayManager::waitATickTimer, 1.25f);
    EXPECT_FALSE(menuButtons.ActiveSelf());
}

TEST_F(GameplayManagerTest, ExitRequestResetsTheRound0_35sLater) {
    StartCoveredRound();
    engine.scene().Destroy(*RoundPlayer());
    GameplayManager::EndRound();
    GameplayManager::currentRoundFwumps = 4;
    GameplayManager::exitingToMenu = true;
    Frames(20);  // 0.33 s
    EXPECT_FALSE(GameplayManager::exitingToMenu);
    EXPECT_EQ(GameplayManager::currentRoundFwumps, 4);
    EXPECT_FALSE(track.Children().empty());
    Frames(2);
    EXPECT_EQ(GameplayManager::currentRoundFwumps, 0);
    Frame();
    EXPECT_TRUE(track.Children().empty());
}

TEST_F(GameplayManagerTest, EveryPowerUpIsForcedOffWithoutARound) {
    GameplayManager::powerUp_Time_active = true;
    GameplayManager::powerUp_Weight_active = true;
    GameplayManager::powerUp_Power_active = true;
    GameplayManager::powerUp_Stop_active = true;
    GameplayManager::powerUp_Long_active = true;
    GameplayManager::powerUp_TimeSpeed = 0.4f;
    GameplayManager::powerUp_Weight = 0;
    Frame();
    EXPECT_FALSE(GameplayManager::powerUp_Time_active || GameplayManager::powerUp_Weight_active ||
                 GameplayManager::powerUp_Power_active || GameplayManager::powerUp_Stop_active ||
                 GameplayManager::powerUp_Long_active);
    EXPECT_EQ(GameplayManager::powerUp_TimeSpeed, 1.0f);
    EXPECT_EQ(GameplayManager::powerUp_Weight, 1.0f);
}

TEST_F(GameplayManagerTest, TheRoundStateIsInTheDump) {
    StartCoveredRound();
    const nlohmann::json record = engine::StateRecords::DumpAll().at("GameplayManager");
    EXPECT_EQ(record.at("gameOn"), true);
    EXPECT_EQ(record.at("playerStarted"), false);
    EXPECT_EQ(record.at("difficultyGate05"), 40);
    EXPECT_EQ(record.size(), 26u);
}

}  // namespace
