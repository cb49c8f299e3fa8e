#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "content/game_scene.h"
#include "engine/core/random.h"
#include "game/game_context.h"
#include "engine/storage/temp_folder.h"
#include "platform/headless/headless_device_services.h"
#include "round_fixture.h"
#include "survival_bot.h"

namespace {

// The bot is judged on the climb alone: hazards would make its outcome a matter of luck.
const LevelData& BareTrack() {
    static const LevelData bare = WithoutHazards(TestLevels());
    return bare;
}

// A round of the whole game scene, on the bare track unless told, played by the bot: survival, or
// the challenge numbered `challenge`.
class BotRound {
public:
    explicit BotRound(uint32_t seed, int challenge = 0, const LevelData& levels = BareTrack()) : engine(seed) {
        game().saveManager.SetDataFolder(folder.Path());
        engine.SetDeviceServices(&device);
        engine.input().SetScreenSize(1080, 1920);
        BuildGameScene(engine, levels);
        if (challenge == 0) {
            bot.StartSurvival();
        } else {
            bot.StartChallenge(challenge);
        }
    }

    // Plays until `done` holds or the round ends, at most `limit` frames; answers the frames played.
    template <class Done>
    int PlayUntil(Done done, int limit) {
        int frames = 0;
        while (frames < limit && !done() && !bot.RoundEnded()) {
            bot.Step();
            ++frames;
        }
        return frames;
    }

    engine::test::TempFolder folder;
    engine::HeadlessDeviceServices device;
    GameContext& game() { return Game(engine); }
    engine::Engine engine;
    SurvivalBot bot{engine};
};

constexpr int kSeeds = 10;
constexpr int kFramesPerSecond = 60;

// The patient climb (one straight full fwump every four or five seconds) keeps ahead of the
// barrier through the pools that leave the middle open.
TEST(PlayabilityTest, ThePatientBotClimbsPastDifficultyTwentyOnMostSeeds) {
    constexpr int kDifficulty = 20;
    constexpr int kLimit = 180 * kFramesPerSecond;
    int climbed = 0;
    std::string report;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        BotRound round(seed);
        const RoundState& state = round.game().round;
        const auto past = [&] { return state.gameOn && state.survivalDifficulty > kDifficulty; };
        const int frames = round.PlayUntil(past, kLimit);
        climbed += past() ? 1 : 0;
        report += "seed " + std::to_string(seed) + ": difficulty " + std::to_string(state.survivalDifficulty) +
                  " after " + std::to_string(frames) + " frames\n";
    }
    EXPECT_GE(climbed, 8) << report;
}

// Whatever the seed, a player who gives up after the first pieces meets the barrier soon after.
TEST(PlayabilityTest, APlayerWhoStopsTappingIsCaughtWithinTenSeconds) {
    constexpr int kStopAt = 9;
    for (uint32_t seed : {1u, 4u, 9u}) {
        SCOPED_TRACE(seed);
        BotRound round(seed);
        round.bot.stopAtDifficulty = kStopAt;
        const RoundState& state = round.game().round;
        round.PlayUntil([&] { return state.survivalDifficulty >= kStopAt; }, 120 * kFramesPerSecond);
        ASSERT_TRUE(state.gameOn);
        ASSERT_GE(state.survivalDifficulty, kStopAt);
        round.PlayUntil([] { return false; }, 10 * kFramesPerSecond);
        EXPECT_FALSE(state.gameOn);
        EXPECT_TRUE(round.bot.RoundEnded());
    }
}

// Played through the real track building to its finish piece: the round ends won, with a time.
TEST(PlayabilityTest, TheBotFinishesTheFirstChallenge) {
    BotRound round(1, 1);
    round.PlayUntil([] { return false; }, 90 * kFramesPerSecond);
    ASSERT_TRUE(round.bot.RoundEnded()) << "still climbing after 90 s";
    EXPECT_EQ(round.game().save.player_01, 1) << "the round ended without reaching the finish";
    EXPECT_LT(*round.game().save.ChallengeBestTime(1), 90.0f);
}

// A new player taps once, whenever they happen to, on the real track with its hazards: that first
// tap seldom ends the round at once, whatever the aim and the meter showed.
TEST(PlayabilityTest, AFirstTapAtAnyMomentSeldomKillsWithinOneAndAHalfSeconds) {
    constexpr int kTimings = 200;
    constexpr int kKillWindow = kFramesPerSecond * 3 / 2;
    engine::Random draws(15);
    // The aim and the meter both run through their whole cycles within four seconds.
    constexpr int kLongestWait = 4 * kFramesPerSecond;
    int killed = 0;
    for (int timing = 0; timing < kTimings; ++timing) {
        BotRound round(static_cast<uint32_t>(timing + 1), 0, TestLevels());
        round.bot.stopAtDifficulty = 0;  // the test taps, not the bot
        const auto canTap = [&] {
            const Player* player = round.bot.RoundPlayer();
            return player && !player->playerGrowing && !round.game().menu.disableTouch;
        };
        round.PlayUntil(canTap, 10 * kFramesPerSecond);
        ASSERT_TRUE(canTap()) << "timing " << timing << ": the round never let the player tap";
        round.PlayUntil([] { return false; }, draws.Range(kLongestWait + 1));
        round.game().controls.control_Confirm = true;
        round.PlayUntil([] { return false; }, kKillWindow);
        killed += round.bot.RoundEnded() ? 1 : 0;
    }
    EXPECT_LE(killed, kTimings * 15 / 100) << killed << " of " << kTimings << " first taps killed";
}

}  // namespace
