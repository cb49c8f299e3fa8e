/*
 * Plays a recording back for a person or for a check. Run reads the file, refuses a mismatch, then
 * plays it headless at full speed or in a window at its recorded pace. Afterwards WriteOutputs
 * saves the requested files and Report compares the outcome with the recorded one. Show borrows a
 * window that is already open and does neither of these last two steps.
 */
#include "app/replay_runner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "app/replay_engine.h"
#include "app/state_dump.h"
#include "app/windowed_runner.h"
#include "content/levels/level_loader.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "game/replay/recording_file.h"
#include "game/replay/round_recorder.h"
#include "platform/sdl/sdl_platform.h"

namespace app {
namespace {

// As the round's screen shows them: the score times 100, the time with two decimals.
std::string Describe(const RoundOutcome& outcome) {
    // std::to_chars writes no terminating NUL, so the text is built from the range it filled. A
    // score of 1.25 and a time of 12.5 read "score 125, time 12.50 s".
    char time[32];
    const auto end = std::to_chars(time, time + sizeof time, outcome.time, std::chars_format::fixed, 2).ptr;
    return "score " + std::to_string(std::llround(static_cast<double>(outcome.score) * 100.0)) + ", time " +
           std::string(time, end) + " s, " + std::to_string(outcome.fwumps) + " fwumps, " +
           (outcome.won ? "won" : "not won");
}

// Frames go out no faster than they were played; a slow machine just shows them late.
void PlayAtPace(ReplayEngine& replay) {
    // Every deadline counts from this one moment, so oversleeping in one frame does not add up
    // over the replay.
    const auto started = std::chrono::steady_clock::now();
    // The stop and quit tests come before Step, so no further frame is played after either.
    while (!replay.ViewerStopped() && !replay.QuitRequested() && replay.Step()) {
        // When unscaledTime reads 2.0, the loop sleeps until two seconds after the start. If that
        // moment has passed, sleep_until returns at once and the replay catches up.
        const std::chrono::duration<double> played(replay.Engine().time().unscaledTime);
        std::this_thread::sleep_until(started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(played));
    }
}

int Report(const Recording& recording, ReplayEngine& replay) {
    // A replay cut short has no ending to compare, so stopping it counts as success.
    if (replay.ViewerStopped() || replay.QuitRequested()) {
        std::cout << "replay: stopped after " << replay.FramesPlayed() << " of " << recording.frames.size()
                  << " frames\n";
        return 0;
    }
    const std::optional<RoundOutcome> reached = replay.Outcome();
    if (reached && *reached == recording.outcome) {
        std::cout << "replay: " << recording.ModeName() << " round, " << Describe(*reached) << "\n";
        return 0;
    }
    std::cerr << "fwump: the replay ended otherwise than the recording: recorded " << Describe(recording.outcome)
              << "; replayed " << (reached ? Describe(*reached) : "a round that did not end") << "\n";
    return ReplayRunner::kEndedOtherwise;
}

// A failed dump does not keep the screenshot from being tried; either failure alone sets the
// status.
int WriteOutputs(const AppOptions& options, ReplayEngine& replay) {
    int status = 0;
    if (!options.dumpFile.empty()) {
        const engine::Status written = StateDump::Write(replay.Engine(), options.dumpFile);
        if (!written.IsOk()) {
            engine::Log::Error(written.Error());
            status = ReplayRunner::kEndedOtherwise;
        }
    }
    if (!options.screenshotFile.empty()) {
        engine::RenderSystem& render = replay.Engine().render();
        render.RequestScreenshot(options.screenshotFile.string());
        // The request is carried out when a frame is presented, and no further game frame follows
        // here, so the last picture is presented again.
        render.EndFrame();
        if (!render.LastScreenshot() || !render.LastScreenshot()->saved) status = ReplayRunner::kEndedOtherwise;
    }
    return status;
}

int PlayInWindow(const AppOptions& options, const Recording& recording, const LevelData& levels) {
    std::string error;
    // Declared before the replay, which holds references to its backend and input, so the window
    // outlives it.
    const auto platform = WindowedRunner::OpenWindow(options, error);
    if (!platform) {
        WindowedRunner::ReportNoWindow(error);
        return WindowedRunner::kNoWindow;
    }
    ReplayEngine replay(recording, levels, ReplayEngine::Window{platform->Backend(), platform->Input()});
    PlayAtPace(replay);
    // The files are written before the comparison, so a replay that ended otherwise still leaves
    // its dump for inspection.
    const int outputs = WriteOutputs(options, replay);
    const int ending = Report(recording, replay);
    return ending != 0 ? ending : outputs;
}

}  // namespace

int ReplayRunner::Run(const AppOptions& options, const LevelData& levels) {
    const std::string file = options.replayFile.string();
    const DecodedRecording read = RecordingFile::Read(options.replayFile);
    if (!read.recording) {
        std::cerr << "fwump: " << file << " " << read.error << "\n";
        return CommandLineResult::kUsageError;
    }
    const Recording& recording = *read.recording;
    // Checked before a window opens or an engine is built, so a recording that cannot be replayed
    // costs nothing more than reading it.
    const std::string mismatch =
        RecordingFile::Mismatch(recording.header, RoundRecorder::Version(), RoundRecorder::Build(), levels.digest);
    if (!mismatch.empty()) {
        std::cerr << "fwump: " << file << " " << mismatch << "\n";
        return CommandLineResult::kUsageError;
    }
    if (!options.headless) return PlayInWindow(options, recording, levels);
    ReplayEngine replay(recording, levels);
    replay.PlayToEnd();
    const int outputs = WriteOutputs(options, replay);
    const int ending = Report(recording, replay);
    // The ending's status takes precedence; a failed output shows only when the ending was right.
    return ending != 0 ? ending : outputs;
}

bool ReplayRunner::Show(const Recording& recording, const LevelData& levels, engine::SdlPlatform& window) {
    ReplayEngine replay(recording, levels, ReplayEngine::Window{window.Backend(), window.Input()});
    PlayAtPace(replay);
    // A viewer who merely stops the replay still yields true; only a quit request yields false.
    return !replay.QuitRequested();
}

}  // namespace app
