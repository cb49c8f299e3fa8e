#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_setup.h"
#include "engine/core/engine.h"
#include "engine/storage/background_writer.h"
#include "platform/headless/headless_device_services.h"

namespace {

// From nothing to the first frame of a headless run: the track data read and checked, the
// whole scene built, the saved data loaded. The goal is under 100 ms.
void BM_HeadlessStartUpToFirstFrame(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fwump_startup_bench";
    std::filesystem::create_directories(folder);
    app::AppOptions options;
    options.dataDir = folder;
    for (auto _ : state) {
        const auto levels = app::GameSetup::LoadLevels(options);
        engine::HeadlessDeviceServices device;
        engine::Engine engine(1);
        engine.SetDeviceServices(&device);
        app::GameSetup::Build(engine, options, *levels);
        engine.Frame(1.0f / 60.0f);
    }
    engine::BackgroundWriter::Shared().WaitForPendingWrites();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HeadlessStartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
