/*
 * Turns a winning route into the text of a replay script and puts that text on disk.
 * WinningRunText builds the header with the small formatting helpers and takes the tap lines from
 * TapScript, so that header and taps rest on the same frame time. WriteWinningRun takes finished
 * text and needs no route.
 */
#include "winning_run.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

// The shortest text that reads back as the same double, as the runner reads --dt.
std::string Exact(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string StartText(const app::StartRequest& start) {
    return start.mode == RoundMode::Survival ? "survival" : "challenge:" + std::to_string(start.challenge);
}

std::string Goal(const RoundSetup& setup) {
    if (setup.start.mode == RoundMode::Survival) return "Survival to height " + Exact(setup.survivalHeight);
    return "Challenge " + std::to_string(setup.start.challenge);
}

std::string TwoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

std::string WinningRunText(const RoundSetup& setup, const Route& route, const std::string& levelDigest) {
    // The rounded quotient is the number of frames in one second: at 1/60 s a route that won after
    // 2901 frames gets --frames 2961.
    const long framesToRun = route.report.frames + std::lround(1.0 / setup.frameTime);
    std::ostringstream text;
    text << "# " << Goal(setup) << ", won in " << TwoDecimals(route.report.time) << " s with " << route.taps.size()
         << " taps, found by tools/route_search.\n"
         << "# args: --start " << StartText(setup.start) << " --seed " << setup.seed << " --dt "
         << Exact(setup.frameTime) << " --frames " << framesToRun << "\n"
         << "# won in: " << TwoDecimals(route.report.time) << "\n"
         << "# levels: " << levelDigest << "\n"
         << TapScript(route.taps, setup.frameTime);
    return text.str();
}

void WriteWinningRun(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text;
        // Pushes the buffered text out before the check, so that a full disk shows while the old
        // file is still untouched. The block then closes the stream ahead of the rename.
        out.flush();
        if (!out) throw std::runtime_error(temporary.string() + ": cannot be written");
    }
    std::error_code failed;
    std::filesystem::rename(temporary, file, failed);
    if (failed) throw std::runtime_error(file.string() + ": cannot be replaced: " + failed.message());
}
