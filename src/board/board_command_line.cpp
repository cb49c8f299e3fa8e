/*
 * Turns the server's arguments into BoardOptions, or into an exit status with the text to print.
 * One table of option texts feeds the parser, the manual page and BoardOptionTable, so their
 * wording stays the same. Parser binds each option to a member, and ParseBoardCommandLine converts
 * the two values that are read in another form, the listen address and the request size, once
 * parsing has succeeded.
 */
#include "board/board_command_line.h"

#include <cstdint>
#include <sstream>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/manual_page.h"
#include "app/option_table.h"

namespace board {
namespace {

constexpr const char* kSummary = "fwump-board, a leaderboard server for Fwump that checks every score by replaying it";
constexpr const char* kExitStatus = "0 after a clean stop, 1 when the database or the address cannot be used, 2 for a "
                                    "bad command line.";
constexpr const char* kGroup = "Options";

// Options are looked up here by name, so a new row also needs its call in Parser, under the same
// spelling. The defaults are written out in the texts and have to be changed together with those
// in BoardOptions.
constexpr app::OptionText kOptions[] = {
    {"--db", "FILE", "SQLite database of the players and their scores (made when missing)", kGroup},
    {"--listen", "HOST:PORT", "Address to answer on (default 127.0.0.1:8470; port 0 takes any free one)", kGroup},
    {"--threads", "N", "Requests answered, and recordings checked, at once (default: the processor count)", kGroup},
    {"--submissions-per-minute", "N", "Submissions one player may make in any minute (default 10)", kGroup},
    {"--registrations-per-minute", "N", "Registrations one address may make in any minute (default 10)", kGroup},
    {"--request-bytes", "N", "Largest request body in bytes, recording included (default 1048576)", kGroup},
    {"--longest-replay", "MINUTES", "Longest round a submitted recording may hold (default 30)", kGroup},
    {"--levels", "DIR", "Track data the recordings are replayed on (default: the installed one)", kGroup},
    {"--version", "", "Print the version and exit", kGroup},
    {"-h,--help", "", "Print this help and exit", kGroup},
};

const app::OptionText& TextOf(std::string_view name) { return app::OptionNamed(kOptions, name); }

struct Listen {
    std::string host;
    int port = 0;
};

std::optional<Listen> ParseListen(const std::string& text) {
    // Splits at the last colon, so a host may contain colons itself: "::1:8470" gives host "::1"
    // and port 8470. A leading colon with no host before it is refused.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    const std::optional<int64_t> port = app::WholeNumber(std::string_view(text).substr(colon + 1));
    // Checked on the 64-bit value, before it is narrowed to int.
    if (!port || *port < 0 || *port > 65535) return std::nullopt;
    return Listen{text.substr(0, colon), static_cast<int>(*port)};
}

// Both bounds are allowed. An empty result means valid to CLI11, and other text is the error
// message. The bounds are captured by value because the check runs long after this call has
// returned.
CLI::Validator InRange(int lowest, int highest) {
    return CLI::Validator(
        [lowest, highest](std::string& text) -> std::string {
            const std::optional<int64_t> value = app::WholeNumber(text);
            if (value && *value >= lowest && *value <= highest) return {};
            return "must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
        },
        "");
}

template <class Target>
CLI::Option* AddOption(CLI::App& cli, std::string_view name, Target& target) {
    return app::AddTableOption(cli, TextOf(name), target);
}

// CLI11 keeps references to these members and writes into them while parsing, so the object has to
// stay where it is until the values have been read.
struct Parser {
    CLI::App cli{kSummary, "fwump-board"};
    BoardOptions options;
    std::string listen = "127.0.0.1:" + std::to_string(BoardOptions::kDefaultPort);
    // Declared after options, since members are initialised in that order and this one reads the
    // default from there.
    int requestBytes = static_cast<int>(options.limits.requestBytes);

