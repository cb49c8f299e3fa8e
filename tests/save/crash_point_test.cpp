// Kills a launch of the real game at each of its file-system calls in turn, while it saves
// and while it recovers from damaged files, and checks that the next launch always finds the
// old or the new progress, never the defaults, and leaves nothing unreadable behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/storage/log_capture.h"
#include "engine/storage/preferences_store.h"
#include "engine/storage/tagged_value_store.h"
#include "engine/storage/temp_folder.h"
#include "game/game_context.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOldLaunches = 41;
const std::string kGarbage = "\x89PNG not a store\n\xff\xfe";

// A system call to kill at, and whether its calls to read a file count too.
struct CallKind {
    const char* name;
    // Opening a file to read it changes nothing on disk, and counting those opens would
    // hide the writes' opens: the game reads on one thread and writes on another, and strace
    // counts each thread's calls apart.
    bool writesOnly;
};

const CallKind kCallKinds[] = {
    {"openat", true}, {"write", false}, {"fsync", false}, {"rename", false}, {"link", false}, {"unlink", false},
};

// The names in the data folder whose calls are counted.
std::vector<fs::path> CountedPaths(const fs::path& folder, const CallKind& kind) {
    std::vector<fs::path> paths = {folder, folder / "fwump.kv.tmp", folder / "preferences.txt.tmp"};
    if (kind.writesOnly) return paths;
    for (const char* name : {"fwump.kv", "preferences.txt"}) {
        for (const char* suffix : {"", ".bak", ".corrupt-1", ".bak.corrupt-1"}) {
            paths.push_back(folder / (std::string(name) + suffix));
        }
    }
    return paths;
}

enum class Ending { Completed, Killed, Failed };

Ending EndingOf(int status) {
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Ending::Killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ending::Completed : Ending::Failed;
}

// Starts `arguments` with stdout and stderr muted.
pid_t Start(const std::vector<std::string>& arguments) {
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

Ending Run(const std::vector<std::string>& arguments) {
    const pid_t child = Start(arguments);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return Ending::Failed;
    return EndingOf(status);
}

// Runs every command, several side by side, and gives how each ended.
std::vector<Ending> RunAll(const std::vector<std::vector<std::string>>& commands) {
    const size_t sideBySide = std::max(2u, std::thread::hardware_concurrency());
    std::vector<Ending> endings(commands.size(), Ending::Failed);
    std::map<pid_t, size_t> running;
    size_t next = 0;
    while (next < commands.size() || !running.empty()) {
        if (next < commands.size() && running.size() < sideBySide) {
            const pid_t child = Start(commands[next]);
            if (child > 0) running[child] = next;
            ++next;
            continue;
        }
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        if (auto found = running.find(done); found != running.end()) {
            endings[found->second] = EndingOf(status);
            running.erase(found);
        }
    }
    return endings;
}

std::vector<std::string> Strace(const std::string& call) { return {"strace", "-f", "-qq", "-e", "trace=" + call}; }

// Why this machine cannot run the test, or nothing.
std::optional<std::string> WhyStraceCannotRun() {
    std::vector<std::string> probe = Strace("write");
    for (const char* argument : {"-o", "/dev/null", "true"}) probe.push_back(argument);
    if (Run(probe) == Ending::Completed) return std::nullopt;
    return Run({"strace", "-V"}) == Ending::Completed ? "strace cannot trace here (ptrace is not permitted)"
                                                       : "strace is not installed (scripts/setup installs it)";
}

// One headless launch of the game under strace, killed at the `n`th counted call of `kind`,
// or with n = 0, writing the counted calls to `trace`.
std::vector<std::string> Launch(const fs::path& folder, const CallKind& kind, int n, const fs::path& trace = "/dev/null") {
    std::vector<std::string> command = Strace(kind.name);
    for (const auto& path : CountedPaths(folder, kind)) {
        command.push_back("-P");
        command.push_back(path.string());
    }
    command.push_back("-o");
    command.push_back(trace.string());
    if (n > 0) command.push_back("--inject=" + std::string(kind.name) + ":signal=KILL:when=" + std::to_string(n));
    for (const char* argument : {FWUMP_BINARY, "--headless", "--frames", "1", "--data-dir"}) command.push_back(argument);
    command.push_back(folder.string());
    return command;
}

// The most calls one thread made in a trace: strace counts the calls of each thread apart.
int MostCallsOfOneThread(const fs::path& trace) {
    std::map<std::string, int> callsOfThread;
    std::istringstream lines(engine::test::ReadBytes(trace));
    for (std::string line; std::getline(lines, line);) {
        if (line.find('(') == std::string::npos || line.find("resumed>") != std::string::npos) continue;
        ++callsOfThread[line.substr(0, line.find(' '))];
    }
    int most = 0;
    for (const auto& [thread, calls] : callsOfThread) most = std::max(most, calls);
    return most;
}

bool SomeFileHolds(const fs::path& folder, const std::string& bytes) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (engine::test::ReadBytes(entry.path()) == bytes) return true;
    }
    return false;
}

struct Scenario {
    const char* what;
    void (*damage)(const fs::path& folder);
    bool leavesGarbage;  // which must still be somewhere in the folder afterwards
};

