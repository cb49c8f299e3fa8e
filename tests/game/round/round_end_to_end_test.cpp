#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "game/game_context.h"
#include "content/game_scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/storage/temp_folder.h"
#include "platform/headless/headless_device_services.h"
#include "round_fixture.h"
#include "ui/round_start_request.h"

namespace {

// The whole game scene, entered the way --start enters it.
class RoundEndToEndTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    RoundEndToEndTest() {
        game().saveManager.SetDataFolder(folder.Path());
        engine.SetDeviceServices(&device);
        engine.input().SetScreenSize(1080, 1920);
        BuildGameScene(engine, TestLevels());
        engine.Frame(kFrame);
    }

    // Runs frames until `done` holds, at most `limit` of them.
    template <class Done>
    bool RunUntil(Done done, int limit) {
        for (int frame = 0; frame < limit && !done(); ++frame) engine.Frame(kFrame);
        return done();
    }
    Player* RoundPlayer() {
        engine::GameObject* object = engine.scene().FindWithTag("Player");
        return object ? object->GetComponent<Player>() : nullptr;
    }
    // Waits until the character may fwump, then fwumps at a full meter with the aim turned by `aim`.
    void FwumpWhenReady(float aim) {
        ASSERT_TRUE(RunUntil([&] { return game().round.gameOn; }, 300));
        ASSERT_TRUE(RunUntil([&] { return !RoundPlayer()->playerGrowing && !game().menu.disableTouch; }, 400));
        Fwump(aim);
    }
    void Fwump(float aim) {
        Player& player = *RoundPlayer();
        player.playerBoostCurrent = 1.0f;
        player.boostGoingUp = false;
        player.playerRotation = aim;
        game().controls.control_Confirm = true;
    }

    engine::test::TempFolder folder;
    engine::HeadlessDeviceServices device;
    GameContext& game() { return Game(engine); }
    engine::Engine engine{7};
};

// Grown in and resting on the starting piece's ledge, just below its start: no tap, no start.
TEST_F(RoundEndToEndTest, WithoutATapTheRoundWaitsForItsFirstRise) {
    RequestRoundFromCommandLine(game(), RoundMode::Survival);
    RunUntil([] { return false; }, 300);
    EXPECT_TRUE(game().round.gameOn);
    EXPECT_FALSE(game().round.playerStarted);
    ASSERT_NE(RoundPlayer(), nullptr);
    EXPECT_FALSE(RoundPlayer()->playerGrowing);
    EXPECT_NEAR(RoundPlayer()->gameObject().transform.Position().y, -3.0f, 0.1f);
}

TEST_F(RoundEndToEndTest, WinningChallengeThreeUnlocksCharacterThree) {
    RequestRoundFromCommandLine(game(), RoundMode::Challenge, 3);
    ASSERT_TRUE(RunUntil([&] { return game().round.gameOn; }, 300));
    EXPECT_EQ(RoundPlayer()->currentPlayerSkin, 3);
    // The track's own finish piece, its line a little above the start.
    engine.scene().Instantiate(TestLevels().content.finishPiece, glm::vec3(0.0f, 1.3f, 0.0f));

    FwumpWhenReady(0.0f);
    ASSERT_TRUE(RunUntil([&] { return !game().round.gameOn; }, 120));
    EXPECT_EQ(game().save.player_03, 1);
    EXPECT_EQ(game().save.extraPlayersUnlocked, 1);
    EXPECT_EQ(game().save.player_02 + game().save.player_04, 0);
    EXPECT_TRUE(game().round.waitATick);

    // Quitting on the end-of-round screen keeps what the round earned.
    app::GameSetup::Finish(engine);
    engine::Engine relaunched;
    GameContext& next = Game(relaunched);
    next.saveManager.SetDataFolder(folder.Path());
    next.saveManager.LoadData();
    EXPECT_EQ(next.save.player_03, 1);
    EXPECT_EQ(next.save.extraPlayersUnlocked, 1);
}

// The end-of-round buttons come up while the unlock notice still runs; its lock must hold
// every frame until it is taken down, or a confirm in the gap fires Retry.
TEST_F(RoundEndToEndTest, TheUnlockNoticeKeepsInputLockedUntilItIsDown) {
    RequestRoundFromCommandLine(game(), RoundMode::Challenge, 3);
    ASSERT_TRUE(RunUntil([&] { return game().round.gameOn; }, 300));
    engine.scene().Instantiate(TestLevels().content.finishPiece, glm::vec3(0.0f, 1.3f, 0.0f));
    FwumpWhenReady(0.0f);
    ASSERT_TRUE(RunUntil([&] { return game().notice.playerUnlockParticle; }, 120));

    int lockedFrames = 0;
    while (game().notice.playerUnlockParticle || engine.scene().FindComponent<NewUnlock>()->fade) {
        engine.Frame(kFrame);
        ASSERT_TRUE(game().menu.disableTouch) << "input opened " << lockedFrames << " frames into the notice";
        ASSERT_LT(++lockedFrames, 600);
    }
    EXPECT_GT(lockedFrames, 120) << "the notice ran past the end-of-round buttons";
    EXPECT_TRUE(RunUntil([&] { return !game().menu.disableTouch; }, 2)) << "input opens once the notice is down";
}

// The starting piece's padded sides only stop a wild first tap; the walls of the climb above kill.
TEST_F(RoundEndToEndTest, ASurvivalRoundEndsAtAWallAboveThePaddedStart) {
    RequestRoundFromCommandLine(game(), RoundMode::Survival);
    FwumpWhenReady(50.0f);
    ASSERT_FALSE(RunUntil([&] { return !game().round.gameOn; }, 60)) << "the padded side killed";
    Fwump(-50.0f);  // upright again, and up into the first climb
    ASSERT_FALSE(RunUntil([&] { return !game().round.gameOn; }, 30));
    ASSERT_GT(RoundPlayer()->transform().Position().y, 4.0f) << "still on the starting piece";
    Fwump(50.0f);
    ASSERT_TRUE(RunUntil([&] { return !game().round.gameOn; }, 120));
    EXPECT_EQ(RoundPlayer(), nullptr);
    EXPECT_EQ(game().round.currentRoundFwumps, 3);
    EXPECT_EQ(game().save.extraPlayersUnlocked, 0);
    EXPECT_TRUE(RunUntil([&] { return !game().menu.disableTouch; }, 90));
}

}  // namespace
