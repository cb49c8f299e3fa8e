#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "../tests/game/round/survival_bot.h"
#include "content/game_scene.h"
#include "content/levels/level_loader.h"
#include "engine/core/engine.h"
#include "platform/headless/headless_device_services.h"
#include "save/save_manager.h"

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

// The bot plays survival headless through the whole game scene, retrying whenever it dies, for
// 10 000 frames. The goal is under 50 us a frame, with the number of live objects staying flat
// as the climb goes on (pieces far below the camera and spent effects are removed).
void BM_SurvivalBotRun(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fwump_survival_bench";
    std::filesystem::create_directories(folder);
    SaveManager::SetDataFolder(folder);
    const LevelData levels = LoadLevelData(FWUMP_SOURCE_DIR "/data/levels");
    double seconds = 0;
    for (auto _ : state) {
        engine::HeadlessDeviceServices device;
        engine::Engine engine(1);
        engine.SetDeviceServices(&device);
        engine.input().SetScreenSize(1080, 1920);
        BuildGameScene(engine, levels);
        SurvivalBot bot(engine);
        bot.StartSurvival();
        int rounds = 1;
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 1; frame <= kFrames; ++frame) {
            bot.Step();
            if (bot.CanRetry()) {
                bot.Retry();
                ++rounds;
            }
            if (frame % kSampleEvery == 0) {
                state.counters["objects_at_" + std::to_string(frame)] = static_cast<double>(engine.scene().ObjectCount());
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["rounds"] = rounds;
    }
    state.counters["us_per_frame"] = seconds * 1e6 / (static_cast<double>(kFrames) * static_cast<double>(state.iterations()));
    state.counters["peak_memory_mb"] = PeakMemoryMb();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SurvivalBotRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
