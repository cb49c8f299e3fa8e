#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <CLI/CLI.hpp>

#include "engine/core/time.h"
#include "online/emulated/service_faults.h"
#include "save/saved_data.h"

namespace app {
namespace {

bool AllInRange(std::string_view text, char first, char last) {
    for (const char c : text) {
        if (c < first || c > last) return false;
    }
    return true;
}

std::optional<double> FiniteNumber(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int64_t> WholeNumber(const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class Low, class High>
std::string Range(Low lowest, High highest) {
    std::ostringstream range;
    range << "from " << lowest << " to " << highest;
    return range.str();
}

std::string CheckFrameTime(const std::string& text) {
    const auto value = FiniteNumber(text);
    const float highest = engine::Time::kMaximumDeltaTime;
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
    if (!value || *value < 0 || *value > int64_t{UINT32_MAX}) return "must be a whole number " + Range(0u, UINT32_MAX);
    return {};
}

std::string CheckPlatform(const std::string& text) {
    if (ParsePlatformFlavour(text)) return {};
    std::string names;
    for (const PlatformFlavour flavour : AllPlatformFlavours()) {
        if (!names.empty()) names += ", ";
        names += PlatformFlavourName(flavour);
    }
    return "unknown platform '" + text + "' (one of: " + names + ")";
}

std::string CheckStart(const std::string& text) {
    if (StartRequest::Parse(text)) return {};
    return "'" + text + "' is neither survival nor challenge:N with N from 1 to " +
           std::to_string(kChallengeCount);
}

std::string CheckLanguage(const std::string& text) {
    if (IsLanguageCodeShape(text)) return {};
    return "'" + text + "' is not a language code such as ko, de, zh_CN";
}

std::string CheckDataDir(const std::string& text) {
    std::error_code error;
    const auto status = std::filesystem::status(text, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return "'" + text + "' exists and is not a folder";
    }
    return {};
}

std::string CheckOnlineFault(const std::string& text) {
    ServiceFaults faults;
    return faults.Apply(text);
}

// CLI11 puts the option's name before these messages itself.
CLI::Validator Check(std::string description, std::string (*check)(const std::string&)) {
    return CLI::Validator([check](std::string& text) { return check(text); }, std::move(description));
}

struct RawOptions {
    std::string platform = "desktop";
    std::string start;
    int64_t seed = 0;
};

void DeclareOptions(CLI::App& cli, AppOptions& options, RawOptions& raw) {
    cli.add_flag("--headless", options.headless, "Run without window or audio device, at a fixed frame time");
    auto* seconds = cli.add_option("--seconds", options.seconds, "Stop after this many seconds (real time in a window without --dt)")
                        ->check(Check("SECONDS", CheckSeconds));
    auto* frames = cli.add_option("--frames", options.frames, "Stop after this many frames")
                       ->check(Check("FRAMES", CheckFrames));
    seconds->excludes(frames);
    cli.add_option("--dt", options.frameTime, "Fixed frame time in seconds (default 1/60 headless; a window then runs at it too, "
                   "not by the clock)")
        ->check(Check("SECONDS", CheckFrameTime));
    cli.add_option("--seed", raw.seed, "Seed of the random source (default 1 when headless)")
        ->check(Check("SEED", CheckSeed));
    cli.add_option("--platform", raw.platform,
                   "desktop, desktop-epic, android, android-tv, ios or console (default desktop)")
        ->check(Check("PLATFORM", CheckPlatform));
    cli.add_option("--data-dir", options.dataDir, "Folder for saved data (default $FWUMP_DATA_DIR, then XDG)")
        ->check(Check("DIR", CheckDataDir));
    cli.add_option("--levels", options.levelsDir, "Folder of the track data (default: the installed or built one)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--script", options.scriptFile, "Input script to play")->check(CLI::ExistingFile);
    cli.add_option("--dump", options.dumpFile, "Write the game state as JSON here when the run ends");
    cli.add_option("--start", raw.start, "Skip the menus: survival or challenge:N (N 1 to 12)")
        ->check(Check("MODE", CheckStart));
    cli.add_option("--screenshot", options.screenshotFile,
                   "Save a PNG of the last frame when the run ends (needs a renderer: not with --headless)")
        ->excludes("--headless");
    cli.add_option("--system-language", options.systemLanguage,
                   "Language the platform reports, as ko, de or zh_CN")
        ->check(Check("CODE", CheckLanguage));
    cli.add_option("--online-fault", options.onlineFaults,
                   "What the emulated online services get wrong, for manual checks: delay=SECONDS (every answer "
                   "that late) or fail=OPERATION; may be given more than once")
        ->check(Check("FAULT", CheckOnlineFault));
    cli.footer("Without --frames or --seconds a headless run ends at the script's quit line, or after 10 "
               "seconds when there is none; a window runs until it is closed. Exit status: 0, 1 when a "
               "result could not be written, 2 for a bad command line or script.");
    cli.set_version_flag("--version", "fwump " FWUMP_VERSION, "Print the version and exit");
}

void ApplyRawOptions(const CLI::App& cli, const RawOptions& raw, AppOptions& options) {
    options.platform = *ParsePlatformFlavour(raw.platform);
    if (!raw.start.empty()) options.start = StartRequest::Parse(raw.start);
    if (cli.count("--seed") > 0) options.seed = static_cast<uint32_t>(raw.seed);
}

// The Epic launcher starts the game with arguments of its own ("-AUTH_PASSWORD=...",
// "-epicsandboxid=...", "-EpicPortal"): they go to the Epic component as given, and never reach
// the parser, whose messages would repeat them.
std::vector<const char*> SetLauncherArgumentsAside(int argc, const char* const* argv,
                                                   std::vector<std::string>& launcherArguments) {
    std::vector<const char*> ours;
    for (int index = 0; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const bool launcher = index > 0 && (argument.starts_with("-AUTH_") || argument.starts_with("-epic") ||
                                            argument.starts_with("-Epic"));
        if (launcher) {
            launcherArguments.emplace_back(argument);
        } else {
            ours.push_back(argv[index]);
        }
    }
    return ours;
}

}  // namespace

bool IsLanguageCodeShape(const std::string& code) {
    const std::string_view text = code;
    const std::string_view language = text.substr(0, text.find('_'));
    if (language.size() < 2 || language.size() > 3 || !AllInRange(language, 'a', 'z')) return false;
    if (language.size() == text.size()) return true;
    const std::string_view region = text.substr(language.size() + 1);
    return region.size() == 2 && AllInRange(region, 'A', 'Z');
}

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CLI::App cli{"Fwump, a one-tap arcade climber", "fwump"};
    AppOptions options;
    RawOptions raw;
    DeclareOptions(cli, options, raw);
    const std::vector<const char*> ours = SetLauncherArgumentsAside(argc, argv, options.launcherArguments);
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
    ApplyRawOptions(cli, raw, options);
    return {options, 0, {}};
}

}  // namespace app
