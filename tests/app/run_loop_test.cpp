/*
 * Runs app::RunLoop on a test engine with a parsed script as its input, and checks what ends a
 * run, which frame a dump sees and which status comes back. The fixture's Run connects the parts;
 * the loop writes JSON dumps to the temporary folder, and the tests read the frame count out of
 * them. That count is the number of frames played so far, so it shows exactly where a run or a
 * dump stopped. The last test needs no engine and checks the frame limit that the headless runner
 * works out from its options.
 */
#include "app/run_loop.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/headless_runner.h"
#include "app_test_engine.h"
#include "engine/core/log.h"

namespace {

using app::RunLimit;
using app::RunLoop;
using app::Script;
using app::ScriptedInput;

class RunLoopTest : public AppTestEngine {
protected:
    // A script that does not parse fails the test, but an empty one is returned so that the caller
    // can go on without touching an empty optional.
    static Script Parse(const std::string& text) {
        auto result = Script::Parse(text);
        EXPECT_TRUE(result.script) << result.error;
        return result.script.value_or(Script());
    }

    // A missing or broken dump makes the parser throw, which gtest reports as a failure of the
    // test.
    static nlohmann::json ReadDump(const std::string& path) {
        std::ifstream file(path);
        return nlohmann::json::parse(file);
    }

    // The input lives on this function's stack, so it is taken out of the engine again before the
    // function returns.
    int Run(const std::string& script, const RunLimit& limit, const std::string& dumpFile) {
        ScriptedInput input(engine, Parse(script));
        engine.SetInputSource(&input);
        RunLoop loop(engine, input, {dumpFile, {}});
        const int status = loop.Run([] { return kFrameTime; }, limit);
        engine.SetInputSource(nullptr);
        return status;
    }

    const std::string dir = testing::TempDir();
};

// At 60 frames a second the frame that starts at 0.5 s has index 30. Its dump line is carried out
// before it plays, so 30 frames are counted.
TEST_F(RunLoopTest, DumpLineSeesTheStateAtItsTimeAndTheFinalDumpTheEnd) {
    const std::string middle = dir + "run_loop_middle.json";
    const std::string last = dir + "run_loop_last.json";
    EXPECT_EQ(Run("0.5 dump " + middle + "\n", {120, std::nullopt}, last), 0);
    EXPECT_EQ(ReadDump(middle)["frame"], 30);
    EXPECT_EQ(ReadDump(last)["frame"], 120);
}

TEST_F(RunLoopTest, QuitLineEndsTheRunBeforeItsFrame) {
    const std::string last = dir + "run_loop_quit.json";
    // Neither a frame nor a seconds limit is set, so the quit line alone can end this run.
    EXPECT_EQ(Run("1 quit\n", {}, last), 0);
    EXPECT_EQ(ReadDump(last)["frame"], 60);
}

TEST_F(RunLoopTest, GameAskingToQuitEndsTheRun) {
    class Quitter : public engine::Component {
        void Update() override {
            // During Update the count already includes the running frame, so the fifth frame asks
            // to quit and is still finished and counted.
            if (time().frameCount == 5) engine().device().Quit();
        }
    };
    engine.scene().CreateObject("Quitter").AddComponent<Quitter>();
    const std::string last = dir + "run_loop_game_quit.json";
    EXPECT_EQ(Run("", {1000, std::nullopt}, last), 0);
    EXPECT_EQ(ReadDump(last)["frame"], 5);
}

// Frames 0 to 29 start before 0.5 s and are played; frame 30 would start at 0.5 s and is not.
TEST_F(RunLoopTest, SecondsLimitCountsFrameStartTimes) {
    const std::string last = dir + "run_loop_seconds.json";
    EXPECT_EQ(Run("", {std::nullopt, 0.5}, last), 0);
    EXPECT_EQ(ReadDump(last)["frame"], 30);
}

TEST_F(RunLoopTest, UnwritableDumpFailsTheRunWithStatusOne) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&errors](engine::Log::Level, const std::string& line) { errors.push_back(line); });
    const int status = Run("0 dump /nonexistent-folder/a.json\n", {2, std::nullopt}, "");
    // The sink writes to a local vector, so it is removed before the assertions, which may leave
    // the test early.
    engine::Log::SetSink({});
    EXPECT_EQ(status, RunLoop::kOutputFailed);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("/nonexistent-folder/a.json"), std::string::npos) << errors[0];
}

TEST_F(RunLoopTest, ScreenshotWithoutAPictureFailsTheRun) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&errors](engine::Log::Level, const std::string& line) { errors.push_back(line); });
    const int status = Run("0 screenshot " + dir + "never.png\n", {1, std::nullopt}, "");
    engine::Log::SetSink({});
    EXPECT_EQ(status, RunLoop::kOutputFailed);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("never.png"), std::string::npos) << errors[0];
}

TEST(HeadlessRunnerLimit, FollowsFramesSecondsOrTheScript) {
    auto withQuit = Script::Parse("3 quit\n").script.value();
    const Script noQuit;
    app::AppOptions options;
    options.frameTime = 0.02;
    // 10 s / 0.02 s = 500 frames.
    EXPECT_EQ(app::HeadlessRunner::LimitFor(options, noQuit).frames, 500) << "10 seconds by default";
    EXPECT_FALSE(app::HeadlessRunner::LimitFor(options, withQuit).frames) << "the quit line ends it";
    options.seconds = 1.01;
    // 1.01 / 0.02 = 50.5, which becomes 51. Given seconds set a limit even when the script has a
    // quit line.
    EXPECT_EQ(app::HeadlessRunner::LimitFor(options, withQuit).frames, 51) << "rounded to whole frames";
    options.seconds.reset();
    options.frames = 7;
    EXPECT_EQ(app::HeadlessRunner::LimitFor(options, withQuit).frames, 7);
}

}  // namespace
