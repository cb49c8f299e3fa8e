#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_format.h"
#include "engine/audio/audio_signal.h"

namespace {

using audio_test::Decibels;
using audio_test::FromSecond;
using audio_test::Rms;
using audio_test::SineClip;
using engine::PlayState;
using engine::VoiceControl;
using engine::VoiceSettings;

class AudioMixerTest : public testing::Test {
protected:
    std::vector<float> Render(double seconds) {
        std::vector<float> out(static_cast<size_t>(seconds * engine::kAudioSampleRate) * engine::kAudioChannels);
        // Device-sized buffers, as the output thread asks for them.
        for (size_t done = 0; done < out.size(); done += 1024 * engine::kAudioChannels) {
            const size_t frames = std::min<size_t>(1024, (out.size() - done) / engine::kAudioChannels);
            mixer.Render(out.data() + done, static_cast<int>(frames));
        }
        return out;
    }

    static VoiceControl Start(engine::VoiceId id, VoiceSettings settings) {
        return {id, std::move(settings), PlayState::Playing, 0.0};
    }

    // Settings changed without a request, as in a frame where the game only adjusts them.
    void Update(engine::VoiceId id, VoiceSettings settings) {
        const VoiceControl control{id, std::move(settings), std::nullopt, std::nullopt};
        mixer.Apply({&control, 1});
    }

    engine::VoiceStatus StatusOfOnlyVoice() const {
        std::vector<engine::VoiceStatus> statuses;
        mixer.ReadStatuses(statuses);
        return statuses.at(0);
    }

    double LevelOf(VoiceSettings settings, double seconds = 1.0) {
        const VoiceControl control = Start(1, std::move(settings));
        mixer.Apply({&control, 1});
        // Past the filter's and the gain's settling.
        return Rms(FromSecond(Render(seconds), 0.5));
    }

