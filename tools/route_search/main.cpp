// Finds a winning run of a challenge (or a climb to a height in survival) by a beam search over
// tap timings that plays the real game headless for every candidate, and writes it as a script
// for the headless runner. One progress line per step goes to stderr.
//
//   route_search --start challenge:N [--out FILE] [search limits]
//   route_search --start challenge:N --digest     prints the digest of the level data it meets
//
// Exit status: 0 with a win, 1 when the search gave up, 2 for bad options or broken level data.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "content/execution_order_table.h"
#include "content/levels/level_loader.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "level_digest.h"
#include "route_search.h"
#include "winning_run.h"

namespace {

constexpr int kGaveUp = 1;
constexpr int kUsageError = 2;

struct Options {
    std::string start;
    float survivalHeight = 100;
    uint32_t seed = 1;
    double frameTime = 1.0 / 60.0;
    std::filesystem::path levels;
    std::filesystem::path out;
    bool digestOnly = false;
    SearchLimits limits;
    double mostMinutes = 0;
};

void AddOptions(CLI::App& cli, Options& options) {
    SearchLimits& limits = options.limits;
    cli.add_option("--start", options.start, "challenge:N (1 to 12) or survival")->required();
    cli.add_option("--height", options.survivalHeight, "Survival: the height that counts as a win")
        ->check(CLI::Range(1.0f, 10000.0f));
    cli.add_option("--seed", options.seed, "Seed of the game's random source");
    cli.add_option("--dt", options.frameTime, "Fixed frame time in seconds")
        ->check(CLI::Range(kFinestTapFrameTime, double{engine::Time::kMaximumDeltaTime}));
    cli.add_option("--levels", options.levels, "Folder of the track data (default: the built one)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--out", options.out, "Write the winning run here (default: stdout)");
    cli.add_flag("--digest", options.digestOnly, "Print the digest of the level data the round meets, and stop");
    cli.add_option("--beam", limits.beamWidth, "Routes kept after each step")->check(CLI::Range(1, 1000));
    cli.add_option("--fewest-apart", limits.fewestFramesApart, "Fewest frames between tried taps")
        ->check(CLI::Range(2, 600));
    cli.add_option("--most-apart", limits.mostFramesApart, "Most frames between tried taps")->check(CLI::Range(2, 600));
    cli.add_option("--look-ahead", limits.lookAheadSeconds, "Seconds after a tap in which the next is tried")
        ->check(CLI::Range(0.1, 60.0));
    cli.add_option("--survive", limits.surviveSeconds, "Seconds a route must live untouched after its new tap")
        ->check(CLI::Range(0.0, 60.0));
    cli.add_option("--pace", limits.pace, "Height per second of round time that ranks as even")
        ->check(CLI::Range(0.0f, 100.0f));
    cli.add_option("--round-seconds", limits.mostRoundSeconds, "Game seconds from launch no route may pass")
        ->check(CLI::Range(1.0, 3600.0));
    cli.add_option("--minutes", options.mostMinutes, "Wall-clock minutes the search may take (0: no limit)")
        ->check(CLI::Range(0.0, 100000.0));
    cli.add_option("--retries", limits.mostRetries, "Dead ends the search may back out of")->check(CLI::Range(0, 100000));
    cli.add_option("--threads", limits.threads, "Games played at once")->check(CLI::Range(1, 1024));
    cli.add_option("--search-seed", limits.searchSeed, "Seed of the search's own draws");
}

void PrintStep(const StepSummary& step) {
    std::fprintf(stderr, "step %d: %zu routes, %zu runs, %d dead ends (effort %d), %.0f s", step.step, step.routes,
                 step.runs, step.deadEnds, step.effort, step.seconds);
    if (step.highest) {
        const RunReport& report = step.highest->report;
        std::fprintf(stderr, "; highest y %.1f (x %.1f) at %.1f s with %zu taps\n", report.position.y,
                     report.position.x, report.time, step.highest->taps.size());
    } else {
        std::fprintf(stderr, "; dead end, backing out\n");
    }
}

// The digest is taken before the search, of the very files the search plays.
int Search(const Options& options, const std::string& levelDigest, const RoundSetup& setup) {
    SearchLimits limits = options.limits;
    limits.mostSearchSeconds = options.mostMinutes * 60.0;
    RouteSearch search(setup, limits);
    const std::optional<Route> won = search.Run(PrintStep);
    if (!won) {
        const std::optional<Route>& highest = search.Highest();
        std::fprintf(stderr, "route_search: no win found; the highest route reached y %.1f\n",
                     highest ? highest->report.position.y : 0.0f);
        return kGaveUp;
    }
    const std::string text = WinningRunText(setup, *won, levelDigest);
    std::fprintf(stderr, "route_search: won in %.2f s with %zu taps\n", won->report.time, won->taps.size());
    if (options.out.empty()) {
        std::cout << text;
    } else {
        WriteWinningRun(options.out, text);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.limits.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    CLI::App cli{"Finds a winning run of a challenge by searching over tap timings", "route_search"};
    AddOptions(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error) == 0 ? 0 : kUsageError;  // --help is no error
    }
    const std::optional<app::StartRequest> start = app::StartRequest::Parse(options.start);
    if (!start) {
        std::fprintf(stderr, "route_search: --start %s: expected challenge:N (1 to 12) or survival\n",
                     options.start.c_str());
        return kUsageError;
    }
    if (options.limits.mostFramesApart < options.limits.fewestFramesApart) {
        std::fprintf(stderr, "route_search: --most-apart is below --fewest-apart\n");
        return kUsageError;
    }
    // Found out now, not after a search of an hour.
    if (!options.out.empty() && !std::filesystem::is_directory(std::filesystem::absolute(options.out).parent_path())) {
        std::fprintf(stderr, "route_search: --out %s: its folder does not exist\n", options.out.c_str());
        return kUsageError;
    }
    std::error_code unknown;
    const std::filesystem::path levelsFolder =
        FindLevelsFolder(std::filesystem::read_symlink("/proc/self/exe", unknown), options.levels);
    try {
        const LevelFileSource files = LevelFilesOnDisk(levelsFolder);
        const LevelData levels = LoadLevelData(levelsFolder, files);
        if (options.digestOnly) {
            std::cout << LevelDigest(files, *start) << "\n";
            return 0;
        }
        // Thousands of games each log the same lines: none of them tells anything here.
        engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
        // Filled once before the games run on several threads, which then only read it.
        RegisterExecutionOrder();
        return Search(options, LevelDigest(files, *start),
                      {&levels, *start, options.seed, options.frameTime, options.survivalHeight});
    } catch (const LevelDataError& error) {
        std::fprintf(stderr, "route_search: broken track data: %s\n", error.what());
        return kUsageError;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "route_search: %s\n", error.what());
        return kGaveUp;
    }
}
