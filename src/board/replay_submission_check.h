#pragma once

#include <memory>

#include "board/board_command_line.h"
#include "board/submission_check.h"
#include "content/levels/level_loader.h"

namespace board {

// A recording checked by replaying it headless with the game's own round code, in an engine of
// its own (so several run side by side): it earns the score its replay reaches, on the board
// of its mode, when the replay ends the round as the recording says.
class ReplaySubmissionCheck final : public SubmissionCheck {
public:
    // Windows may run fast; a recording with more frames a second than this is no round played.
    static constexpr double kMostFramesPerSecond = 250.0;

    ReplaySubmissionCheck(LevelData levels, double longestRoundSeconds);
    CheckVerdict Check(std::span<const std::uint8_t> recording) const override;

private:
    LevelData levels;
    double longestRoundSeconds;
};

// The check over the level data of --levels, else the installed one; throws when it cannot be
// read (the reason is on stderr).
std::unique_ptr<SubmissionCheck> MakeReplaySubmissionCheck(const BoardOptions& options);

}  // namespace board
