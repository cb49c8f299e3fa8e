#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "fwump_process.h"
#include "game/replay/recording_file.h"

// `fwump --replay`: a round played in a window replays headless to its score, time and fwumps;
// a recording this build cannot replay is refused with exit status 2 and the difference named.

namespace {

namespace fs = std::filesystem;

nlohmann::json Read(const std::string& file) {
    std::ifstream stream(file);
    return nlohmann::json::parse(stream);
}

// The first round of the last run, taken out of its data folder before the next run clears it.
std::string KeepFirstRound() {
    const std::string kept = TestFile("_round.fwr");
    fs::copy_file(TestFile("_data") + "/replays/round-01.fwr", kept, fs::copy_options::overwrite_existing);
    return kept;
}

// Two fwumps, then the rear barrier ends the round; nothing starts another.
std::string TwoFwumpsThenQuit(double quitAt) {
    const std::string script = TestFile("_script.txt");
    std::ofstream(script) << "4.3 key space\n5.6 key space\n" << quitAt << " quit\n";
    return script;
}

// Plays survival in an offscreen window at its own real frame times until its first round has
// been recorded, however slowly a loaded machine draws, then ends it as a quit does; the state
// it ended in goes to `dump`.
void PlayAWindowedRoundInto(const std::string& dump) {
    const std::string data = TestFile("_data");
    const std::string script = TestFile("_window_taps.txt");
    fs::remove_all(data);
    std::ofstream(script) << "4.3 key space\n5.6 key space\n";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(FWUMP_BINARY, FWUMP_BINARY, "--start", "survival", "--seed", "5", "--window-size", "360x540",
              "--script", script.c_str(), "--data-dir", data.c_str(), "--dump", dump.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string recorded = data + "/replays/round-01.fwr";
    for (int waited = 0; waited < 1200 && !fs::exists(recorded); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(kill(child, SIGTERM), 0);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "the windowed run did not end as a quit does";
    ASSERT_TRUE(fs::exists(recorded)) << "the round had not ended in two minutes";
}

TEST(ReplayBinary, AWindowedSurvivalRoundReplaysHeadlessToItsScoreTimeAndFwumps) {
    const std::string live = TestFile("_live.json");
    ASSERT_NO_FATAL_FAILURE(PlayAWindowedRoundInto(live));
    const std::string replayed = TestFile("_replayed.json");
    const Finished replay = RunFwump("--headless --replay " + KeepFirstRound() + " --dump " + replayed);
    ASSERT_EQ(replay.status, 0) << replay.errors;
    const nlohmann::json round = Read(live)["GameplayManager"];
    EXPECT_FALSE(round["gameOn"]) << "the round had ended before the window closed";
    for (const char* field : {"currentRoundScore", "currentRoundTime", "currentRoundFwumps", "gameOn"}) {
        EXPECT_EQ(Read(replayed)["GameplayManager"][field], round[field]) << field;
    }
}

void Write(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

TEST(ReplayBinary, ARecordingThisBuildCannotReplayIsRefusedNamingTheDifference) {
    ASSERT_EQ(RunFwump("--headless --start survival --seed 3 --script " + TwoFwumpsThenQuit(16)).status, 0);
    const std::string good = KeepFirstRound();
    const DecodedRecording decoded = RecordingFile::Read(good);
    ASSERT_TRUE(decoded.recording) << decoded.error;
    const std::vector<std::uint8_t> bytes = RecordingFile::Encode(*decoded.recording);

    Recording older = *decoded.recording;
    older.header.version = "0.0.1";
    const std::string olderFile = TestFile("_older.fwr");
    Write(olderFile, RecordingFile::Encode(older));
    const std::string cut = TestFile("_cut.fwr");
    Write(cut, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)));
    const std::string otherLevels = TestFile("_levels");
    fs::remove_all(otherLevels);
    fs::copy(FWUMP_SOURCE_DIR "/data/levels", otherLevels, fs::copy_options::recursive);
    std::ofstream(otherLevels + "/track.json", std::ios::app) << "\n";

    struct Case {
        std::string arguments;
        const char* says;
    };
    const Case cases[] = {
        {"--replay " + olderFile, "was recorded with version 0.0.1 of the game"},
        {"--replay " + good + " --levels " + otherLevels, "was recorded on other level data"},
        {"--replay " + cut, "is damaged or cut short"},
        {"--replay " + otherLevels, "--replay"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments);
        const Finished run = RunFwump("--headless " + test.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find(test.says), std::string::npos) << run.errors;
    }
    EXPECT_EQ(RunFwump("--headless --replay " + good).status, 0) << "the recording itself is good";
}

}  // namespace
