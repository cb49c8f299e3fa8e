#include "app/windowed_runner.h"

#include <chrono>
#include <iostream>

#include "app/game_setup.h"
#include "app/run_loop.h"
#include "app/scripted_input.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "platform/sdl/sdl_platform.h"

namespace app {
namespace {

uint32_t TimeBasedSeed() {
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Wall-clock seconds since the previous frame; the first frame gets a nominal one.
class RealFrameClock {
public:
    double operator()() {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = started ? std::chrono::duration<double>(now - last).count() : AppOptions::kDefaultFrameTime;
        started = true;
        last = now;
        return seconds;
    }

private:
    bool started = false;
    std::chrono::steady_clock::time_point last;
};

}  // namespace

int WindowedRunner::Run(const AppOptions& options, Script script, const LevelData& levels) {
    engine::SdlPlatform::Options windowOptions;
    windowOptions.systemLanguage = options.systemLanguage;
    std::string error;
    const auto platform = engine::SdlPlatform::Open(windowOptions, error);
    if (!platform) {
        std::cerr << "fwump: " << error << " (run with --headless, or set SDL_VIDEODRIVER=offscreen)\n";
        return kNoWindow;
    }

    engine::Engine engine(options.seed.value_or(TimeBasedSeed()));
    engine.SetDeviceServices(&platform->Device());
    engine.render().SetBackend(&platform->Backend());
    // Drawn in pixels, pointed at in points: they differ on a high-density display.
    const glm::ivec2 pixels = platform->DrawableSize();
    engine.render().SetScreenSize(pixels.x, pixels.y);
    const glm::ivec2 points = platform->WindowSize();
    engine.input().SetScreenSize(points.x, points.y);
    engine.audio().SetDevice(platform->MakeAudioDevice());
    GameSetup::Build(engine, options, levels);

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
