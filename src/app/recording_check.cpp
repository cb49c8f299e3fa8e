/*
 * Compares the recording's header with this build and the level data, and plays only a match to
 * its end in a local ReplayEngine.
 */
#include "app/recording_check.h"

#include "app/replay_engine.h"
#include "content/levels/level_loader.h"
#include "game/replay/recording_file.h"
#include "game/replay/round_recorder.h"

namespace app {

ReplayResult ReplayRecording(const Recording& recording, const LevelData& levels) {
    ReplayResult result;
    result.refusal =
        RecordingFile::Mismatch(recording.header, RoundRecorder::Version(), RoundRecorder::Build(), levels.digest);
    if (!result.Played()) return result;
    ReplayEngine replay(recording, levels);
    replay.PlayToEnd();
    // Round returns a reference into the engine, so the state is copied before the engine goes.
    result.round = replay.Round();
    result.outcome = replay.Outcome();
    result.framesPlayed = replay.FramesPlayed();
    return result;
}

}  // namespace app
