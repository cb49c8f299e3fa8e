#include "app/windowed_runner.h"

#include <chrono>
#include <iostream>

#include "app/app_replays.h"
#include "app/game_setup.h"
#include "app/run_loop.h"
#include "app/scripted_input.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "game/replay/recording_file.h"
#include "platform/sdl/sdl_platform.h"

namespace app {
namespace {

uint32_t TimeBasedSeed() {
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Wall-clock time since the previous frame in whole ticks of a tenth of a millisecond, the part
// left over carried into the next frame: recordings of a round keep such times in a byte or two.
// The first frame gets a nominal time.
class RealFrameClock {
public:
    double operator()() {
        using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000>>;
        const auto now = std::chrono::floor<Ticks>(std::chrono::steady_clock::now().time_since_epoch());
        const std::int64_t ticks = started ? (now - last).count() : kFirstFrameTicks;
        started = true;
        last = now;
        return static_cast<double>(ticks) * RecordingFile::kFrameTimeTick;
    }

private:
    static constexpr std::int64_t kFirstFrameTicks = 167;
    bool started = false;
    std::chrono::duration<std::int64_t, std::ratio<1, 10000>> last{0};
};

}  // namespace

std::unique_ptr<engine::SdlPlatform> WindowedRunner::OpenWindow(const AppOptions& options) {
    engine::SdlPlatform::Options windowOptions;
    windowOptions.systemLanguage = options.systemLanguage;
    std::string error;
    auto platform = engine::SdlPlatform::Open(windowOptions, error);
    if (!platform) std::cerr << "fwump: " << error << " (run with --headless, or set SDL_VIDEODRIVER=offscreen)\n";
    return platform;
}

int WindowedRunner::Run(const AppOptions& options, Script script, const LevelData& levels) {
    const auto platform = OpenWindow(options);
    if (!platform) return kNoWindow;

    engine::Engine engine(options.seed.value_or(TimeBasedSeed()));
    engine.SetDeviceServices(&platform->Device());
    engine.render().SetBackend(&platform->Backend());
    const glm::ivec2 size = platform->DrawableSize();
    engine.render().SetScreenSize(size.x, size.y);
    engine.input().SetScreenSize(size.x, size.y);
    engine.audio().SetDevice(platform->MakeAudioDevice());
    AppReplays replays(levels, engine, platform.get());
    GameSetup::Build(engine, options, levels, &replays);

    ScriptedInput input(engine, std::move(script), &platform->Input());
    engine.SetInputSource(&input);
    RunLoop loop(engine, input, {options.dumpFile, options.screenshotFile});
    const RunLimit limit{options.frames, options.seconds};
    const std::optional<double> fixed = options.frameTime;
    const int status = fixed ? loop.Run([fixed] { return *fixed; }, limit) : loop.Run(RealFrameClock(), limit);
    GameSetup::Finish(engine);
    return status;
}

}  // namespace app
