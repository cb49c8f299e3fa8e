/*
 * Runs frames until a script line, a limit or a quit request ends them, then writes the final
 * outputs. Script commands are handled between frames, against a running sum of frame times. A
 * screenshot is first requested and only judged after a frame has been presented. Any failed
 * output is remembered and decides the exit status, but does not stop the run.
 */
#include "app/run_loop.h"

#include "app/quit_signal.h"
#include "app/state_dump.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device_services.h"
#include "engine/render/render_system.h"

namespace app {
namespace {

// The same tolerance as the script's: a sum of frame times may fall a hair short.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

RunLoop::RunLoop(engine::Engine& engine, ScriptedInput& input, RunOutputs outputs)
    : engine(engine), input(input), outputs(std::move(outputs)) {}

int RunLoop::Run(const FrameClock& clock, const RunLimit& limit) {
    // Script commands go before the limit test, so a "2 dump" line still acts in a run limited to
    // 2 seconds, after its last frame.
    while (RunScriptCommands() && !LimitReached(limit)) {
        const double frameTime = clock();
        engine.Frame(static_cast<float>(frameTime));
        CheckScreenshot();
        ++framesRun;
        // The sum is kept in double, while the engine gets each frame time as a float.
        frameStartTime += frameTime;
        if (QuitRequested()) break;
    }
    WriteFinalOutputs();
    return outputFailed ? kOutputFailed : 0;
}

bool RunLoop::LimitReached(const RunLimit& limit) const {
    if (limit.frames && framesRun >= *limit.frames) return true;
    // Sixty frames of 1/60 s may add up to 0.9999999999999999; the tolerance lets that count as 1
    // second.
    return limit.seconds && frameStartTime + kTimeTolerance >= *limit.seconds;
}

bool RunLoop::QuitRequested() const {
    return engine.QuitRequested() || engine.device().QuitRequested() || QuitSignalled();
}

bool RunLoop::RunScriptCommands() {
    for (const ScriptEvent& command : input.BeginFrame(frameStartTime)) {
        switch (command.command) {
            case ScriptCommand::Dump: WriteDump(command.text); break;
            case ScriptCommand::Screenshot: RequestScreenshot(command.text); break;
            // Returns at once, so commands listed after the quit in the same frame are not carried
            // out.
            case ScriptCommand::Quit: return false;
            default: break;
        }
    }
    return true;
}

void RunLoop::WriteDump(const std::filesystem::path& file) {
    const engine::Status status = StateDump::Write(engine, file);
    if (status.IsOk()) return;
    engine::Log::Error(status.Error());
    outputFailed = true;
}

void RunLoop::RequestScreenshot(const std::filesystem::path& file) {
    engine.render().RequestScreenshot(file.string());
    screenshotRequested = true;
}

void RunLoop::PresentForScreenshot() {
    engine.render().EndFrame();
    CheckScreenshot();
}

void RunLoop::CheckScreenshot() {
    if (!screenshotRequested) return;
    // Cleared before judging, so a request is checked once and later frames do not report it
    // again.
    screenshotRequested = false;
    const auto& outcome = engine.render().LastScreenshot();
    if (!outcome || !outcome->saved) outputFailed = true;
}

// The run may end between frames (a quit line), so the last frame's picture is presented
// once more for the screenshots still to take.
void RunLoop::WriteFinalOutputs() {
    // A script screenshot still pending is presented and judged before the final one is requested,
    // so the two do not share one presentation.
    if (!outputs.dumpFile.empty()) WriteDump(outputs.dumpFile);
    if (screenshotRequested) PresentForScreenshot();
    if (outputs.screenshotFile.empty()) return;
    RequestScreenshot(outputs.screenshotFile);
    PresentForScreenshot();
}

}  // namespace app
