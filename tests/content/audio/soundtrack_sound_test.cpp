// Checks of what cannot be heard in a test run: the rendered soundtrack's lengths,
// loop seams, loudness and headroom, measured through the game's own mixer.
#include "content/audio/soundtrack_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_signal.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/loudness.h"
#include "engine/audio/soft_clip.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

constexpr size_t kFramesPerBeat = 24828;  // 0.51725 s at 48 kHz
constexpr size_t kFramesPerBar = 4 * kFramesPerBeat;

class SoundtrackSoundTest : public testing::Test {
protected:
    static void SetUpTestSuite() { clips = new SoundtrackClips(FWUMP_AUDIO_DIR); }
    static void TearDownTestSuite() {
        delete clips;
        clips = nullptr;
    }

    const SoundtrackManifest& Manifest() const { return clips->Manifest(); }

    std::vector<std::string> MusicLayers() const {
        std::vector<std::string> layers = Manifest().SurvivalLayers();
        layers.insert(layers.end(), Manifest().menu_Tracks.begin(), Manifest().menu_Tracks.end());
        return layers;
    }

    std::vector<std::string> SceneLoops() const {
        std::vector<std::string> loops;
        for (const auto& [object, clip] : Manifest().sceneSounds) {
            if (clips->Clip(clip)->FrameCount() % kFramesPerBeat == 0) loops.push_back(clip);
        }
        return loops;
    }

    // Plays the named clips from their start, all at full volume, through the mixer.
    std::vector<float> Render(const std::vector<std::string>& names, size_t frames) {
        engine::Engine engine;
        for (const std::string& name : names) {
            auto& source = engine.scene().CreateObject(name).AddComponent<engine::AudioSource>();
            source.clip = clips->Clip(name);
            source.loop = true;
            source.Play();
        }
        engine.Frame(0.0f);
        return engine.audio().RenderOffline(static_cast<int>(frames));
    }

    // A full survival song: the first starter, bass and major add-on, then extras up to eight layers.
    std::vector<std::string> FullSurvivalSong() const {
        std::vector<std::string> song{Manifest().starter[0], Manifest().bass[0], Manifest().addon_major[0]};
        for (size_t i = 0; song.size() < 8 && i < Manifest().extra.size(); ++i) song.push_back(Manifest().extra[i]);
        return song;
    }

    static SoundtrackClips* clips;
};

SoundtrackClips* SoundtrackSoundTest::clips = nullptr;

TEST_F(SoundtrackSoundTest, EveryLayerIsWholeBarsAndEveryLoopWholeBeats) {
    for (const std::string& name : MusicLayers()) {
        EXPECT_EQ(clips->Clip(name)->FrameCount() % kFramesPerBar, 0u) << name;
    }
    EXPECT_GE(SceneLoops().size(), 5u);  // hazards 2, 3 and 5 and the two effect hums
}

TEST_F(SoundtrackSoundTest, LoopSeamsStepNoMoreThanTheSoundAroundThem) {
    // A click is a step at the seam larger than any within 10 ms on either side of it
    // (long enough to hold a whole wave of the lowest notes).
    constexpr size_t kAround = 480;
    std::vector<std::string> loops = MusicLayers();
    const std::vector<std::string> sceneLoops = SceneLoops();
    loops.insert(loops.end(), sceneLoops.begin(), sceneLoops.end());
    for (const std::string& name : loops) {
        const auto clip = clips->Clip(name);
        const size_t frames = clip->FrameCount();
        for (size_t channel = 0; channel < 2; ++channel) {
            auto at = [&](size_t frame) { return clip->Sample(2 * (frame % frames) + channel); };
            float around = 2.0f / 32768.0f;
            for (size_t i = frames - kAround; i < frames + kAround; ++i) {
                if (i != frames - 1) around = std::max(around, std::fabs(at(i + 1) - at(i)));
            }
            EXPECT_LE(std::fabs(at(0) - at(frames - 1)), around) << name << " channel " << channel;
        }
    }
}

TEST_F(SoundtrackSoundTest, FullSurvivalSongIsNearMinusSixteenLufs) {
    const std::vector<std::string> song = FullSurvivalSong();
    ASSERT_EQ(song.size(), 8u);
    const size_t frames = clips->Clip(song[0])->FrameCount();
    const double lufs = audio_test::IntegratedLoudness(Render(song, frames));
    EXPECT_NEAR(lufs, -16.0, 1.0);
}

TEST_F(SoundtrackSoundTest, LargestSongWithEffectsOnTopNeverReachesTheLimiter) {
    // Eight layers, the three minors of the swap (the majors fading out are counted as
    // full) and eight effect voices, started a quarter second apart.
    std::vector<std::string> song = FullSurvivalSong();
    for (size_t i = 0; i < 3 && i < Manifest().addon_minor.size(); ++i) song.push_back(Manifest().addon_minor[i]);
    const size_t frames = clips->Clip(song[0])->FrameCount();
    std::vector<float> mix = Render(song, frames);
    const std::vector<std::string> effects{"powerup_bomb_explode", "player_fail", "player_boost", "powerup_explode",
                                           "best_high_score", "enemy_smash_1", "enemy01_bump", "menu_select"};
    for (size_t i = 0; i < effects.size(); ++i) {
        const auto effect = clips->Clip(effects[i]);
        const size_t start = (i * 12000 + 5 * 48000);
        for (size_t s = 0; s < effect->Pcm().size() && 2 * start + s < mix.size(); ++s) {
            mix[2 * start + s] += effect->Sample(s);
        }
    }
    // The mix already went through the soft clip once; what stays below its image of
    // full scale never needed it.
    EXPECT_LT(audio_test::Peak(mix), engine::SoftClip(1.0f));
}

TEST_F(SoundtrackSoundTest, MenuMusicInAnyCombinationSitsBelowTheRoundSong) {
    const auto& tracks = Manifest().menu_Tracks;
    for (int first = 0; first < 3; ++first) {
        for (int second = 3; second < 6; ++second) {
            for (int third = 6; third < 8; ++third) {
                const std::vector<std::string> menu{tracks[first], tracks[second], tracks[third]};
                const double lufs = audio_test::IntegratedLoudness(Render(menu, clips->Clip(menu[0])->FrameCount()));
                EXPECT_GT(lufs, -22.0) << tracks[first] << " " << tracks[second] << " " << tracks[third];
                EXPECT_LT(lufs, -15.0) << tracks[first] << " " << tracks[second] << " " << tracks[third];
            }
        }
    }
}

}  // namespace
