#pragma once

#include <memory>

#include "board/board_command_line.h"
#include "board/submission_check.h"

namespace board {

// The check the server runs: the recording replayed headless with the game's own round code.
// Throws when the level data cannot be read.
std::unique_ptr<SubmissionCheck> MakeReplaySubmissionCheck(const BoardOptions& options, const char* programPath);

}  // namespace board
