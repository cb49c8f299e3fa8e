#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/platform_flavour.h"
#include "app/start_request.h"

namespace app {

// A window's size in points, as --window-size WxH gives it.
struct WindowSize {
    // The smallest window whose smallest words (about 0.4 units of a view 16 units tall) stay some
    // 12 pixels high, with the 9-unit corridor still whole across it.
    static constexpr int kSmallestWidth = 360;
    static constexpr int kSmallestHeight = 540;
    static constexpr int kLargestSide = 16384;

    int width = 1280;
    int height = 720;

    bool operator==(const WindowSize&) const = default;
};

struct AppOptions {
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;
    // Headless runs without --seed use this one, so that two runs play the same game.
    static constexpr uint32_t kDefaultHeadlessSeed = 1;
    // Bounds of the run's length: over eleven days, in steps of a tenth of a millisecond at the
    // finest, still counts its frames in a 64-bit integer.
    static constexpr int64_t kMostSeconds = 1'000'000;
    static constexpr int64_t kMostFrames = 100'000'000;
    static constexpr double kSmallestFrameTime = 1e-4;

    bool headless = false;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    // Empty: kDefaultFrameTime when headless, the real clock in a window.
    std::optional<double> frameTime;
    double HeadlessFrameTime() const { return frameTime.value_or(kDefaultFrameTime); }
    // Empty: the fixed seed when headless, a time-based one when windowed.
    std::optional<uint32_t> seed;
    PlatformFlavour platform = PlatformFlavour::Desktop;
    std::filesystem::path dataDir;
    // Empty: the level folder installed next to the program, else the source tree's.
    std::filesystem::path levelsDir;
    std::filesystem::path scriptFile;
    std::filesystem::path dumpFile;
    std::optional<StartRequest> start;
    // Empty: today's date in UTC in a window; headless runs take this one, so that they repeat.
    static constexpr const char* kDefaultHeadlessDate = "2027-01-01";
    std::optional<std::string> date;
    std::string DailyDate() const;
    std::filesystem::path replayFile;
    std::filesystem::path screenshotFile;
    // Empty: whatever the system reports.
    std::string systemLanguage;
    // What the emulated online services get wrong: "delay=SECONDS", "fail=OPERATION".
    std::vector<std::string> onlineFaults;
    // A leaderboard server ("http://HOST:PORT") whose boards the online services show and to
    // which every round goes; empty: the boards stay on this device. The name is the player's
    // there (default: the system's user name).
    std::string boardUrl;
    std::string boardName;
    // The Epic launcher's own arguments, as it gave them: "-AUTH_PASSWORD=...", "-epicsandboxid=...".
    std::vector<std::string> launcherArguments;

    // The player's options. Empty `fullscreen`: neither --fullscreen nor --windowed was given.
    std::optional<bool> fullscreen;
    WindowSize windowSize;
    // For this run only: the saved volumes stay as they are.
    bool noSound = false;
    bool noMusic = false;
    bool showFps = false;
};

// One option as --help and the manual page describe it; `value` is empty for a flag.
struct OptionText {
    const char* name;
    const char* value;
    const char* help;
    const char* group;
};

// Every option of the program, in the order --help lists them.
std::span<const OptionText> OptionTable();

// The texts --help and the manual page share besides the options.
inline constexpr const char* kProgramSummary = "Fwump, a one-tap arcade climber";
inline constexpr const char* kRunLengthText =
    "Without --frames or --seconds a headless run ends at the script's quit line, or after 10 seconds when there "
    "is none; a window runs until it is closed.";
inline constexpr const char* kExitStatusText =
    "0, 1 when a result could not be written, 2 for a bad command line or script.";

// Either the options of a run, or the exit status and text of a run that ends at once
// (--help and --version exit 0 with text for stdout, errors exit 2 with text for stderr).
struct CommandLineResult {
    static constexpr int kUsageError = 2;

    std::optional<AppOptions> options;
    int exitCode = 0;
    std::string message;
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);
// What --help prints.
std::string HelpText();

// "ko", "de", "zh_CN": two or three lower-case letters, then optionally "_" and two upper-case ones.
bool IsLanguageCodeShape(const std::string& code);

}  // namespace app
