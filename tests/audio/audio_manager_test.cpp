/*
 * Checks the sound-effect player inside a real engine scene, with silent clips told apart by name.
 * The fixture hangs three pool players and a separate buzz and pop player under one root object,
 * then hands them and the clips to the component. The tests call the play methods without running
 * a frame and read the game context's sound-effect log or the audio sources themselves. The saved
 * volume and the mute option sit in the same context.
 */
#include "audio/audio_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

using Clip = AudioManager::Clip;

// The samples are all zero, so only the name tells one clip from another.
Clip Named(const std::string& name) { return std::make_shared<const engine::AudioClip>(name, std::vector<int16_t>(9600)); }

// The sound-effect player with a pool of three and a clip of its own name for every effect.
class AudioManagerTest : public testing::Test {
protected:
    AudioManagerTest() {
        for (int i = 0; i < 3; ++i) effects.soundPlayers.emplace_back(&AddPlayer("SoundPlayer"));
        effects.buzzPopPlayer = &AddPlayer("BuzzPopPlayer");
        effects.menuMove = {Named("move_1"), Named("move_2"), Named("move_3")};
        effects.enemySmash = {Named("smash_1"), Named("smash_2")};
        // The first entry spells out std::pair so that the list's type can be deduced; the plain
        // braces after it convert to that type. The names must match those in the table of the
        // first test.
        for (auto [clip, name] : {std::pair{&AudioManager::menuSelect, "select"}, {&AudioManager::negativeSound, "negative"},
                                  {&AudioManager::buzz, "buzz"}, {&AudioManager::pop, "pop"},
                                  {&AudioManager::playerFail, "fail"}, {&AudioManager::playerBoost, "boost"},
                                  {&AudioManager::enemy01_bump, "bump"}, {&AudioManager::best_HighScore, "high"},
                                  {&AudioManager::best_LastRound, "last"}, {&AudioManager::powerUp_Explode, "explode"},
                                  {&AudioManager::powerUp_Bomb_Explode, "bomb"}}) {
            effects.*clip = Named(name);
        }
    }

    engine::AudioSource& AddPlayer(const char* name) {
        return engine.scene().CreateObject(name, &root).AddComponent<engine::AudioSource>();
    }
    engine::AudioSource& Pool(int index) { return *effects.soundPlayers[static_cast<size_t>(index)].Get(); }
    const SoundEffectLog& Log() { return Game(engine).soundEffects; }

    // Order matters: root and effects are references into the engine's scene, so the engine must
    // be declared first. All three exist before the constructor body adds the players.
    engine::Engine engine;
    engine::GameObject& root = engine.scene().CreateObject("AudioManager");
    AudioManager& effects = root.AddComponent<AudioManager>();
};

// Ten draws sample the effects whose pitch or clip may vary. Where both pitch bounds are equal,
// the two checks pin the exact value: PlayBoost(0.5f) must log volume 0.5 and pitch 1.5.
TEST_F(AudioManagerTest, EveryEffectPlaysItsClipAtItsVolumeFactorAndPitch) {
    struct Case {
        const char* effect;
        std::function<void(AudioManager&)> play;
        std::vector<std::string> clips;
        float volume;
        float lowestPitch;
        float highestPitch;
    };
    const std::vector<Case> cases{
        {"PlayMenuSelect", &AudioManager::PlayMenuSelect, {"select"}, 1.0f, 1.0f, 1.0f},
        {"PlayMenuMoveFast", &AudioManager::PlayMenuMoveFast, {"select"}, 0.3f, 3.0f, 3.0f},
        {"PlayNegativeSound", &AudioManager::PlayNegativeSound, {"negative"}, 1.0f, 1.0f, 1.0f},
        {"PlayEnemy01_Bump", &AudioManager::PlayEnemy01_Bump, {"bump"}, 0.6f, 0.7f, 1.0f},
        {"PlayBuzz", &AudioManager::PlayBuzz, {"buzz"}, 1.0f, 0.8f, 0.8f},
        {"PlayPop", &AudioManager::PlayPop, {"pop"}, 1.0f, 1.0f, 1.0f},
        {"PlayPlayerFail", &AudioManager::PlayPlayerFail, {"fail"}, 1.0f, 0.9f, 1.1f},
        {"PlayBestHighScore", &AudioManager::PlayBestHighScore, {"high"}, 1.0f, 0.85f, 0.85f},
        {"PlayBestLastRound", &AudioManager::PlayBestLastRound, {"last"}, 1.0f, 1.25f, 1.25f},
        {"PlayBoost", [](AudioManager& a) { a.PlayBoost(0.5f); }, {"boost"}, 0.5f, 1.5f, 1.5f},
        {"PlayBoost", [](AudioManager& a) { a.PlayBoost(1.0f); }, {"boost"}, 1.0f, 1.0f, 1.0f},
        {"PlayPowerUpExplode", &AudioManager::PlayPowerUpExplode, {"explode"}, 1.0f, 0.95f, 1.05f},
        {"PlayPowerUpBombExplode", &AudioManager::PlayPowerUpBombExplode, {"bomb"}, 1.0f, 0.95f, 1.05f},
        {"PlayPowerUpPowerExplode", &AudioManager::PlayPowerUpPowerExplode, {"smash_1", "smash_2"}, 0.9f, 1.0f, 1.25f},
        {"PlayLineSmashExplode", &AudioManager::PlayLineSmashExplode, {"smash_1", "smash_2"}, 0.8f, 1.1f, 1.3f},
    };
    for (const Case& c : cases) {
        for (int draw = 0; draw < 10; ++draw) {
            c.play(effects);
            EXPECT_EQ(Log().lastEffect, c.effect);
            EXPECT_NE(std::find(c.clips.begin(), c.clips.end(), Log().lastClip), c.clips.end()) << c.effect;
            EXPECT_FLOAT_EQ(Log().lastVolume, c.volume) << c.effect;
            EXPECT_GE(Log().lastPitch, c.lowestPitch) << c.effect;
            EXPECT_LE(Log().lastPitch, c.highestPitch) << c.effect;
        }
    }
}

