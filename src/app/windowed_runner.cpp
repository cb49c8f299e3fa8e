#include "app/windowed_runner.h"

#include <chrono>
#include <iostream>

#include "app/frame_pacer.h"
#include "app/game_setup.h"
#include "app/run_loop.h"
#include "app/scripted_input.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/device/device_services.h"
#include "engine/render/render_system.h"

namespace app {
namespace {

uint32_t TimeBasedSeed() {
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Wall-clock seconds since the previous frame, after waiting for the frame to be due; the first
// frame gets a nominal one. While the window is hidden or minimised the game idles: the clock
// waits for an event and hands out frames in which no time passes, so nothing moves unseen.
class PacedFrameClock {
public:
    static constexpr int kHiddenWaitMilliseconds = 100;

    PacedFrameClock(const engine::SdlPlatform& platform, const engine::DeviceServices& device)
        : platform(platform), device(device) {}

    double operator()() {
        if (!platform.WindowShown()) {
            platform.WaitForEvent(kHiddenWaitMilliseconds);
            last = FramePacer::Clock::now();
            return 0.0;
        }
        pacer.WaitForNextFrame(FramePacer::FrameInterval(device.TargetFrameRate(), device.VSync(),
                                                         device.CurrentResolution().refreshRate));
        const auto now = FramePacer::Clock::now();
        const double seconds = started ? std::chrono::duration<double>(now - last).count() : AppOptions::kDefaultFrameTime;
        started = true;
        last = now;
        return seconds;
    }

private:
    const engine::SdlPlatform& platform;
    const engine::DeviceServices& device;
    FramePacer pacer;
    bool started = false;
    FramePacer::Clock::time_point last;
};

}  // namespace

std::unique_ptr<WindowedGame> WindowedRunner::Open(const AppOptions& options, const LevelData& levels,
                                                  std::string& error) {
    auto game = std::make_unique<WindowedGame>();
    // Decoding on its worker while the window opens.
    game->soundtrack = GameSetup::OpenSoundtrack(SoundtrackClips::Loading::Background);
    engine::SdlPlatform::Options windowOptions;
    windowOptions.systemLanguage = options.systemLanguage;
    windowOptions.window.width = options.windowSize.width;
    windowOptions.window.height = options.windowSize.height;
    windowOptions.window.minimumWidth = WindowSize::kSmallestWidth;
    windowOptions.window.minimumHeight = WindowSize::kSmallestHeight;
    windowOptions.window.fullscreen = options.fullscreen.value_or(false);
    game->platform = engine::SdlPlatform::Open(windowOptions, error);
    if (!game->platform) return nullptr;
    engine::SdlPlatform& platform = *game->platform;
    game->engine = std::make_unique<engine::Engine>(options.seed.value_or(TimeBasedSeed()));
    engine::Engine& engine = *game->engine;
    engine.SetDeviceServices(&platform.Device());
    engine.render().SetBackend(&platform.Backend());
    // Drawn in pixels, pointed at in points: they differ on a high-density display.
    const glm::ivec2 pixels = platform.DrawableSize();
    engine.render().SetScreenSize(pixels.x, pixels.y);
    const glm::ivec2 points = platform.WindowSize();
    engine.input().SetScreenSize(points.x, points.y);
    engine.audio().SetDevice(platform.MakeAudioDevice());
    GameSetup::Build(engine, options, levels, game->soundtrack.get());
    return game;
}

int WindowedRunner::Run(const AppOptions& options, Script script, const LevelData& levels) {
    std::string error;
    const std::unique_ptr<WindowedGame> game = Open(options, levels, error);
    if (!game) {
        std::cerr << "fwump: " << error << " (run with --headless, or set SDL_VIDEODRIVER=offscreen)\n";
        return kNoWindow;
    }
    engine::Engine& engine = *game->engine;
    ScriptedInput input(engine, std::move(script), &game->platform->Input());
    engine.SetInputSource(&input);
    RunLoop loop(engine, input, {options.dumpFile, options.screenshotFile});
    const RunLimit limit{options.frames, options.seconds};
    const std::optional<double> fixed = options.frameTime;
    // A fixed frame time runs as fast as it can, so that scripted window runs repeat exactly and quickly.
    const int status = fixed ? loop.Run([fixed] { return *fixed; }, limit)
                             : loop.Run(PacedFrameClock(*game->platform, game->platform->Device()), limit);
    GameSetup::Finish(engine);
    return status;
}

}  // namespace app
