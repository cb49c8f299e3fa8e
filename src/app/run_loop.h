#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/scripted_input.h"

namespace engine {
class Engine;
}

namespace app {

// When a run ends besides a quit: after this many frames, or once a frame would start at or
// after this time. Empty limits never end the run.
struct RunLimit {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
};

// Where the run writes its results when it ends; empty paths are skipped.
struct RunOutputs {
    std::filesystem::path dumpFile;
    std::filesystem::path screenshotFile;
};

// The frame loop shared by the headless and the windowed runner. The engine's input source
// must be `input`. Script dump, screenshot and quit lines act at the start of the frame whose
// start time reaches them, before that frame runs, so "2 dump" sees the state after exactly
// 2 seconds of frames. The run ends at the limit, at a quit line, or when the game or the
// platform asks to quit; the final dump and screenshot are written whatever ended it.
class RunLoop {
public:
    // Real seconds of the next frame (the fixed frame time when headless).
    using FrameClock = std::function<double()>;

    static constexpr int kOutputFailed = 1;

    RunLoop(engine::Engine& engine, ScriptedInput& input, RunOutputs outputs);

    // Returns the exit status: 0, or kOutputFailed when a dump or screenshot could not be written.
    int Run(const FrameClock& clock, const RunLimit& limit);

private:
    bool LimitReached(const RunLimit& limit) const;
    bool QuitRequested() const;
    // False when a quit line ends the run.
    bool RunScriptCommands();
    void WriteDump(const std::filesystem::path& file);
    void RequestScreenshot(const std::filesystem::path& file);
    void PresentForScreenshot();
    void CheckScreenshot();
    void WriteFinalOutputs();

    engine::Engine& engine;
    ScriptedInput& input;
    RunOutputs outputs;
    int64_t framesRun = 0;
    double frameStartTime = 0.0;
    bool screenshotRequested = false;
    bool outputFailed = false;
};

}  // namespace app
