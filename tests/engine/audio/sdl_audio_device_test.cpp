/*
 * Checks what moves playback forward under different audio devices. An opened SdlAudioDevice pulls
 * the mix on its own thread, so a source advances in wall-clock time; with a NullAudioDevice, or
 * after a device failed to open, Engine::Frame advances it by game time. The SDL driver is chosen
 * through environment variables, which have to be set before SetDevice opens the device. Each test
 * plays the same looping tone and looks at its position or, with the disk driver, at the recorded
 * samples.
 */
#include "platform/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_signal.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "platform/headless/null_audio_device.h"

namespace {

// Picks SDL's audio driver for one test and puts the old choice back.
class AudioDriverChoice {
public:
    // The old value is copied into a string before setenv, because the pointer from getenv may not
    // survive a change of the variable.
    explicit AudioDriverChoice(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // A variable that was not set before is removed again, since an empty value would not be the
    // same as none.
    ~AudioDriverChoice() {
        if (previous) {
            setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> previous;
};

class SdlAudioDeviceTest : public testing::Test {
protected:
    // The scene owns the source, so the reference is good only while the speaker object lives.
    // Looping keeps the one-second clip playing however long a test waits.
    engine::AudioSource& PlayLoop() {
        auto& source = engine.scene().CreateObject("speaker").AddComponent<engine::AudioSource>();
        source.clip = audio_test::SineClip(440.0, 1.0);
        source.loop = true;
        source.Play();
        return source;
    }

    engine::Engine engine;
};

TEST_F(SdlAudioDeviceTest, DeviceThreadPullsTheMixInWallClockTime) {
    AudioDriverChoice driver("dummy");
    EXPECT_EQ(engine::SdlAudioDevice().FramesPerBuffer(), 512);
    auto device = std::make_unique<engine::SdlAudioDevice>(4096);
    // The request for 4096 frames is cut to 1024, about 21 ms at 48 kHz.
    EXPECT_EQ(device->FramesPerBuffer(), 1024);
    ASSERT_TRUE(engine.audio().SetDevice(std::move(device)));
    ASSERT_TRUE(engine.audio().DevicePullsMix());

    engine::AudioSource& source = PlayLoop();
    engine.Frame(0.0f);  // no game time passes: any progress is the device's
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The device thread gets going in its own time, so the test polls and leaves at the first
    // progress; the deadline keeps a stuck device from hanging the run.
    while (source.PositionSeconds() == 0.0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        engine.Frame(0.0f);
    }
    EXPECT_GT(source.PositionSeconds(), 0.0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SdlAudioDeviceTest, DiskDriverRecordsTheRealMixOfAPlayingClip) {
    AudioDriverChoice driver("disk");
    const std::string file = (std::filesystem::temp_directory_path() / "fwump_disk_audio_test.raw").string();
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ASSERT_TRUE(engine.audio().SetDevice(std::make_unique<engine::SdlAudioDevice>()));
    PlayLoop();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) {
        engine.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    engine.audio().SetDevice(nullptr);  // closes the file
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    std::vector<float> recorded;
    // The file is bare floats without a header. The loop ends at the first read that cannot fill a
    // whole sample, so a partial one at the end is dropped.
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) recorded.push_back(sample);
    std::filesystem::remove(file);
    ASSERT_GT(recorded.size(), 4800u);  // at least 50 ms arrived
    // The sine at half scale: its level, once the voice's gain has settled.
    EXPECT_NEAR(audio_test::Rms(audio_test::FromSecond(recorded, 0.02)), 0.5 / std::sqrt(2.0), 0.05);
}

TEST_F(SdlAudioDeviceTest, DeviceThatCannotOpenLeavesTheGameRunningOnGameTime) {
    AudioDriverChoice driver("no-such-driver");
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    const bool started = engine.audio().SetDevice(std::make_unique<engine::SdlAudioDevice>());
    // The sink writes to the local lines, so it is taken out before an ASSERT can leave the test.
    engine::Log::SetSink({});
    EXPECT_FALSE(started);
    EXPECT_FALSE(engine.audio().DevicePullsMix());
    ASSERT_EQ(lines.size(), 1u);  // SDL's reason and that the game goes on without sound, in one line
    EXPECT_NE(lines[0].find("plays on silently"), std::string::npos) << lines[0];

    engine::AudioSource& source = PlayLoop();
    for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
    // Ten frames of 0.02 s make 0.2 s, well inside the one-second clip, so the position has not
    // wrapped.
    EXPECT_NEAR(source.PositionSeconds(), 0.2, 1e-4);
}

TEST_F(SdlAudioDeviceTest, NullDeviceStartsAndAdvancesByGameTime) {
    ASSERT_TRUE(engine.audio().SetDevice(std::make_unique<engine::NullAudioDevice>()));
    // A successful start does not imply that the device pulls the mix; here the frames have to
    // move the source.
    EXPECT_FALSE(engine.audio().DevicePullsMix());
    engine::AudioSource& source = PlayLoop();
    for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
    EXPECT_NEAR(source.PositionSeconds(), 0.2, 1e-4);
}

}  // namespace
