#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "bench_folder.h"
#include "game/round/gameplay_manager.h"
#include "game/game_context.h"
#include "headless_survival.h"

namespace {

constexpr int kFrames = 10000;
// Live objects are sampled every this many frames.
constexpr int kSampleEvery = 2500;

// Peak resident memory of the process so far, in megabytes; 0 where /proc is missing.
double PeakMemoryMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// The bot plays survival headless through the whole game scene on `levels`, retrying whenever it
// dies, for 10 000 frames; `beforeFrame` may help it along. Reports time per frame, live objects
// at a few points and the highest difficulty reached.
void RunBot(benchmark::State& state, const LevelData& levels,
            const std::function<void(RoundState& round, int frame)>& beforeFrame, SoundtrackClips* soundtrack = nullptr) {
    const BenchFolder folder("fwump_survival_bench");
    double seconds = 0;
    int highest = 0;
    for (auto _ : state) {
        HeadlessSurvival run(levels, folder.path, soundtrack);
        SurvivalBot& bot = run.bot;
        GameContext& game = Game(run.engine);
        int rounds = 1;
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 1; frame <= kFrames; ++frame) {
            beforeFrame(game.round, frame);
            bot.Step();
            highest = std::max(highest, game.round.survivalDifficulty);
            if (bot.CanRetry()) {
                bot.Retry();
                ++rounds;
            }
            if (frame % kSampleEvery == 0) {
                state.counters["objects_at_" + std::to_string(frame)] = static_cast<double>(run.engine.scene().ObjectCount());
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["rounds"] = rounds;
    }
    state.counters["us_per_frame"] = seconds * 1e6 / (static_cast<double>(kFrames) * static_cast<double>(state.iterations()));
    state.counters["highest_difficulty"] = highest;
    state.counters["peak_memory_mb"] = PeakMemoryMb();
}

// The bare climb. The goal is under 50 us a frame, with the number of live objects staying flat
// as the climb goes on (pieces far below the camera and spent effects are removed).
void BM_SurvivalBotRun(benchmark::State& state) {
    const LevelData bare = WithoutHazards(LoadLevelData(FWUMP_SOURCE_DIR "/data/levels"));
    RunBot(state, bare, [](RoundState&, int) {});
}
BENCHMARK(BM_SurvivalBotRun)->Iterations(1)->Unit(benchmark::kMillisecond);

// The real track with hazards and pickups, up through every difficulty band. The bot alone dies
// long before the late bands, so the difficulty is held at a floor rising one step every 100
// frames (60 by frame 6000, also right after a retry); the bot still dies and retries as it
// would. The goal is under 100 us a frame with live objects bounded.
void BM_SurvivalHazardsRun(benchmark::State& state) {
    constexpr int kFramesPerStep = 100;
    const LevelData levels = LoadLevelData(FWUMP_SOURCE_DIR "/data/levels");
    RunBot(state, levels, [](RoundState& round, int frame) {
        if (!round.gameOn) return;
        round.survivalDifficulty = std::max(round.survivalDifficulty, frame / kFramesPerStep);
    });
}
BENCHMARK(BM_SurvivalHazardsRun)->Iterations(1)->Unit(benchmark::kMillisecond);

// The real track played with every clip of the soundtrack decoded and in the scene (the layers and
// the hums advance on the null device).
void BM_SurvivalWithTheSoundtrackLoaded(benchmark::State& state) {
    SoundtrackClips soundtrack(FWUMP_AUDIO_DIR);
    soundtrack.WaitForAll();
    RunBot(state, LoadLevelData(FWUMP_SOURCE_DIR "/data/levels"), [](RoundState&, int) {}, &soundtrack);
}
BENCHMARK(BM_SurvivalWithTheSoundtrackLoaded)->Iterations(1)->Unit(benchmark::kMillisecond);

// The peak resident memory, in megabytes, that the benchmark named `name` reports when this
// program runs it alone, in a process of its own, so that nothing the other benchmarks left behind
// counts (the clips they decoded, the libraries a window loaded); -1 if it could not be had.
double PeakMegabytesRunningAlone(const std::string& name) {
    std::error_code unknown;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", unknown).string();
    const std::string command = self + " --benchmark_format=json --benchmark_filter='^" + name + "/' 2>/dev/null";
    std::FILE* output = popen(command.c_str(), "r");
    if (!output) return -1;
    std::string text;
    for (int c; (c = std::fgetc(output)) != EOF;) text += static_cast<char>(c);
    if (pclose(output) != 0) return -1;
    const nlohmann::json report = nlohmann::json::parse(text, nullptr, false);
    if (report.is_discarded() || report["benchmarks"].empty()) return -1;
    return report["benchmarks"][0].value("peak_memory_mb", -1.0);
}

// The goal: a survival round with every clip loaded stays within 200 MB resident.
void BM_SurvivalWithTheSoundtrackLoadedResidentMemory(benchmark::State& state) {
    double peak = -1;
    for (auto _ : state) peak = PeakMegabytesRunningAlone("BM_SurvivalWithTheSoundtrackLoaded");
    if (peak < 0) state.SkipWithError("the round did not run in a process of its own");
    state.counters["peak_resident_MB"] = peak;
}
BENCHMARK(BM_SurvivalWithTheSoundtrackLoadedResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
