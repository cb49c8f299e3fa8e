// The music and the effects as the whole game scene plays them, headless, on silent stand-ins of
// the rendered soundtrack.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/state_dump.h"
#include "audio/music_manager.h"
#include "content/audio/soundtrack_clips.h"
#include "content/game_scene.h"
#include "content/test_levels.h"
#include "engine/audio/audio_source.h"
#include "engine/storage/temp_folder.h"
#include "game/round/survival_bot.h"
#include "platform/headless/headless_device_services.h"

namespace {

// Lets a bot play survival rounds on a headless engine and checks which music layers and sound
// effects the game raised. The fixture builds the whole scene over silent clips and a temporary
// save folder; the bot then advances it one frame at a time, and the tests read the outcome from
// the state dump or straight from the game context. Durations are given in seconds and turned into
// steps at 60 a second, so a minute is 3600 calls of Step.
constexpr int kFramesPerSecond = 60;

class SoundtrackInPlayTest : public testing::Test {
protected:
    // Save folder, device services and screen size are in place before BuildGameScene runs, so the
    // scene is built against the test's own setup.
    explicit SoundtrackInPlayTest(uint32_t seed = 3) : engine(seed) {
        game().saveManager.SetDataFolder(folder.Path());
        engine.SetDeviceServices(&device);
        engine.input().SetScreenSize(1080, 1920);
        BuildGameScene(engine, WithoutHazards(TestLevels()), &soundtrack);
    }

    GameContext& game() { return Game(engine); }
    // An effect that was never played has no entry in the map, so a missing key counts as 0.
    int EffectCount(const std::string& effect) {
        const auto found = game().soundEffects.effectsPlayed.find(effect);
        return found == game().soundEffects.effectsPlayed.end() ? 0 : found->second;
    }

    // Destruction runs in reverse order: the bot goes before the engine it was built from, and the
    // engine before the devices, clips and folder it was given.
    engine::test::TempFolder folder;
    SoundtrackClips soundtrack{FWUMP_AUDIO_DIR, SoundtrackClips::Loading::Silent};
    engine::HeadlessDeviceServices device;
    engine::Engine engine;
    SurvivalBot bot{engine};
};

TEST_F(SoundtrackInPlayTest, AMinuteOfClimbingPastTwentyHasAtLeastFiveLayersRaised) {
    bot.StartSurvival();
    for (int frame = 0; frame < 60 * kFramesPerSecond; ++frame) bot.Step();
    const nlohmann::json dump = app::StateDump::Build(engine);
    ASSERT_TRUE(dump["GameplayManager"]["gameOn"].get<bool>()) << "the bot is still climbing";
    EXPECT_GT(dump["GameplayManager"]["currentRoundScore"].get<float>(), 20.0f);
    const nlohmann::json& song = dump["MusicManager"]["currentTrack"];
    // Both comparisons are strict, so a layer with volume 0.5 and a cutoff of exactly 10 does not
    // count as raised.
    const auto raised = std::count_if(song.begin(), song.end(), [](const nlohmann::json& layer) {
        return layer["volume"].get<float>() > 0.0f && layer["cutoff"].get<float>() > 10.0f;
    });
    EXPECT_GE(raised, 5) << song.dump(1);
}

// A round sounds its character's arrival, each fwump and the death; the music runs from the first
// rise and stops with the death.
TEST_F(SoundtrackInPlayTest, ARoundSoundsTheCharactersArrivalEveryFwumpAndItsDeath) {
    bot.StartSurvival();
    for (int frame = 0; frame < 20 * kFramesPerSecond; ++frame) bot.Step();
    ASSERT_TRUE(game().round.playerStarted);
    EXPECT_TRUE(game().musicManager->musicStarted);
    // Ends the round by flag instead of waiting for the bot to die; the next Step is the frame
    // that acts on it.
    game().player.forceEndRound = true;
    bot.Step();
    ASSERT_TRUE(bot.RoundEnded());
    EXPECT_EQ(EffectCount("PlayMenuSelect"), 1) << "the survival entry of the main menu";
    EXPECT_EQ(EffectCount("PlayBuzz"), 1);
    EXPECT_EQ(EffectCount("PlayPop"), 1);
    EXPECT_EQ(EffectCount("PlayBoost"), game().round.currentRoundFwumps);
    // Without this the comparison above could pass as 0 == 0.
    EXPECT_GT(game().round.currentRoundFwumps, 0);
    EXPECT_EQ(EffectCount("PlayPlayerFail"), 1);
    // The music is checked one step after the round ended, not in the same frame.
    bot.Step();
    EXPECT_FALSE(game().musicManager->musicStarted);
    EXPECT_EQ(game().musicManager->currentTrack[0]->pitch, 0.0f) << "stopped at once";
}

}  // namespace
