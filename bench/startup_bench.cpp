#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "app/windowed_runner.h"
#include "engine/core/engine.h"
#include "bench_folder.h"
#include "platform/headless/headless_device_services.h"

namespace {

constexpr float kFirstFrame = 1.0f / 60.0f;

app::AppOptions OptionsWithDataIn(const BenchFolder& folder) {
    app::AppOptions options;
    options.dataDir = folder.path;
    return options;
}

// From nothing to the first frame of a headless run: the track data read and checked, the
// soundtrack's manifest read, the whole scene built, the saved data loaded. The goal is under 100 ms.
void BM_HeadlessStartUpToFirstFrame(benchmark::State& state) {
    const BenchFolder folder("fwump_startup_bench");
    const app::AppOptions options = OptionsWithDataIn(folder);
    for (auto _ : state) {
        const auto levels = app::GameSetup::LoadLevels(options);
        const auto soundtrack = app::GameSetup::OpenSoundtrack(SoundtrackClips::Loading::Silent);
        engine::HeadlessDeviceServices device;
        engine::Engine engine(1);
        engine.SetDeviceServices(&device);
        app::GameSetup::Build(engine, options, *levels, soundtrack.get());
        engine.Frame(kFirstFrame);
    }
}
BENCHMARK(BM_HeadlessStartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// From nothing to the first interactive frame of a windowed run: the track data read, the
// soundtrack decoding on its worker while the window opens, the scene built with every clip, and
// the first frame run and drawn. The goal is under 500 ms. Without other drivers named in the
// environment, SDL's offscreen video and dummy sound stand in for a display and a sound card.
void BM_WindowedStartUpToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const BenchFolder folder("fwump_windowed_startup_bench");
    const app::AppOptions options = OptionsWithDataIn(folder);
    std::unique_ptr<app::WindowedGame> game;
    for (auto _ : state) {
        state.PauseTiming();
        game.reset();  // the last one closes outside the figure
        state.ResumeTiming();
        const auto levels = app::GameSetup::LoadLevels(options);
        std::string error;
        game = app::WindowedRunner::Open(options, *levels, error);
        if (!game) {
            state.SkipWithError(error.c_str());
            break;
        }
        game->engine->Frame(kFirstFrame);
    }
    game.reset();
}
BENCHMARK(BM_WindowedStartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