const Scenario kScenarios[] = {
    {"saving", [](const fs::path&) {}, false},
    {"recovering unreadable files",
     [](const fs::path& folder) {
         engine::test::WriteBytes(folder / "fwump.kv", kGarbage);
         engine::test::WriteBytes(folder / "preferences.txt", kGarbage);
     },
     true},
    {"recovering a missing and an empty file",
     [](const fs::path& folder) {
         fs::remove(folder / "fwump.kv");
         engine::test::WriteBytes(folder / "preferences.txt", "fwump-prefs 1\n");
     },
     false},
};

class CrashPointTest : public ::testing::Test {
protected:
    // The progress of 41 launches, in the file and in its backup, then each scenario's damage;
    // copied for each launch, since storing it durably every time would take most of the test.
    void SetUp() override {
        if (auto why = WhyStraceCannotRun()) GTEST_SKIP() << *why;
        for (const Scenario& scenario : kScenarios) {
            const fs::path folder = Laid(scenario);
            fs::create_directories(folder);
            engine::Engine earlier;
            GameContext& game = Game(earlier);
            game.saveManager.SetDataFolder(folder);
            game.save.timesOpened = kOldLaunches;
            game.save.customControls = 1;
            game.save.fwumpButton = engine::KeyCode::Q;
            game.saveManager.SaveData();
            engine::test::WaitForDisk();
            game.saveManager.SaveData();
            engine::test::WaitForDisk();
            scenario.damage(folder);
        }
    }

    fs::path Laid(const Scenario& scenario) const { return root.Path() / ("laid-" + std::to_string(&scenario - kScenarios)); }

    // A data folder of its own for one launch, laid out for the scenario.
    fs::path NewFolder(const Scenario& scenario) {
        const fs::path folder = root.Path() / std::to_string(folders++);
        fs::copy(Laid(scenario), folder);
        return folder;
    }

    // The next launch loads one of `launches` and the stored binding, and leaves both files
    // readable as they are.
    static void ExpectNextLaunchFinds(const fs::path& folder, const std::set<int>& launches, const Scenario& scenario) {
        engine::Engine next;
        GameContext& game = Game(next);
        game.saveManager.SetDataFolder(folder);
        game.saveManager.LoadData();
        EXPECT_TRUE(launches.contains(game.save.timesOpened)) << game.save.timesOpened;
        EXPECT_EQ(game.save.customControls, 1);
        EXPECT_EQ(game.save.fwumpButton, engine::KeyCode::Q);
        engine::test::WaitForDisk();
        EXPECT_EQ(engine::TaggedValueStore(folder).Load("fwump.kv").outcome, engine::LoadOutcome::Loaded);
        EXPECT_EQ(engine::PreferencesStore(folder).Load().outcome, engine::LoadOutcome::Loaded);
        if (scenario.leavesGarbage) {
            EXPECT_TRUE(SomeFileHolds(folder, kGarbage)) << "the unreadable file is kept";
        }
        for (const char* name : {"fwump.kv", "preferences.txt"}) {
            EXPECT_FALSE(fs::exists(folder / (std::string(name) + ".corrupt-2"))) << "a recovery done again keeps one copy";
        }
    }

    engine::test::TempFolder root;
    engine::test::LogCapture log;
    int folders = 0;
};

// One launch to kill, and where.
struct KillPoint {
    const Scenario* scenario;
    const CallKind* kind;
    int n;
    fs::path folder;
};

TEST_F(CrashPointTest, EveryKillLeavesTheOldOrTheNewProgress) {
    // A launch left alone shows how many calls of each kind there are to kill at.
    std::vector<KillPoint> untouched;
    std::vector<std::vector<std::string>> commands;
    for (const Scenario& scenario : kScenarios) {
        for (const CallKind& kind : kCallKinds) {
            untouched.push_back({&scenario, &kind, 0, NewFolder(scenario)});
            commands.push_back(Launch(untouched.back().folder, kind, 0, untouched.back().folder.string() + ".trace"));
        }
    }
    ASSERT_EQ(RunAll(commands), std::vector<Ending>(commands.size(), Ending::Completed));

    std::vector<KillPoint> points;
    commands.clear();
    for (const KillPoint& count : untouched) {
        const int calls = MostCallsOfOneThread(count.folder.string() + ".trace");
        EXPECT_GT(calls, 0) << count.scenario->what << ": no " << count.kind->name << " call to the data folder";
        // One past the last call: a launch that ends without a kill leaves the new progress.
        for (int n = 1; n <= calls + 1; ++n) {
            points.push_back({count.scenario, count.kind, n, NewFolder(*count.scenario)});
            commands.push_back(Launch(points.back().folder, *count.kind, n));
        }
    }
    const std::vector<Ending> endings = RunAll(commands);

    int kills = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const KillPoint& point = points[i];
        SCOPED_TRACE(std::string(point.scenario->what) + ", killed at " + point.kind->name + " " + std::to_string(point.n));
        ASSERT_NE(endings[i], Ending::Failed);
        if (endings[i] == Ending::Killed) ++kills;
        const std::set<int> expected = endings[i] == Ending::Killed ? std::set<int>{kOldLaunches, kOldLaunches + 1}
                                                                    : std::set<int>{kOldLaunches + 1};
        ExpectNextLaunchFinds(point.folder, expected, *point.scenario);
    }
    EXPECT_GT(kills, 0);
    std::cout << "[ crash points ] " << kills << " kills in " << points.size() << " launches\n";
}

}  // namespace
