/*
 * Checks that an AudioClip built from mono data holds interleaved stereo, and that bad sample data
 * is refused with a message naming the clip and the reason.
 */
#include "engine/audio/audio_clip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

TEST(AudioClipTest, FromMonoDuplicatesChannelsAndMeasuresLength) {
    // At 48000 frames per second these 24000 frames last 0.5 s, and two channels make 48000
    // samples.
    const std::vector<float> mono(24000, 0.25f);
    const auto clip = engine::AudioClip::FromMono("hum", mono);
    EXPECT_EQ(clip->Name(), "hum");
    EXPECT_EQ(clip->FrameCount(), 24000u);
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.5);
    EXPECT_EQ(clip->Pcm().size(), 48000u);
}

TEST(AudioClipTest, RejectsSampleDataThatIsNotStereoOrNotFinite) {
    using testing::HasSubstr;
    struct Case {
        std::vector<float> samples;
        const char* reason;
    };
    const Case cases[] = {
        {{0.1f, 0.2f, 0.3f}, "3 samples is not a whole number of stereo frames"},
        {{0.0f, 0.0f, NAN, 0.0f}, "sample 2 is not a finite number"},
        {{0.0f, INFINITY}, "sample 1 is not a finite number"},
    };
    for (const Case& c : cases) {
        try {
            engine::AudioClip("boom", c.samples);
            // Reached only if the constructor accepted the data. An exception of another type
            // passes the handler and fails the test too.
            ADD_FAILURE() << c.reason;
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr("'boom'"));
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
        }
    }
}

}  // namespace
