/*
 * Turns the program's arguments into AppOptions, or into a message with an exit status. The
 * launcher's arguments are split off first, then CLI11 parses the rest, with names and help texts
 * taken from one table and most values checked as text. Each check returns an empty string for a
 * good value and the complaint otherwise, which is what a CLI11 validator expects. Once the parse
 * has succeeded, the values kept in raw form are converted, and that step relies on the checks
 * having passed.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "app/option_table.h"
#include "engine/core/time.h"
#include "game/replay/daily_track.h"
#include "online/board_server_client.h"
#include "online/display_name.h"
#include "online/emulated/service_faults.h"
#include "presentation/build_record.h"
#include "save/saved_data.h"

namespace app {
namespace {

// True for an empty text, so callers test the length first.
bool AllInRange(std::string_view text, char first, char last) {
    for (const char c : text) {
        if (c < first || c > last) return false;
    }
    return true;
}

std::optional<double> FiniteNumber(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be reached too:
    // "1.5s" reads 1.5 but is refused. It also reads "inf" and "nan", which is why the value must
    // be finite.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The two limits may differ in type. A stream writes 0.25 as it stands, where std::to_string would
// give 0.250000.
template <class Low, class High>
std::string Range(Low lowest, High highest) {
    std::ostringstream range;
    range << "from " << lowest << " to " << highest;
    return range.str();
}

std::string CheckFrameTime(const std::string& text) {
    const auto value = FiniteNumber(text);
    const float highest = engine::Time::kMaximumDeltaTime;
    // The lower limit is above zero in effect only through kSmallestFrameTime; the upper one is
    // the engine's own, so the check and its message follow when the engine's limit changes.
    if (!value || *value < AppOptions::kSmallestFrameTime || *value > highest) {
        return "must be a number of seconds " + Range(AppOptions::kSmallestFrameTime, highest);
    }
    return {};
}

std::string CheckSeconds(const std::string& text) {
    const auto value = FiniteNumber(text);
    if (!value || *value < 0.0 || *value > AppOptions::kMostSeconds) {
        return "must be a number of seconds " + Range(int64_t{0}, AppOptions::kMostSeconds);
    }
    return {};
}

std::string CheckFrames(const std::string& text) {
    const auto value = WholeNumber(text);
    if (!value || *value < 0 || *value > AppOptions::kMostFrames) {
        return "must be a whole number of frames " + Range(int64_t{0}, AppOptions::kMostFrames);
    }
    return {};
}

std::string CheckSeed(const std::string& text) {
    const auto value = WholeNumber(text);
    // Read as 64 bits, so 4294967296 is seen to be too large instead of wrapping to 0 when
    // ApplyRawOptions narrows the seed to 32 bits.
    if (!value || *value < 0 || *value > int64_t{UINT32_MAX}) return "must be a whole number " + Range(0u, UINT32_MAX);
    return {};
}

std::string CheckPlatform(const std::string& text) {
    if (ParsePlatformFlavour(text)) return {};
    // The names are gathered from the flavours themselves, so a new one shows up in this message
    // without a change here.
    std::string names;
    for (const PlatformFlavour flavour : AllPlatformFlavours()) {
        if (!names.empty()) names += ", ";
        names += PlatformFlavourName(flavour);
    }
    return "unknown platform '" + text + "' (one of: " + names + ")";
}

std::string CheckStart(const std::string& text) {
    if (StartRequest::Parse(text)) return {};
    return "'" + text + "' is not survival, daily, trailer or challenge:N with N from 1 to " +
           std::to_string(kChallengeCount);
}

std::string CheckDate(const std::string& text) {
    if (DailyTrack::ParseDate(text)) return {};
    return "'" + text + "' is not a day written YYYY-MM-DD";
}

std::string CheckLanguage(const std::string& text) {
    if (IsLanguageCodeShape(text)) return {};
    return "'" + text + "' is not a language code such as ko, de, zh_CN";
}

std::string CheckDataDir(const std::string& text) {
    std::error_code error;
    const auto status = std::filesystem::status(text, error);
    // A folder that does not exist yet passes; what is refused is a path already taken by
    // something other than a folder.
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return "'" + text + "' exists and is not a folder";
    }
    return {};
}

std::string CheckBoardUrl(const std::string& text) { return BoardServerClient::AddressProblem(text); }
std::string CheckBoardName(const std::string& text) { return DisplayName::Problem(text); }

std::string CheckOnlineFault(const std::string& text) {
    // The fault is applied to a throwaway object just to get its complaint; the options keep the
    // text as given.
    ServiceFaults faults;
    return faults.Apply(text);
}

// The build label the menus show.
std::string VersionLabel() {
    return BuildLabelText(ApplicationVersion(), LoadPackagedBuildRecord().value_or(BuildRecord{}));
}

// Splits at the first x: "1600x900" gives 1600 and 900. A second x lands in the height, where
// WholeNumber refuses it, and a missing side, as in "1600x", is refused as empty text.
std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    const size_t cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    const auto width = WholeNumber(text.substr(0, cross));
    const auto height = WholeNumber(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    // The limits are tested on the 64-bit values, before the narrowing to int below could change a
    // huge number into a plausible one.
    if (*width < WindowSize::kSmallestWidth || *height < WindowSize::kSmallestHeight ||
        *width > WindowSize::kLargestSide || *height > WindowSize::kLargestSide) {
        return std::nullopt;
    }
    return WindowSize{static_cast<int>(*width), static_cast<int>(*height)};
}

std::string CheckWindowSize(const std::string& text) {
    if (ParseWindowSize(text)) return {};
    return "'" + text + "' is not WIDTHxHEIGHT with a width from " + std::to_string(WindowSize::kSmallestWidth) +
           " and a height from " + std::to_string(WindowSize::kSmallestHeight) + ", both up to " +
           std::to_string(WindowSize::kLargestSide);
}

// CLI11 puts the option's name before these messages itself; the value's name comes from the table.
CLI::Validator Check(std::string (*check)(const std::string&)) {
    // CLI11 hands a validator its text by mutable reference and takes changes back; the checks see
    // it as const, so they can refuse a value but not rewrite it.
    return CLI::Validator([check](std::string& text) { return check(text); }, "");
}

// Clears the description that CLI11's own validators would otherwise add to the option's help.
CLI::Validator Unnamed(CLI::Validator validator) { return validator.description(""); }

constexpr const char* kPlayerGroup = "Player options";
constexpr const char* kTestGroup = "Test and tool runs";

// Each option declared below looks its row up here by the exact name, "-h,--help" included, so a
// renamed row needs the same change where it is declared. Limits and defaults in these help texts
// are written out by hand, while the checks build their messages from constants: a changed limit
// has to be changed here as well.
constexpr OptionText kOptions[] = {
    {"--fullscreen", "", "Start in full screen", kPlayerGroup},
    {"--windowed", "", "Start in a window", kPlayerGroup},
    {"--window-size", "WxH", "Size of the window in points, as 1600x900 (default 1280x720, at least 360x540)",
     kPlayerGroup},
    {"--no-sound", "", "No sound effects in this run; the saved sound volume is kept", kPlayerGroup},
    {"--no-music", "", "No music in this run; the saved music volume is kept", kPlayerGroup},
    {"--show-fps", "", "Show the frames per second and the frame time from the start (F9 shows and hides them)",
     kPlayerGroup},
    {"--data-dir", "DIR", "Folder for saved data (default $FWUMP_DATA_DIR, then $XDG_DATA_HOME/fwump)", kPlayerGroup},
    {"--system-language", "CODE", "Language the platform reports, as ko, de or zh_CN", kPlayerGroup},
    {"--board-url", "URL",
     "A leaderboard server (fwump-board) at http://HOST:PORT: the leaderboards show its boards, and every round is "
     "posted to it",
     kPlayerGroup},
    {"--board-name", "NAME", "Your name on the leaderboard server (default: your user name)", kPlayerGroup},
    {"--version", "", "Print the version and exit", kPlayerGroup},
    {"-h,--help", "", "Print this help and exit", kPlayerGroup},
    {"--headless", "", "Run without window or audio device, at a fixed frame time", kTestGroup},
    {"--seconds", "SECONDS", "Stop after this many seconds (real time in a window without --dt)", kTestGroup},
    {"--frames", "FRAMES", "Stop after this many frames", kTestGroup},
    {"--dt", "SECONDS",
     "Fixed frame time in seconds (default 1/60 headless; a window then runs at it too, not by the clock)", kTestGroup},
    {"--seed", "SEED", "Seed of the random source (default 1 when headless)", kTestGroup},
    {"--platform", "PLATFORM", "desktop, desktop-epic, android, android-tv, ios or console (default desktop)",
     kTestGroup},
    {"--levels", "DIR", "Folder of the track data (default: the installed one, else the source tree's)", kTestGroup},
    {"--script", "FILE", "Input script to play", kTestGroup},
    {"--dump", "FILE", "Write the game state as JSON here when the run ends", kTestGroup},
    {"--start", "MODE",
     "Skip the menus: survival, daily (the daily track), trailer (the title sequence) or challenge:N (N 1 to 12)",
     kTestGroup},
    {"--date", "DATE", "The day of the daily track, YYYY-MM-DD (default: today in UTC; 2027-01-01 when headless)",
     kTestGroup},
    {"--replay", "FILE", "Play a recorded round back, in a window or headless, and end as it ended", kTestGroup},
    {"--screenshot", "FILE",
     "Save a PNG of the last frame when the run ends (needs a renderer: not with --headless); the frame counter "
     "shows only with --show-fps",
     kTestGroup},
    {"--online-fault", "FAULT",
     "What the emulated online services get wrong, for manual checks: delay=SECONDS (every answer that late) or "
     "fail=OPERATION; may be given more than once",
     kTestGroup},
};

const OptionText& TextOf(std::string_view name) {
    return OptionNamed(kOptions, name);
}

template <class Target>
CLI::Option* AddOption(CLI::App& cli, std::string_view name, Target& target) {
    return AddTableOption(cli, TextOf(name), target);
}

CLI::Option* AddFlag(CLI::App& cli, std::string_view name, bool& target) {
    const OptionText& text = TextOf(name);
    return cli.add_flag(text.name, target, text.help)->group(text.group);
}

// Holds the values that need converting after the parse. Validators run on values given on the
// command line and not on defaults, so the default platform must itself be a name
// ParsePlatformFlavour accepts, or the conversion would dereference an empty optional.
struct RawOptions {
    std::string platform = "desktop";
    std::string start;
    std::string windowSize;
    int64_t seed = 0;
    bool fullscreen = false;
    bool windowed = false;
};

// Returns the options that need a window.
std::vector<CLI::Option*> DeclarePlayerOptions(CLI::App& cli, AppOptions& options, RawOptions& raw) {
    cli.set_help_flag(TextOf("-h,--help").name, TextOf("-h,--help").help)->group(kPlayerGroup);
    auto* fullscreen = AddFlag(cli, "--fullscreen", raw.fullscreen);
    auto* windowed = AddFlag(cli, "--windowed", raw.windowed);
    auto* size = AddOption(cli, "--window-size", raw.windowSize)->check(Check(CheckWindowSize));
    // In CLI11 an exclusion works both ways, so the pair is refused in either order.
    fullscreen->excludes(windowed);
    AddFlag(cli, "--no-sound", options.noSound);
    AddFlag(cli, "--no-music", options.noMusic);
    AddFlag(cli, "--show-fps", options.showFps);
    AddOption(cli, "--data-dir", options.dataDir)->check(Check(CheckDataDir));
    AddOption(cli, "--system-language", options.systemLanguage)->check(Check(CheckLanguage));
    auto* boardUrl = AddOption(cli, "--board-url", options.boardUrl)->check(Check(CheckBoardUrl));
    // A name without a server is a usage error.
    AddOption(cli, "--board-name", options.boardName)->check(Check(CheckBoardName))->needs(boardUrl);
    cli.set_version_flag(TextOf("--version").name, "fwump " + VersionLabel(), TextOf("--version").help)
        ->group(kPlayerGroup);
    return {fullscreen, windowed, size};
}

// Returns --headless.
CLI::Option* DeclareTestOptions(CLI::App& cli, AppOptions& options, RawOptions& raw) {
    auto* headless = AddFlag(cli, "--headless", options.headless);
    auto* seconds = AddOption(cli, "--seconds", options.seconds)->check(Check(CheckSeconds));
    auto* frames = AddOption(cli, "--frames", options.frames)->check(Check(CheckFrames));
    seconds->excludes(frames);
    AddOption(cli, "--dt", options.frameTime)->check(Check(CheckFrameTime));
    AddOption(cli, "--seed", raw.seed)->check(Check(CheckSeed));
    AddOption(cli, "--platform", raw.platform)->check(Check(CheckPlatform));
    AddOption(cli, "--levels", options.levelsDir)->check(Unnamed(CLI::ExistingDirectory));
    auto* script = AddOption(cli, "--script", options.scriptFile)->check(Unnamed(CLI::ExistingFile));
    AddOption(cli, "--dump", options.dumpFile);
    auto* start = AddOption(cli, "--start", raw.start)->check(Check(CheckStart));
    AddOption(cli, "--date", options.date)->check(Check(CheckDate));
    // Application::Run takes the replay path before it would pass a script to a runner, so the
    // combination is refused here rather than accepted without effect.
    AddOption(cli, "--replay", options.replayFile)
        ->check(Unnamed(CLI::ExistingFile))
        ->excludes(script)
        ->excludes(start);
    AddOption(cli, "--screenshot", options.screenshotFile)->excludes(headless);
    AddOption(cli, "--online-fault", options.onlineFaults)->check(Check(CheckOnlineFault));
    return headless;
}

void DeclareOptions(CLI::App& cli, AppOptions& options, RawOptions& raw) {
    // The order matters: --headless does not exist until the test options are declared, so the
    // window options are kept here and excluded from it afterwards. The pointers stay valid
    // because the CLI11 app owns its options.
    const std::vector<CLI::Option*> windowOnly = DeclarePlayerOptions(cli, options, raw);
    CLI::Option* headless = DeclareTestOptions(cli, options, raw);
    for (CLI::Option* option : windowOnly) option->excludes(headless);
    cli.footer(std::string(kRunLengthText) + " Exit status: " + kExitStatusText);
}

// Call it only after a successful parse: the dereferences below rely on CheckPlatform and
// CheckWindowSize having accepted the same texts. Options that were not given leave their targets
// as they were.
void ApplyRawOptions(const CLI::App& cli, const RawOptions& raw, AppOptions& options) {
    options.platform = *ParsePlatformFlavour(raw.platform);
    if (!raw.start.empty()) options.start = StartRequest::Parse(raw.start);
    // The count tells --seed 0 from no seed at all, since the raw value is 0 in both cases.
    if (cli.count("--seed") > 0) options.seed = static_cast<uint32_t>(raw.seed);
    if (!raw.windowSize.empty()) options.windowSize = *ParseWindowSize(raw.windowSize);
    // Neither flag leaves the setting untouched. With --window-size 1600x900 alone it becomes
    // false; with --fullscreen added it stays true and the size is still passed on.
    if (raw.fullscreen) options.fullscreen = true;
    if (raw.windowed) options.fullscreen = false;
    // A size asked for is a window of that size.
    if (!raw.windowSize.empty() && !raw.fullscreen) options.fullscreen = false;
}

// The Epic launcher starts the game with arguments of its own ("-AUTH_PASSWORD=...",
// "-epicsandboxid=...", "-EpicPortal"): they go to the Epic component as given, and never reach
// the parser, whose messages would repeat them.
std::vector<const char*> SetLauncherArgumentsAside(int argc, const char* const* argv,
                                                   std::vector<std::string>& launcherArguments) {
    std::vector<const char*> ours;
    for (int index = 0; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // The program's name at index 0 is kept whatever it looks like, because CLI11 expects it
        // there. The game's own long options begin with two dashes, so they cannot match these
        // prefixes.
        const bool launcher = index > 0 && (argument.starts_with("-AUTH_") || argument.starts_with("-epic") ||
                                            argument.starts_with("-Epic"));
        if (launcher) {
            launcherArguments.emplace_back(argument);
        } else {
            // These are argv's own pointers, so argv must outlive the returned list; the
            // launcher's arguments are copied instead.
            ours.push_back(argv[index]);
        }
    }
    return ours;
}

// One parser for a run and for its help text, so the two never disagree.
struct Parser {
    CLI::App cli{kProgramSummary, "fwump"};
    AppOptions options;
    RawOptions raw;

    // The CLI11 app keeps references to the fields of options and raw, so a Parser must stay where
    // it was built until parsing is done.
    Parser() { DeclareOptions(cli, options, raw); }
};

}  // namespace

std::string AppOptions::DailyDate() const {
    // A day that was asked for wins in both modes. Otherwise a headless run gets a fixed day, so
    // that its daily track does not change with the calendar.
    if (date) return *date;
    return headless ? kDefaultHeadlessDate : DailyTrack::TodayUtc();
}

// Judges the form alone, not whether such a language exists. "zh_CN" splits into "zh" and "CN";
// "ko" has no underscore, so the language part is the whole text and the region is skipped; "ko_"
// is refused for its empty region.
bool IsLanguageCodeShape(const std::string& code) {
    const std::string_view text = code;
    const std::string_view language = text.substr(0, text.find('_'));
    if (language.size() < 2 || language.size() > 3 || !AllInRange(language, 'a', 'z')) return false;
    if (language.size() == text.size()) return true;
    const std::string_view region = text.substr(language.size() + 1);
    return region.size() == 2 && AllInRange(region, 'A', 'Z');
}

std::span<const OptionText> OptionTable() { return kOptions; }

// The result refers into the table, so the table must outlive it. A missing name is a programming
// mistake, not a user's: it throws while the Parser is being built, which ParseCommandLine does
// outside its try block, so it is not reported as a bad command line.
const OptionText& OptionNamed(std::span<const OptionText> table, std::string_view name) {
    for (const OptionText& text : table) {
        if (name == text.name) return text;
    }
    throw std::logic_error("option " + std::string(name) + " is missing from the option table");
}

// The whole text must be one number: "12a", "+5" and an empty text give nothing, and so does a
// value beyond 64 bits. A minus sign is accepted, so callers that want no negative numbers test
// for them.
std::optional<int64_t> WholeNumber(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Needs no arguments: a fresh Parser already has the options declared, and it lives until the text
// has been returned.
std::string HelpText() { return Parser().cli.help(); }

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    Parser parser;
    CLI::App& cli = parser.cli;
    const std::vector<const char*> ours =
        SetLauncherArgumentsAside(argc, argv, parser.options.launcherArguments);
    try {
        cli.parse(static_cast<int>(ours.size()), ours.data());
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, cli.help()};
    } catch (const CLI::CallForVersion& version) {
        return {std::nullopt, 0, std::string(version.what()) + "\n"};
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, CommandLineResult::kUsageError,
                "fwump: " + std::string(error.what()) + "\nRun with --help for the options.\n"};
    }
    // Reached only after a clean parse, since each handler above returns.
    ApplyRawOptions(cli, parser.raw, parser.options);
    return {parser.options, 0, {}};
}

}  // namespace app
