/*
 * Tests AudioSource in a running engine, from both of its sides. Position and playing state are
 * checked by stepping frames of game time, while loudness is checked by rendering a second of
 * sound offline and measuring it. A change made to a source shows in its own state at once but
 * needs a frame to reach the mixer, so tests run one before they look at voices or levels.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_low_pass_filter.h"
#include "engine/audio/audio_signal.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace {

using audio_test::SineClip;

// Fifty frames make a second, which keeps the positions below easy to work out.
constexpr float kFrame = 0.02f;

class AudioSourceTest : public testing::Test {
protected:
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    // Every call adds one more source to the same object, so a test that calls it in a loop has to
    // silence the earlier ones.
    engine::AudioSource& AddSource(std::shared_ptr<const engine::AudioClip> clip, bool loop = false) {
        auto& source = object.AddComponent<engine::AudioSource>();
        source.clip = std::move(clip);
        source.loop = loop;
        return source;
    }

    // Renders 48000 frames, one second, and measures only the second half, so that a change of
    // filter or volume has time to settle. The rendered vector is a temporary, but it lives until
    // the whole expression is done.
    double LevelAfterFrames(int frames) {
        RunFrames(frames);
        return audio_test::Rms(audio_test::FromSecond(engine.audio().RenderOffline(48000), 0.5));
    }

    engine::Engine engine;
    // Declared after engine because its initialiser creates the object in that engine's scene.
    engine::GameObject& object = engine.scene().CreateObject("speaker");
};

TEST_F(AudioSourceTest, NullDeviceEndsAClipAfterItsLengthOverPitchInGameTime) {
    struct Case {
        float pitch;
        int framesToEnd;
    };
    // The frames follow from length / pitch / 0.02: one second at pitch 2 lasts 0.5 s, or 25
    // frames. One frame before the end the position is 24 * 0.02 * 2 = 0.96 s.
    for (const Case c : {Case{1.0f, 50}, Case{2.0f, 25}, Case{0.5f, 100}}) {
        auto& source = AddSource(SineClip(440.0, 1.0));
        source.pitch = c.pitch;
        source.Play();
        RunFrames(c.framesToEnd - 1);
        EXPECT_TRUE(source.IsPlaying()) << c.pitch;
        EXPECT_NEAR(source.PositionSeconds(), (c.framesToEnd - 1) * kFrame * c.pitch, 1e-4) << c.pitch;
        // One frame more than needed, so rounding in the summed frame times cannot leave the clip
        // just short of its end.
        RunFrames(2);
        EXPECT_FALSE(source.IsPlaying()) << c.pitch;
        EXPECT_EQ(source.PositionSeconds(), 0.0) << c.pitch;
        source.SetEnabled(false);
    }
}

TEST_F(AudioSourceTest, NullDeviceWrapsALoopAndHoldsWhileGameTimeStands) {
    auto& source = AddSource(SineClip(440.0, 0.5), true);
    source.Play();
    // 0.6 s of play in a clip of 0.5 s wraps once and leaves 0.1 s.
    RunFrames(30);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PositionSeconds(), 0.1, 1e-4);
    engine.SetTimeScale(0.0f);
    RunFrames(10);
    EXPECT_NEAR(source.PositionSeconds(), 0.1, 1e-4);
}

TEST_F(AudioSourceTest, PlayPauseUnPauseStopAndSeek) {
    auto& source = AddSource(SineClip(440.0, 2.0));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());  // at once, before the mixer has heard of it
    RunFrames(10);
    EXPECT_NEAR(source.PositionSeconds(), 0.2, 1e-4);

    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    RunFrames(10);
    // The paused frames add nothing, so UnPause carries on from 0.2 s and ten more frames lead to
    // 0.4 s.
    EXPECT_NEAR(source.PositionSeconds(), 0.2, 1e-4);

    source.UnPause();
    RunFrames(10);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PositionSeconds(), 0.4, 1e-4);

    source.SetPositionSeconds(1.5);
    // A seek can be read back before any frame has run, and the next frame counts on from there.
    EXPECT_DOUBLE_EQ(source.PositionSeconds(), 1.5);
    RunFrames(1);
    EXPECT_NEAR(source.PositionSeconds(), 1.52, 1e-4);

    source.Play();  // restarts from the beginning
    EXPECT_EQ(source.PositionSeconds(), 0.0);
    RunFrames(1);
    EXPECT_NEAR(source.PositionSeconds(), 0.02, 1e-4);

    source.Stop();
    RunFrames(5);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PositionSeconds(), 0.0);
}

TEST_F(AudioSourceTest, DeactivatingStopsAndReleasesTheVoiceAndPlayOnAwakeRestartsIt) {
    auto& source = AddSource(SineClip(440.0, 1.0), true);
    source.playOnAwake = true;
    source.Play();
    RunFrames(5);
    object.SetActive(false);
    // The frame lets the mixer drop the voice, so a silent source does not keep one occupied.
    RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(engine.audio().Sources().empty());
    EXPECT_EQ(engine.audio().mixer().VoiceCount(), 0u);

    object.SetActive(true);
    // Only Play was called by the test, and that was before the deactivation: this start comes
    // from playOnAwake. The position of 0.02 s after one frame shows that it begins anew.
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(1);
    EXPECT_NEAR(source.PositionSeconds(), 0.02, 1e-4);

    engine.scene().Destroy(object);
    RunFrames(1);
    EXPECT_TRUE(engine.audio().Sources().empty());
}

TEST_F(AudioSourceTest, PlayOnAnInactiveSourceIsIgnoredWithAWarning) {
    auto& source = AddSource(SineClip(440.0, 1.0));
    object.SetActive(false);
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    source.Play();
    // The sink holds a reference to lines, so it is removed before that vector goes out of scope.
    engine::Log::SetSink({});
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'speaker'"), std::string::npos);
}

TEST_F(AudioSourceTest, LowPassFilterOnTheSameObjectMufflesWhileEnabled) {
    auto& source = AddSource(SineClip(1000.0, 1.0), true);
    source.Play();
    // The unfiltered level is the reference, so the checks do not depend on the tone's amplitude.
    const double open = LevelAfterFrames(1);

    auto& filter = object.AddComponent<engine::AudioLowPassFilter>();
    filter.SetCutoffFrequency(10.0f);
    // The tone lies at a hundred times the cutoff and has to fall below a hundredth of its open
    // level.
    EXPECT_LT(audio_test::Decibels(LevelAfterFrames(1) / open), -40.0);

    filter.SetEnabled(false);
    EXPECT_NEAR(audio_test::Decibels(LevelAfterFrames(1) / open), 0.0, 0.1);
}

TEST_F(AudioSourceTest, PlacedSoundFadesWithItsDistanceFromTheMainCamera) {
    auto& source = AddSource(SineClip(440.0, 1.0), true);
    source.spatial = true;
    source.fullDistance = 10.0f;
    source.silentDistance = 20.0f;
    source.Play();
    const double full = LevelAfterFrames(1);  // no camera: heard as it is
    auto& camera = engine.scene().CreateObject("camera").AddComponent<engine::Camera>();
    engine.render().SetMainCamera(&camera);
    camera.transform().localPosition = {0.0f, 0.0f, -10.0f};  // its depth does not count
    // Full level up to 10, silence from 20, and a straight line between: at 15 it is (20 - 15) /
    // 10 = 0.5. The negative height shows that only the distance matters, not the direction.
    for (const auto& [height, fraction] : {std::pair{9.0f, 1.0}, {15.0f, 0.5}, {-17.5f, 0.25}, {21.0f, 0.0}}) {
        object.transform.localPosition = {0.0f, height, 0.0f};
        EXPECT_NEAR(LevelAfterFrames(1), full * fraction, full * 0.02) << height;
    }
}

TEST(AudioLowPassFilterTest, CutoffIsClampedToTheAudibleRange) {
    engine::Engine engine;
    auto& filter = engine.scene().CreateObject("f").AddComponent<engine::AudioLowPassFilter>();
    // Values outside are moved to the nearest limit, 10 or 22000, and a value inside is kept
    // exactly.
    for (const auto& [asked, kept] : {std::pair{5.0f, 10.0f}, {1250.0f, 1250.0f}, {30000.0f, 22000.0f}}) {
        filter.SetCutoffFrequency(asked);
        EXPECT_EQ(filter.CutoffFrequency(), kept);
    }
}

}  // namespace
