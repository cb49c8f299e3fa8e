#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "app/command_line.h"
#include "board/board_service.h"

namespace board {

struct BoardOptions {
    static constexpr int kDefaultPort = 8470;
    static constexpr int kMostThreads = 256;
    static constexpr int kMostPerMinute = 100000;
    static constexpr int kLongestReplayMinutesAllowed = 300;

    std::filesystem::path database;
    std::string host = "127.0.0.1";
    // 0: any free port (the server says which).
    int port = kDefaultPort;
    // Requests answered, and so recordings checked, at once.
    int threads = 8;
    BoardLimits limits;
    int longestReplayMinutes = 30;
    // Empty: the installed level data, else the source tree's.
    std::filesystem::path levelsDir;
};

struct BoardCommandLine {
    std::optional<BoardOptions> options;
    // --help and --version exit 0 with text for stdout; errors exit 2 with text for stderr.
    int exitCode = 0;
    std::string message;
};

BoardCommandLine ParseBoardCommandLine(int argc, const char* const* argv);
std::span<const app::OptionText> BoardOptionTable();
// The manual page fwump-board(1), made from the same table as --help.
std::string BoardManualPage(std::string_view date);

}  // namespace board
