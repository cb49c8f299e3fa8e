/*
 * Loads clips from a folder that is partly good and partly broken, and expects the same answers
 * whether they are loaded in the background or on demand.
 */
#include "content/audio/soundtrack_clips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_signal.h"
#include "engine/audio/clip_file.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A soundtrack folder with the shipped manifest, one good clip, one garbage file and the rest missing.
class SoundtrackClipsTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder);
        // Overwriting lets the setup succeed when a stopped run has left the folder behind.
        fs::copy_file(fs::path(FWUMP_SOURCE_DIR) / "data" / "music" / kSoundtrackFileName, folder / kSoundtrackFileName,
                      fs::copy_options::overwrite_existing);
        const std::vector<uint8_t> good = engine::EncodeClip(*audio_test::SineClip(440.0, 0.05));
        std::ofstream(folder / "pop.wav", std::ios::binary).write(reinterpret_cast<const char*>(good.data()), good.size());
        std::ofstream(folder / "buzz.wav") << "not a clip";
    }
    void TearDown() override { fs::remove_all(folder); }

    const fs::path folder = fs::temp_directory_path() / "fwump_soundtrack_clips_test";
};

TEST_F(SoundtrackClipsTest, GivesGoodClipsAndNamesTheBrokenOnesInEitherLoading) {
    for (const auto loading : {SoundtrackClips::Loading::Background, SoundtrackClips::Loading::OnDemand}) {
        SoundtrackClips clips(folder, loading);
        // 0.05 seconds at 48,000 frames a second make 2400 frames.
        EXPECT_EQ(clips.Clip("pop")->FrameCount(), 2400u);
        EXPECT_EQ(clips.Clip("pop"), clips.Clip("pop"));  // decoded once
        // The three faults differ: buzz has a file that is no clip, menu_keys is in the manifest
        // but has no file, and kazoo is not in the manifest at all.
        EXPECT_THAT([&] { clips.Clip("buzz"); }, testing::ThrowsMessage<SoundtrackError>(HasSubstr("clip 'buzz'")));
        EXPECT_THAT([&] { clips.Clip("menu_keys"); },
                    testing::ThrowsMessage<SoundtrackError>(HasSubstr("menu_keys.wav")));
        EXPECT_THAT([&] { clips.Clip("kazoo"); },
                    testing::ThrowsMessage<SoundtrackError>(HasSubstr("no clip is named \"kazoo\"")));
        // Waiting for all clips fails in either loading, because the folder cannot supply the
        // whole manifest.
        EXPECT_THROW(clips.WaitForAll(), SoundtrackError);
    }
}

}  // namespace
