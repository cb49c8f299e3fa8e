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
    // Straight into a round; the character grows in for about 3 s, then each tap is a fwump.
    // Frames that take long (a sanitized build, a loaded machine) hold the game's time back, so the
    // taps keep coming; the run ends on the game's own clock, not the wall's, which may run out first.
    std::ofstream script(folder / "run.script");
    for (int tenth = 36; tenth <= 86; tenth += 5) {
        script << tenth / 10.0 << " key space\n" << tenth / 10.0 + 0.2 << " dump " << (folder / "playing").string()
               << tenth << ".json\n";
    }
    script << "9 quit\n";
    script.close();
    const fs::path recording = folder / "mix.raw";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" +
                                recording.string() + " " + FWUMP_BINARY + " --seed 3 --start survival --seconds 120 " +
                                "--data-dir " + (folder / "data").string() + " --script " +
                                (folder / "run.script").string() + " 2>" + (folder / "stderr.txt").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    std::ifstream in(recording, std::ios::binary);
    std::vector<float> samples;
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
    ASSERT_GT(samples.size(), static_cast<size_t>(8 * kSampleRate * kChannels)) << "the device recorded the run";
    bool songStarted = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json dump = nlohmann::json::parse(std::ifstream(entry.path()));
        songStarted = songStarted || dump["MusicManager"]["musicStarted"].get<bool>();
    }
    EXPECT_TRUE(songStarted) << "the song starts with the first rise";
    // The menu's select, the character's arrival, its fwumps, the song and whatever else the round sounds.
    EXPECT_GT(DecibelsOf(samples, 1.0, 9.0), -40.0);
}

}  // namespace
