#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/storage/background_writer.h"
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
            const std::function<void(RoundState& round, int frame)>& beforeFrame) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fwump_survival_bench";
    std::filesystem::create_directories(folder);
    double seconds = 0;
    int highest = 0;
    for (auto _ : state) {
        HeadlessSurvival run(levels, folder);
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
    engine::BackgroundWriter::Shared().WaitForPendingWrites();
    std::filesystem::remove_all(folder);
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

}  // namespace
