/*
 * Checks how the board server's arguments become options, a refusal or the help text, and that
 * help and manual page both cover the option table. Every parse goes through one helper that
 * supplies the program name. A good line yields options; a bad one yields no options, a message
 * and exit code 2.
 */
#include "board/board_command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace board {
namespace {

// Puts a program name at index 0, where argv carries it, so the cases list only real arguments.
// The vector is taken by value because it is changed here.
BoardCommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "fwump-board");
    return ParseBoardCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(BoardCommandLine, ReadsTheServersOptions) {
    const BoardCommandLine parsed = Parse({"--db", "boards.db", "--listen", "0.0.0.0:9000", "--threads", "3",
                                           "--submissions-per-minute", "5", "--request-bytes", "4096"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->database, "boards.db");
    EXPECT_EQ(parsed.options->host, "0.0.0.0");
    EXPECT_EQ(parsed.options->port, 9000);
    EXPECT_EQ(parsed.options->threads, 3);
    EXPECT_EQ(parsed.options->limits.submissionsPerMinute, 5);
    EXPECT_EQ(parsed.options->limits.requestBytes, 4096u);
    // With only the required --db given, the port falls back to the default.
    EXPECT_EQ(Parse({"--db", "b.db"}).options->port, BoardOptions::kDefaultPort);
}

TEST(BoardCommandLine, RefusesABadCommandLineWithExitStatus2) {
    // Each row breaks one rule: 'localhost' has no port, ':80' has no host, 65536 is one past the
    // highest port, and 0 is one below the fewest threads.
    const struct {
        std::vector<const char*> arguments;
        const char* message;
    } cases[] = {
        {{}, "--db is required"},
        {{"--db", "b.db", "--listen", "localhost"}, "'localhost' is not HOST:PORT"},
        {{"--db", "b.db", "--listen", ":80"}, "':80' is not HOST:PORT"},
        {{"--db", "b.db", "--listen", "127.0.0.1:65536"}, "is not HOST:PORT"},
        {{"--db", "b.db", "--threads", "0"}, "must be a whole number from 1 to 256"},
        {{"--db", "b.db", "--submissions-per-minute", "ten"}, "must be a whole number from 1"},
        {{"--db", "b.db", "--levels", "/no/such/folder"}, "/no/such/folder"},
        {{"--db", "b.db", "--frobnicate"}, "--frobnicate"},
    };
    for (const auto& c : cases) {
        const BoardCommandLine parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.options) << c.message;
        EXPECT_EQ(parsed.exitCode, 2) << c.message;
        // Searched as a substring, so a row needs to give only the telling part of the message.
        EXPECT_NE(parsed.message.find(c.message), std::string::npos) << parsed.message;
    }
}

TEST(BoardCommandLine, HelpAndTheManualPageListEveryOption) {
    const BoardCommandLine help = Parse({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    const std::string page = BoardManualPage("2026-12-25");
    // rfind from position 0 can match only at the very start, so the page has to begin with its
    // title line.
    EXPECT_EQ(page.rfind(".TH FWUMP\\-BOARD 1 ", 0), 0u);
    for (const app::OptionText& option : BoardOptionTable()) {
        std::string roffName;
        // Roff may set a bare hyphen as a typographic one, so the page escapes it; --db is looked
        // for as \-\-db.
        for (const char c : std::string(option.name)) roffName += c == '-' ? std::string("\\-") : std::string(1, c);
        // The table joins the two help names with a bare comma, while the page has a space after
        // it.
        if (roffName == "\\-h,\\-\\-help") roffName = "\\-h, \\-\\-help";
        EXPECT_NE(help.message.find(option.help), std::string::npos) << option.name;
        EXPECT_NE(page.find("\\fB" + roffName + "\\fR"), std::string::npos) << option.name;
    }
}

}  // namespace
}  // namespace board
