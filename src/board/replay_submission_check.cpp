/*
 * Judges a recording in stages: decode it, bound its length, replay it, compare the outcome, then
 * work out the board and score it earned. The cheap tests come before the replay, and the first
 * failure returns a refusal with its reason.
 */
#include "board/replay_submission_check.h"

#include <cmath>
#include <cstdio>

#include "app/game_setup.h"
#include "app/recording_check.h"
#include "game/replay/recording_file.h"
#include "online/round_board.h"

namespace board {
namespace {

std::string OutcomeText(const RoundOutcome& outcome) {
    char text[128];
    std::snprintf(text, sizeof text, "score %.3f, time %.3f s, %d fwumps, %s", outcome.score, outcome.time,
                  outcome.fwumps, outcome.won ? "won" : "not won");
    return text;
}

}  // namespace

ReplaySubmissionCheck::ReplaySubmissionCheck(LevelData levels, double longestRoundSeconds)
    : levels(std::move(levels)), longestRoundSeconds(longestRoundSeconds) {}

CheckVerdict ReplaySubmissionCheck::Check(std::span<const std::uint8_t> bytes) const {
    const DecodedRecording decoded = RecordingFile::Decode(bytes);
    if (!decoded.recording) return CheckVerdict::Refused("the recording cannot be read: " + decoded.error);
    const Recording& recording = *decoded.recording;
    double seconds = 0.0;
    for (const RecordedFrame& frame : recording.frames) seconds += frame.frameTime;
    // The frame count is bounded separately because tiny frame times add up to little however many
    // there are. With a limit of 10 minutes, that is 600 seconds and at most 600 * 250 = 150000
    // frames.
    if (seconds > longestRoundSeconds ||
        static_cast<double>(recording.frames.size()) > longestRoundSeconds * kMostFramesPerSecond) {
        return CheckVerdict::Refused("the round is longer than " + std::to_string(std::lround(longestRoundSeconds / 60)) +
                                     " minutes");
    }
    const app::ReplayResult replayed = app::ReplayRecording(recording, levels);
    if (!replayed.Played()) return CheckVerdict::Refused(replayed.refusal);
    if (!replayed.Reached(recording.outcome)) {
        // A replay can run without reaching an end, so its outcome may be absent and must be
        // tested before it is formatted.
        const std::string reached = replayed.outcome ? OutcomeText(*replayed.outcome) : "a round that did not end";
        return CheckVerdict::Refused("the replay reached " + reached + ", not the recorded " +
                                     OutcomeText(recording.outcome));
    }
    const RoundBoard earned = RoundBoard::Of(recording);
    // An empty board name is how RoundBoard reports a round that earns no entry.
    if (earned.board.empty()) return CheckVerdict::Refused("a challenge that was not won has no time");
    // The empty refusal is what makes Accepted() true.
    return {{}, earned.board, earned.score, earned.higherIsBetter};
}

std::unique_ptr<SubmissionCheck> MakeReplaySubmissionCheck(const BoardOptions& options) {
    app::AppOptions found;
    found.levelsDir = options.levelsDir;
    std::optional<LevelData> levels = app::GameSetup::LoadLevels(found);
    if (!levels) throw std::runtime_error("no level data to replay recordings with");
    // The option is in minutes, the check works in seconds.
    return std::make_unique<ReplaySubmissionCheck>(std::move(*levels), 60.0 * options.longestReplayMinutes);
}

}  // namespace board
