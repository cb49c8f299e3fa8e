#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "app/windowed_runner.h"
#include "bench_folder.h"
#include "bench_options.h"

namespace {

constexpr double kSeconds = 10.0;
constexpr double kShortSeconds = 2.0;

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The game's own window (the video driver the environment names, offscreen when none) sitting in
// the main menu for 10 s (2 s in the short run) on the desktop flavour, which turns vertical sync off and asks for 60
// frames a second. Goal: at most 61 frames a second and well under one core of CPU (the process,
// every thread counted: drawing, audio, the game).
void BM_WindowedMenuIdle(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const BenchFolder benchFolder("fwump_menu_idle_bench");
    const std::filesystem::path& folder = benchFolder.path;
    app::AppOptions options;
    options.dataDir = folder;
    options.seconds = ShortRun() ? kShortSeconds : kSeconds;
    options.dumpFile = folder / "idle.json";
    const auto levels = app::GameSetup::LoadLevels(options);
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (app::WindowedRunner::Run(options, app::Script(), *levels) != 0) {
            state.SkipWithError("no window");
            break;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double frames = nlohmann::json::parse(std::ifstream(options.dumpFile))["frame"].get<double>();
        state.counters["frames_per_second"] = frames / wall;
        state.counters["cpu_percent"] = 100.0 * (ProcessCpuSeconds() - cpuBefore) / wall;
    }
}
BENCHMARK(BM_WindowedMenuIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