    Parser() {
        // The standard lets hardware_concurrency return 0 when the count is unknown; one thread is
        // then used.
        options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        cli.set_help_flag(TextOf("-h,--help").name, TextOf("-h,--help").help)->group(kGroup);
        // CLI11 handles --help and --version before it looks for required options, so both work
        // without a database.
        AddOption(cli, "--db", options.database)->required();
        AddOption(cli, "--listen", listen)->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Checks the form alone and drops the parsed value; ParseBoardCommandLine parses
                // the text again.
                return ParseListen(text) ? "" : "'" + text + "' is not HOST:PORT with a port from 0 to 65535";
            },
            ""));
        AddOption(cli, "--threads", options.threads)->check(InRange(1, BoardOptions::kMostThreads));
        AddOption(cli, "--submissions-per-minute", options.limits.submissionsPerMinute)
            ->check(InRange(1, BoardOptions::kMostPerMinute));
        AddOption(cli, "--registrations-per-minute", options.limits.registrationsPerMinute)
            ->check(InRange(1, BoardOptions::kMostPerMinute));
        // The upper bound is 64 * 1048576 = 67108864 bytes, which still fits the int.
        AddOption(cli, "--request-bytes", requestBytes)->check(InRange(1024, 64 << 20));
        AddOption(cli, "--longest-replay", options.longestReplayMinutes)
            ->check(InRange(1, BoardOptions::kLongestReplayMinutesAllowed));
        AddOption(cli, "--levels", options.levelsDir)->check(CLI::ExistingDirectory.description(""));
        cli.set_version_flag(TextOf("--version").name, std::string("fwump-board ") + FWUMP_VERSION,
                             TextOf("--version").help)
            ->group(kGroup);
        cli.footer(std::string("Exit status: ") + kExitStatus);
    }
};

}  // namespace

std::span<const app::OptionText> BoardOptionTable() { return kOptions; }

BoardCommandLine ParseBoardCommandLine(int argc, const char* const* argv) {
    Parser parser;
    try {
        parser.cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The help and version exceptions derive from ParseError, so their handlers have to come
        // before it or both would end as usage errors.
        return {std::nullopt, 0, parser.cli.help()};
    } catch (const CLI::CallForVersion& version) {
        return {std::nullopt, 0, std::string(version.what()) + "\n"};
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, app::CommandLineResult::kUsageError,
                "fwump-board: " + std::string(error.what()) + "\nRun with --help for the options.\n"};
    }
    // Dereferenced without a test: a given address has passed the same function as its check, and
    // the built-in default has to keep that form too.
    const Listen listen = *ParseListen(parser.listen);
    parser.options.host = listen.host;
    parser.options.port = listen.port;
    parser.options.limits.requestBytes = static_cast<std::size_t>(parser.requestBytes);
    return {parser.options, 0, {}};
}

// The date comes from the caller and no clock is read, so the same date and version give the same
// page.
std::string BoardManualPage(std::string_view date) {
    using app::Roff;
    std::ostringstream page;
    page << ".TH FWUMP\\-BOARD 1 \"" << Roff(date) << "\" \"fwump " << Roff(FWUMP_VERSION) << "\" \"User Commands\"\n"
         << ".SH NAME\nfwump\\-board \\- " << Roff("a leaderboard server for Fwump") << "\n"
         << ".SH SYNOPSIS\n.B fwump\\-board\n\\fB\\-\\-db\\fR \\fIFILE\\fR [\\fIOPTIONS\\fR]\n"
         << ".SH DESCRIPTION\n"
         << Roff("Keeps the boards of Fwump for a group of players over HTTP with JSON. Players register a display "
                 "name and receive a token, of which only a salted hash is kept. Every submitted score carries the "
                 "recording of its round; the server replays it with the game's own round code and stores the "
                 "score only when the replay reaches it. The protocol is described in docs/board-protocol.md of "
                 "the source tree. Tokens never reach the log.")
         << "\n"
         << app::ManualOptions(kOptions) << ".SH EXIT STATUS\n"
         << Roff(kExitStatus) << "\n"
         << ".SH EXAMPLE\n"
         << Roff("fwump-board --db boards.db --listen 127.0.0.1:8470, then fwump --board-url http://127.0.0.1:8470")
         << "\n";
    return page.str();
}

}  // namespace board
