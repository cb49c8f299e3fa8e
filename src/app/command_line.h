#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/platform_flavour.h"
#include "app/start_request.h"

namespace app {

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
    std::filesystem::path screenshotFile;
    // Empty: whatever the system reports.
    std::string systemLanguage;
    // What the emulated online services get wrong: "delay=SECONDS", "fail=OPERATION".
    std::vector<std::string> onlineFaults;
    // The Epic launcher's own arguments, as it gave them: "-AUTH_PASSWORD=...", "-epicsandboxid=...".
    std::vector<std::string> launcherArguments;
};

// Either the options of a run, or the exit status and text of a run that ends at once
// (--help and --version exit 0 with text for stdout, errors exit 2 with text for stderr).
struct CommandLineResult {
    static constexpr int kUsageError = 2;

    std::optional<AppOptions> options;
    int exitCode = 0;
    std::string message;
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);

// "ko", "de", "zh_CN": two or three lower-case letters, then optionally "_" and two upper-case ones.
bool IsLanguageCodeShape(const std::string& code);

}  // namespace app
