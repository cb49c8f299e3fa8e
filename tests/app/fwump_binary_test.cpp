/*
 * Runs the built program as a separate process and judges it from outside, by exit status, error
 * output, JSON dumps and PNG files. Most tests go through RunFwump, which waits for the end of the
 * run; the termination test forks its own child because it has to signal a live one. Windowed runs
 * use SDL's offscreen and dummy drivers, so they need no display or sound device.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "fwump_process.h"

namespace {

TEST(FwumpBinary, HeadlessRunDumpsItsFrameCount) {
    const std::string dump = TestFile("_out.json");
    const Finished run = RunFwump("--headless --frames 120 --dump " + dump);
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ifstream file(dump);
    const nlohmann::json state = nlohmann::json::parse(file);
    EXPECT_EQ(state["frame"], 120);
    EXPECT_TRUE(state["objects"].is_array());
}

TEST(FwumpBinary, ScriptWithUnknownCommandExitsTwoNamingTheLine) {
    const std::string script = TestFile("_script.txt");
    const std::string dump = TestFile("_out.json");
    // A dump left by an earlier run would fail the last check, which expects no file.
    std::remove(dump.c_str());
    std::ofstream(script) << "# warm up\n0.5 key space\n1 moonwalk\n";
    const Finished run = RunFwump("--headless --script " + script + " --dump " + dump);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("line 3: unknown command 'moonwalk'"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::ifstream(dump).good()) << "nothing runs before the script is sound";
}

TEST(FwumpBinary, StartSurvivalWaitsForTheFirstTap) {
    const std::string dump = TestFile("_out.json");
    const Finished run = RunFwump("--headless --start survival --seconds 5 --dump " + dump);
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ifstream file(dump);
    const nlohmann::json state = nlohmann::json::parse(file);
    // The round is on but the player has not started, even after five seconds without input.
    EXPECT_EQ(state["GameplayManager"]["gameOn"], true);
    EXPECT_EQ(state["GameplayManager"]["playerStarted"], false);
    EXPECT_EQ(state["MenusManager"]["playingSurvival"], true);
    for (const char* record : {"SaveManager", "ControlsManager", "TransitionManager"}) {
        EXPECT_TRUE(state.contains(record)) << record;
    }
}

TEST(FwumpBinary, OffscreenRunSavesAPngOfTheLastFrame) {
    const std::string shot = TestFile("_shot.png");
    std::remove(shot.c_str());
    const Finished run = RunFwump("--screenshot " + shot + " --frames 10", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ifstream file(shot, std::ios::binary);
    // Starts as zeros, so a missing or short file cannot match the signature.
    std::string signature(8, '\0');
    file.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
}

// The width and height a PNG's header gives.
std::pair<int, int> PngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores its integers with the highest byte first: 0, 0, 3, 32 gives 3 * 256 + 32 = 800.
    const auto bigEndian = [&header](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    // The signature takes 8 bytes and the first chunk's length and type 4 each, so the width
    // starts at 16 and the height at 20.
    return {bigEndian(16), bigEndian(20)};
}

TEST(FwumpBinary, AWindowOpensAtTheAskedSize) {
    const std::string shot = TestFile("_shot.png");
    std::remove(shot.c_str());
    const Finished run = RunFwump("--window-size 800x600 --windowed --screenshot " + shot + " --frames 3",
                                  "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(PngSize(shot), std::make_pair(800, 600));
}

// With --dt a window keeps that step instead of the clock, so it plays a script exactly as a
// headless run does.
TEST(FwumpBinary, AWindowGivenAFrameTimePlaysLikeAHeadlessRun) {
    const std::string script = TestFile("_taps.txt");
    std::ofstream(script) << "3.5 key space\n4.4 key space\n";
    // Both runs share the step, frame count, seed and script, leaving the window as the only
    // difference. It ends in "--dump " so that each run can append its own file.
    const std::string common = " --dt 0.03 --frames 200 --seed 3 --start survival --script " + script + " --dump ";
    const std::string windowed = TestFile("_window.json");
    const std::string headless = TestFile("_headless.json");
    const Finished window = RunFwump(common + windowed, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(window.status, 0) << window.errors;
    const Finished run = RunFwump("--headless" + common + headless);
    ASSERT_EQ(run.status, 0) << run.errors;

    const nlohmann::json inWindow = nlohmann::json::parse(std::ifstream(windowed));
    const nlohmann::json alone = nlohmann::json::parse(std::ifstream(headless));
    EXPECT_NEAR(inWindow["time"].get<double>(), 6.0, 1e-3) << "200 frames of 0.03 s";
    // Guards the comparison below, which would prove little if neither run had played.
    EXPECT_GE(inWindow["GameplayManager"]["currentRoundFwumps"].get<int>(), 1);
    EXPECT_EQ(inWindow["GameplayManager"], alone["GameplayManager"]);
}

// A terminated run ends as a quit does: the final dump is written and what the round earned is
// stored before the program exits.
TEST(FwumpBinary, TerminatedRunSavesAndDumpsAsAQuitDoes) {
    const std::string data = TestFile("_term_data");
    const std::string dump = TestFile("_term.json");
    const std::string script = TestFile("_term_taps.txt");
    // Written once the round is long over, whatever the machine's load: the signal waits for it.
    const std::string roundOver = TestFile("_term_round_over.json");
    // Old saves would add to roundsPlayed, and an old round-over file would end the wait at once,
    // before the round had been played.
    std::filesystem::remove_all(data);
    std::remove(dump.c_str());
    std::remove(roundOver.c_str());
    std::ofstream(script) << "4.3 key space\n60 dump " << roundOver << "\n";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Executed directly, without a shell, so that `child` is the program itself and receives
        // the signal. The length of 100000 seconds keeps it running until then.
        execl(FWUMP_BINARY, FWUMP_BINARY, "--headless", "--seconds", "100000", "--start", "survival", "--script",
              script.c_str(), "--data-dir", data.c_str(), "--dump", dump.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; it ends the child without running the test program's own
        // exit handlers.
        _exit(127);
    }
    // Polls for at most 600 * 100 ms, one minute, and sends the signal even if the file never
    // came.
    for (int waited = 0; waited < 600 && !std::filesystem::exists(roundOver); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(kill(child, SIGTERM), 0);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    // The program has to handle SIGTERM and exit by itself; death by the signal would skip the
    // final dump.
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    const nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
    ASSERT_GE(state["SaveManager"]["roundsPlayed"].get<int>(), 1) << "the round was over long before the signal";
    // Reuses the dump path, which works because `state` was already read from it. One frame is
    // enough to load the save and write it out again.
    const std::string relaunch = std::string(FWUMP_BINARY) + " --headless --frames 1 --data-dir " + data + " --dump " + dump;
    ASSERT_EQ(std::system(relaunch.c_str()), 0);
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(dump))["SaveManager"]["roundsPlayed"], state["SaveManager"]["roundsPlayed"])
        << "the next launch loads what the terminated one stored";
}

}  // namespace