// The counter names the pool player for the next effect. Four selects use players 0, 1, 2 and 0
// and leave it at 1, the buzz moves it to 2, and the pop wraps it to 0.
TEST_F(AudioManagerTest, PoolPlayersTakeTurnsAndTheBuzzAndPopShareTheirOwnPlayer) {
    for (int expected : {0, 1, 2, 0}) {
        EXPECT_EQ(effects.soundPlayerCounter, expected);
        effects.PlayMenuSelect();
        EXPECT_TRUE(Pool(expected).IsPlaying());
    }
    effects.PlayBuzz();
    engine::AudioSource& buzzPop = *effects.buzzPopPlayer.Get();
    EXPECT_EQ(buzzPop.clip->Name(), "buzz");
    EXPECT_EQ(effects.soundPlayerCounter, 2) << "the buzz moves the pool on although it does not use it";
    effects.PlayPop();
    EXPECT_EQ(buzzPop.clip->Name(), "pop") << "the pop cuts the buzz off";
    EXPECT_TRUE(buzzPop.IsPlaying());
    EXPECT_EQ(Pool(2).clip->Name(), "select") << "the pool is left alone";
    EXPECT_EQ(effects.soundPlayerCounter, 0);
}

TEST_F(AudioManagerTest, MenuMovesCycleThroughTheirClipsStartingWithTheSecond) {
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i) {
        effects.PlayMenuMove();
        played.push_back(Log().lastClip);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"move_2", "move_3", "move_1", "move_2"}));
}

// An effect's own factor is multiplied by the saved volume: a menu move at 0.5 comes out at 0.4,
// so its factor is 0.8.
TEST_F(AudioManagerTest, TheSoundVolumeScalesEveryEffectAndAMutedRunPlaysSilent) {
    Game(engine).save.soundVolume = 0.5f;
    effects.PlayMenuMove();
    EXPECT_FLOAT_EQ(Log().lastVolume, 0.4f);
    EXPECT_FLOAT_EQ(Pool(0).volume, 0.4f);

    Game(engine).save.soundVolume = 0.0f;
    // The menu move took pool player 0, so the boost lands on player 1, while the pop goes to the
    // shared player.
    effects.PlayBoost(1.0f);
    effects.PlayPop();
    EXPECT_EQ(Pool(1).volume, 0.0f);
    EXPECT_EQ(effects.buzzPopPlayer->volume, 0.0f);

    // Full volume is restored first, so the silence below can come only from soundOff.
    Game(engine).save.soundVolume = 1.0f;
    Game(engine).runOptions.soundOff = true;
    effects.PlayMenuSelect();
    EXPECT_EQ(Log().lastVolume, 0.0f);
    EXPECT_EQ(Game(engine).save.soundVolume, 1.0f) << "the saved volume stays";
}

}  // namespace