    engine::Mixer mixer;
    std::shared_ptr<const engine::AudioClip> tone = SineClip(1000.0, 1.0);
};

TEST_F(AudioMixerTest, PitchScalesTheFrequency) {
    for (const float pitch : {0.5f, 1.0f, 2.0f, 1.37f}) {
        const VoiceControl control = Start(1, {.clip = tone, .pitch = pitch, .loop = true});
        mixer.Apply({&control, 1});
        EXPECT_NEAR(audio_test::ZeroCrossingFrequency(Render(0.5)), 1000.0 * pitch, 5.0) << pitch;
    }
}

TEST_F(AudioMixerTest, ClipAtPitchTwoEndsInHalfItsLength) {
    const VoiceControl control = Start(1, {.clip = SineClip(1000.0, 0.5), .pitch = 2.0f});
    mixer.Apply({&control, 1});
    Render(0.24);
    EXPECT_EQ(StatusOfOnlyVoice().state, PlayState::Playing);
    const std::vector<float> tail = Render(0.02);
    EXPECT_EQ(StatusOfOnlyVoice().state, PlayState::Stopped);
    EXPECT_EQ(StatusOfOnlyVoice().positionSeconds, 0.0);
    EXPECT_EQ(audio_test::Peak(FromSecond(tail, 0.011)), 0.0f);
}

TEST_F(AudioMixerTest, PitchZeroHoldsThePositionAndFadesToSilence) {
    const VoiceSettings playing{.clip = tone, .loop = true};
    const VoiceControl control = Start(1, playing);
    mixer.Apply({&control, 1});
    Render(0.1026);  // stops away from a zero crossing, so the held level is audible
    VoiceSettings held = playing;
    held.pitch = 0.0f;
    Update(1, held);
    const double heldAt = StatusOfOnlyVoice().positionSeconds;

    const std::vector<float> out = Render(0.2);
    EXPECT_EQ(StatusOfOnlyVoice().positionSeconds, heldAt);
    EXPECT_EQ(StatusOfOnlyVoice().state, PlayState::Playing);
    EXPECT_EQ(audio_test::Peak(FromSecond(out, 0.05)), 0.0f);
    // A fade, not a cut: the first sample still carries most of the held level.
    EXPECT_GT(std::fabs(out[0]), 0.1f);

    Update(1, playing);
    Render(0.1);
    EXPECT_NEAR(StatusOfOnlyVoice().positionSeconds, heldAt + 0.1, 1e-6);
}

TEST_F(AudioMixerTest, LowPassAttenuatesByCutoff) {
    const double unfiltered = LevelOf({.clip = tone, .loop = true});
    struct Case {
        float cutoff;
        double minimumDb;
        double maximumDb;
    };
    for (const Case& c : {Case{10.0f, -300.0, -40.0}, Case{1000.0f, -4.0, -2.0}, Case{22000.0f, -1.0, 1.0}}) {
        const double level = LevelOf({.clip = tone, .loop = true, .filtered = true, .cutoffHz = c.cutoff});
        const double db = Decibels(level / unfiltered);
        EXPECT_GE(db, c.minimumDb) << c.cutoff;
        EXPECT_LE(db, c.maximumDb) << c.cutoff;
    }
}

TEST_F(AudioMixerTest, CutoffChangeGlidesInsteadOfJumping) {
    const VoiceSettings open{.clip = tone, .loop = true, .filtered = true, .cutoffHz = 22000.0f};
    const VoiceControl control = Start(1, open);
    mixer.Apply({&control, 1});
    Render(0.1);
    VoiceSettings closed = open;
    closed.cutoffHz = 10.0f;
    Update(1, closed);
    const std::vector<float> out = Render(0.3);
    // Still mostly open a millisecond after the change; closed once the glide and the tail are over.
    EXPECT_GT(audio_test::Peak(std::span(out).first(96)), 0.3f);
    EXPECT_LT(audio_test::Peak(FromSecond(out, 0.2)), 0.001f);
}

TEST_F(AudioMixerTest, VolumeAndMasterVolumeScaleTheLevel) {
    const double full = LevelOf({.clip = tone, .loop = true});
    EXPECT_NEAR(Decibels(LevelOf({.clip = tone, .volume = 0.5f, .loop = true}) / full), -6.02, 0.05);
    EXPECT_EQ(LevelOf({.clip = tone, .volume = 0.0f, .loop = true}), 0.0);
    EXPECT_EQ(LevelOf({.clip = tone, .loop = true, .mute = true}), 0.0);
    mixer.SetMasterVolume(0.5f);
    EXPECT_NEAR(Decibels(LevelOf({.clip = tone, .loop = true}) / full), -6.02, 0.05);
}

// Past 2^21 frames a voice's 32.32 position no longer fits a double. A slow voice a hair under
// the end of a long loop, moved by one frame to within half a double's step of the end, must not
// be rounded onto the end itself: from there the next frame would read past the samples.
TEST_F(AudioMixerTest, ALongLoopNeverStandsOnItsEnd) {
    constexpr size_t kLength = (size_t{1} << 22) + 1;
    constexpr int16_t kFirst = 8192;  // 0.25; every other sample is 0
    std::vector<int16_t> pcm(kLength * engine::kAudioChannels, 0);
    pcm[0] = pcm[1] = kFirst;
    const auto clip = std::make_shared<const engine::AudioClip>("long loop", std::move(pcm));
    // The last place a seek reaches before the end, a few doubles' steps (2^-30 frames) under it.
    double seek = static_cast<double>(kLength) / engine::kAudioSampleRate;
    while (seek * engine::kAudioSampleRate >= static_cast<double>(kLength)) seek = std::nextafter(seek, 0.0);
    const double stepsUnder = std::ldexp(static_cast<double>(kLength) - seek * engine::kAudioSampleRate, 30);
    ASSERT_GE(stepsUnder, 1.0);
    ASSERT_LT(stepsUnder, 1 << 20);
    // A pitch that moves one frame to 2^-31 frames under the end.
    const auto pitch = static_cast<float>(std::ldexp(2.0 * stepsUnder - 1.0, -31));
    const VoiceControl control{1, {.clip = clip, .pitch = pitch, .loop = true}, PlayState::Playing, seek};
    mixer.Apply({&control, 1});

    // A frame at a time: the position is kept as a double between device buffers.
    for (int frame = 0; frame < 2; ++frame) {
        float out[engine::kAudioChannels];
        mixer.Render(out, 1);
        // Between the last frame (0) and the first, next to the first.
        EXPECT_NEAR(out[0], kFirst * engine::AudioClip::kSampleScale, 1e-3) << "frame " << frame;
    }
}

TEST_F(AudioMixerTest, SoftClippingKeepsLoudSumsInRangeAndQuietOnesUntouched) {
    const auto loud = SineClip(1000.0, 1.0, 1.0f);
    std::vector<VoiceControl> controls;
    for (engine::VoiceId id = 1; id <= 8; ++id) controls.push_back(Start(id, {.clip = loud, .loop = true}));
    mixer.Apply(controls);
    const std::vector<float> out = Render(0.1);
    EXPECT_LE(audio_test::Peak(out), 1.0f);
    EXPECT_GT(audio_test::Peak(out), 0.95f);

    const VoiceControl quiet = Start(1, {.clip = tone});
    mixer.Apply({&quiet, 1});
    const std::vector<float> clean = Render(0.1);
    for (size_t i = 0; i < clean.size(); ++i) ASSERT_FLOAT_EQ(clean[i], tone->Sample(i)) << i;
}

TEST_F(AudioMixerTest, VoicesLeftOutAreReleasedAndTheRestKeepTheirPlace) {
    const std::vector<VoiceControl> both{Start(1, {.clip = tone, .loop = true}), Start(2, {.clip = tone, .loop = true})};
    mixer.Apply(both);
    Render(0.1);
    Update(2, {.clip = tone, .loop = true});
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    EXPECT_NEAR(StatusOfOnlyVoice().positionSeconds, 0.1, 1e-6);
}

TEST_F(AudioMixerTest, AdvanceMovesPlayingVoicesByTimeTimesPitch) {
    const VoiceControl control = Start(1, {.clip = SineClip(1000.0, 0.5), .pitch = 1.5f, .loop = true});
    mixer.Apply({&control, 1});
    mixer.Advance(0.2);
    EXPECT_NEAR(StatusOfOnlyVoice().positionSeconds, 0.3, 1e-6);
    mixer.Advance(0.2);
    EXPECT_NEAR(StatusOfOnlyVoice().positionSeconds, 0.1, 1e-6);  // wrapped
}

TEST_F(AudioMixerTest, NotANumberSettingsSilenceTheVoiceWithoutPoisoningTheMix) {
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<VoiceControl> controls{Start(1, {.clip = tone, .volume = nan, .loop = true}),
                                             Start(2, {.clip = tone, .pitch = nan, .loop = true}),
                                             Start(3, {.clip = tone, .loop = true, .filtered = true, .cutoffHz = nan}),
                                             Start(4, {.clip = tone, .loop = true})};
    mixer.Apply(controls);
    const std::vector<float> out = Render(0.1);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_TRUE(std::isfinite(out[i])) << i;
    EXPECT_NEAR(Rms(FromSecond(out, 0.05)), 0.5 / std::sqrt(2.0), 0.01);  // voice 4 alone is heard
}

}  // namespace
