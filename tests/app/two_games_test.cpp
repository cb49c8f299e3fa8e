/*
 * Compares two ways of running the same two games. Two SteppedGame objects, each with its own
 * engine, device, input and data folder, take turns frame by frame in this process; RunAlone then
 * starts the real program once for each game with the same script and number of frames. Both ways
 * end in a state dump, which is sorted and compared as a whole. For the comparison to be fair,
 * seed, flavour, start, frame time and length must be the same on both sides.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/scripted_input.h"
#include "app/state_dump.h"
#include "content/test_levels.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "platform/headless/headless_device_services.h"

// Two games in one process, stepped frame by frame in turn, end exactly where each ends when it
// runs alone in a process of its own: nothing of one game leaks into the other.

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The separate process is given no frame time, so this has to equal the one it uses by default.
constexpr double kFrameTime = 1.0 / 60.0;
// 2400 frames or 40 s, well past the last script line at 26 s. Both sides use this count.
constexpr int kFrames = 40 * 60;

// Arguments say in words what flavour, start and seed say as values. The two must be changed
// together, or the games compared are no longer the same.
struct GameRun {
    const char* name;
    const char* arguments;  // for the separate process; the in-process game takes the same
    PlatformFlavour flavour;
    std::optional<app::StartRequest> start;
    uint32_t seed;
    const char* script;
};

// Survival tapped on one seed, and the menus played on another flavour and seed.
const GameRun kRuns[] = {
    {"survival", "--start survival --seed 2", PlatformFlavour::Desktop, app::StartRequest{RoundMode::Survival, 0}, 2,
     "4.3 key space\n5.6 key space\n6.9 key space\n8.2 key space\n9.5 key space\n10.8 key space\n"
     "12.1 key space\n13.4 key space\n14.7 key space\n16 key space\n20 key return\n26 key space\n"},
    {"menus", "--platform android --seed 9", PlatformFlavour::Android, std::nullopt, 9,
     "9 tap_object Button_Options\n11 tap_object Button_Language_Right\n12 tap_object Button_Back\n"
     "15 tap_object Button_Challenges\n17 tap_object Button_Challenge_Right\n18 tap_object Button_Challenge_Play\n"
     "24 key space\n25.3 key space\n"},
};

// Clears what an earlier run left behind, so a game never starts from old saved data. Each caller
// needs a name of its own, since a second call with the same name deletes the first one's files.
fs::path OwnFolder(const std::string& name) {
    const fs::path folder = fs::path(testing::TempDir()) / ("fwump_two_games_" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Works on a copy and orders the objects by their full text, so two dumps with the same objects
// compare equal in whatever order they were listed.
json Sorted(json dump) {
    json& objects = dump["objects"];
    std::sort(objects.begin(), objects.end(), [](const json& a, const json& b) { return a.dump() < b.dump(); });
    return dump;
}

// One game as the headless runner builds it, stepped from outside.
class SteppedGame {
public:
    SteppedGame(const GameRun& run, const LevelData& levels, const fs::path& dataFolder) : engine(run.seed) {
        app::AppOptions options;
        options.headless = true;
        options.platform = run.flavour;
        options.start = run.start;
        options.dataDir = dataFolder;
        engine.SetDeviceServices(&device);
        // Gives the input the same screen size the renderer uses, so that positions in pixels mean
        // the same to both.
        const glm::vec2 screen = engine.render().ScreenSize();
        engine.input().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        app::GameSetup::Build(engine, options, levels, soundtrack.get());
        // The script is used without a check, so the scripts in kRuns must parse.
        input = std::make_unique<app::ScriptedInput>(engine, *app::Script::Parse(run.script).script);
        engine.SetInputSource(input.get());
    }

    // The input gets the frame's start time first, so that events due now are seen by this very
    // frame; only then does the clock move on to the next.
    void Step() {
        input->BeginFrame(frameStart);
        engine.Frame(static_cast<float>(kFrameTime));
        frameStart += kFrameTime;
    }
    json Dump() { return Sorted(app::StateDump::Build(engine)); }

private:
    // The order of these members matters. The engine is given pointers to the device and the
    // soundtrack, so both are declared before it and destroyed after it, while the input refers to
    // the engine and goes first.
    engine::HeadlessDeviceServices device;
    const std::unique_ptr<SoundtrackClips> soundtrack = app::GameSetup::OpenSoundtrack(SoundtrackClips::Loading::Silent);
    engine::Engine engine;
    std::unique_ptr<app::ScriptedInput> input;
    double frameStart = 0.0;
};

// Writes the script to a file, runs the program to its end through the shell and reads back the
// dump it leaves.
json RunAlone(const GameRun& run) {
    const fs::path folder = OwnFolder(std::string(run.name) + "_alone");
    std::ofstream(folder / "run.script") << run.script;
    const std::string command = std::string(FWUMP_BINARY) + " --headless --frames " + std::to_string(kFrames) +
                                " --data-dir " + (folder / "data").string() + " --script " +
                                (folder / "run.script").string() + " --dump " + (folder / "dump.json").string() +
                                " " + run.arguments;
    const int status = std::system(command.c_str());
    // std::system returns a wait status and not the exit code. The first check rules out a process
    // ended by a signal, the second asks for exit code 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream dump(folder / "dump.json");
    return Sorted(json::parse(dump));
}

TEST(TwoGames, InterleavedInOneProcessEndAsEachDoesAlone) {
    const LevelData& levels = TestLevels();  // the same data/levels the program reads
    SteppedGame first(kRuns[0], levels, OwnFolder("first"));
    SteppedGame second(kRuns[1], levels, OwnFolder("second"));
    // Switching games after every frame gives shared state the most chances to pass from one game
    // to the other.
    for (int frame = 0; frame < kFrames; ++frame) {
        first.Step();
        second.Step();
    }
    const json survival = first.Dump();
    const json menus = second.Dump();
    // These three checks make sure that both scripts really did something; two games stuck in the
    // menu would match without proving anything.
    ASSERT_GE(survival["SaveManager"]["roundsPlayed"], 1) << "the survival game played rounds";
    ASSERT_EQ(menus["SaveManager"]["language"], 1) << "the menus game changed its language";
    ASSERT_EQ(menus["SaveManager"]["currentChallenge"], 2) << "and started challenge 2";
    EXPECT_EQ(survival, RunAlone(kRuns[0]));
    EXPECT_EQ(menus, RunAlone(kRuns[1]));
}

}  // namespace
