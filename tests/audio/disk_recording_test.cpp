// The game as a player hears it: the program itself, in a window of SDL's offscreen driver, its
// sound recorded by SDL's disk driver through the real mix of the rendered soundtrack.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;

double DecibelsOf(const std::vector<float>& samples, double fromSeconds, double toSeconds) {
    const size_t from = static_cast<size_t>(fromSeconds * kSampleRate) * kChannels;
    const size_t to = std::min(samples.size(), static_cast<size_t>(toSeconds * kSampleRate) * kChannels);
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return to > from ? 10.0 * std::log10(sum / static_cast<double>(to - from) + 1e-30) : -300.0;
}

TEST(DiskRecordingTest, ASurvivalRoundSoundsThroughTheAudioDevice) {
    const fs::path folder = fs::path(testing::TempDir()) / "fwump_disk_recording";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Straight into a round; the character has grown in by 3.5 s, and its first fwump starts the song.
    std::ofstream(folder / "run.script") << "3.6 key space\n3.9 dump " << (folder / "playing.json").string() << "\n";
    const fs::path recording = folder / "mix.raw";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" +
                                recording.string() + " " + FWUMP_BINARY + " --seed 3 --start survival --seconds 7 " +
                                "--data-dir " + (folder / "data").string() + " --script " +
                                (folder / "run.script").string() + " 2>" + (folder / "stderr.txt").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    std::ifstream in(recording, std::ios::binary);
    std::vector<float> samples;
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
    ASSERT_GT(samples.size(), static_cast<size_t>(6 * kSampleRate * kChannels)) << "the device recorded the run";
    const nlohmann::json playing = nlohmann::json::parse(std::ifstream(folder / "playing.json"));
    EXPECT_TRUE(playing["MusicManager"]["musicStarted"].get<bool>()) << "the song started with the first rise";
    // The song's first layer, the fwump and whatever else the round sounds.
    EXPECT_GT(DecibelsOf(samples, 4.0, 6.5), -40.0);
}

}  // namespace
