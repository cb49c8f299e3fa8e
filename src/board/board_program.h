#pragma once

namespace board {

// fwump-board's main: parses the command line, opens the database, answers until SIGINT or
// SIGTERM, and returns the exit status.
int RunBoardProgram(int argc, const char* const* argv);

}  // namespace board
