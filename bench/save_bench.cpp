// What saving costs the frame: the durable write runs on the writer's worker, so the frame
// thread pays only for handing over a snapshot.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/storage/atomic_file.h"
#include "engine/storage/background_writer.h"
#include "bench_folder.h"
#include "headless_survival.h"
#include "engine/core/engine.h"
#include "game/game_context.h"

namespace {

// The whole record and the preferences, as the menus save them, timed on the frame thread.
void BM_SaveDataOnTheFrameThread(benchmark::State& state) {
    BenchFolder folder("fwump_save_bench");
    engine::Engine engine;
    GameContext& game = Game(engine);
    game.saveManager.SetDataFolder(folder.path);
    for (auto _ : state) {
        ++game.save.roundsPlayed;
        game.saveManager.SaveData();
    }
}
BENCHMARK(BM_SaveDataOnTheFrameThread)->Unit(benchmark::kMicrosecond);

// The durable write of the record itself (temporary file, fsync, backup, rename, fsync of the
// folder): what a frame that saved used to wait for.
void BM_DurableWriteOfTheRecord(benchmark::State& state) {
    BenchFolder folder("fwump_save_bench");
    {
        engine::Engine engine;
        GameContext& game = Game(engine);
        game.saveManager.SetDataFolder(folder.path);
        game.saveManager.SaveData();
    }
    engine::BackgroundWriter::Shared().WaitForPendingWrites();
    const engine::AtomicFile file(folder.path / "fwump.kv");
    const std::string record = file.Read().Value();
    for (auto _ : state) benchmark::DoNotOptimize(file.Write(record));
}
BENCHMARK(BM_DurableWriteOfTheRecord)->Unit(benchmark::kMillisecond);

// Twenty minutes of headless survival on the real track, the bot retrying whenever it dies,
// saving every `range(0)` frames (0: never; the game itself saves far less often). Gives the
// longest frame and the mean; the goal is a longest frame of at most 2 ms with saves, and no
// more with them than without.
void BM_SurvivalFramesWithSaves(benchmark::State& state) {
    constexpr int kFrames = 20 * 60 * 60;
    constexpr int kWarmUpFrames = 60;
    const int saveEvery = static_cast<int>(state.range(0));
    const LevelData levels = LoadLevelData(FWUMP_SOURCE_DIR "/data/levels");
    BenchFolder folder("fwump_save_bench_survival");
    for (auto _ : state) {
        HeadlessSurvival run(levels, folder.path);
        SaveManager& saveManager = Game(run.engine).saveManager;
        std::chrono::duration<double> longest{0};
        std::chrono::duration<double> longestSaving{0};
        std::chrono::duration<double> total{0};
        for (int frame = 1; frame <= kFrames; ++frame) {
            const bool saves = saveEvery > 0 && frame % saveEvery == 0;
            const auto start = std::chrono::steady_clock::now();
            if (saves) saveManager.SaveData();
            run.bot.Step();
            if (run.bot.CanRetry()) run.bot.Retry();
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            total += spent;
            if (frame <= kWarmUpFrames) continue;
            longest = std::max(longest, spent);
            if (saves) longestSaving = std::max(longestSaving, spent);
        }
        state.counters["longest_frame_ms"] = longest.count() * 1e3;
        state.counters["longest_saving_frame_ms"] = longestSaving.count() * 1e3;
        state.counters["us_per_frame"] = total.count() * 1e6 / kFrames;
    }
}
BENCHMARK(BM_SurvivalFramesWithSaves)->Arg(0)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
