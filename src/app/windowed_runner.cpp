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
#include "game/replay/recording_file.h"

namespace app {
namespace {

uint32_t TimeBasedSeed() {
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Wall-clock time since the previous frame, after waiting for the frame to be due, in whole ticks
// of a tenth of a millisecond, the part left over carried into the next frame: recordings of a
// round keep such times in a byte or two. The first frame gets a nominal time. While the window is
// hidden or minimised the game idles: the clock waits for an event and hands out frames in which
// no time passes, so nothing moves unseen.
class PacedFrameClock {
public:
    static constexpr int kHiddenWaitMilliseconds = 100;

    PacedFrameClock(const engine::SdlPlatform& platform, const engine::DeviceServices& device)
        : platform(platform), device(device) {}

    double operator()() {
        if (!platform.WindowShown()) {
            platform.WaitForEvent(kHiddenWaitMilliseconds);
            last = Now();
            return 0.0;
        }
        pacer.WaitForNextFrame(FramePacer::FrameInterval(device.TargetFrameRate(), device.VSync(),
                                                         device.CurrentResolution().refreshRate));
        const Ticks now = Now();
        const std::int64_t ticks = started ? (now - last).count() : kFirstFrameTicks;
        started = true;
        last = now;
        return static_cast<double>(ticks) * RecordingFile::kFrameTimeTick;
    }

private:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000>>;
    static constexpr std::int64_t kFirstFrameTicks = 167;

    static Ticks Now() { return std::chrono::floor<Ticks>(FramePacer::Clock::now().time_since_epoch()); }

    const engine::SdlPlatform& platform;
    const engine::DeviceServices& device;
    FramePacer pacer;
    bool started = false;
    Ticks last{0};
};

}  // namespace

std::unique_ptr<engine::SdlPlatform> WindowedRunner::OpenWindow(const AppOptions& options, std::string& error) {
    engine::SdlPlatform::Options windowOptions;
    windowOptions.systemLanguage = options.systemLanguage;
    windowOptions.window.width = options.windowSize.width;
    windowOptions.window.height = options.windowSize.height;
    windowOptions.window.minimumWidth = WindowSize::kSmallestWidth;
    windowOptions.window.minimumHeight = WindowSize::kSmallestHeight;
    windowOptions.window.fullscreen = options.fullscreen.value_or(false);
    return engine::SdlPlatform::Open(windowOptions, error);
}

void WindowedRunner::ReportNoWindow(const std::string& error) {
    std::cerr << "fwump: " << error << " (run with --headless, or set SDL_VIDEODRIVER=offscreen)\n";
}

std::unique_ptr<WindowedGame> WindowedRunner::Open(const AppOptions& options, const LevelData& levels,
                                                  std::string& error) {
    auto game = std::make_unique<WindowedGame>();
    // Decoding on its worker while the window opens.
    game->soundtrack = GameSetup::OpenSoundtrack(SoundtrackClips::Loading::Background);
    game->platform = OpenWindow(options, error);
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
    game->replays = std::make_unique<AppReplays>(levels, engine, &platform);
    GameSetup::Build(engine, options, levels, game->soundtrack.get(), game->replays.get());
    return game;
}

int WindowedRunner::Run(const AppOptions& options, Script script, const LevelData& levels) {
    std::string error;
    const std::unique_ptr<WindowedGame> game = Open(options, levels, error);
    if (!game) {
        ReportNoWindow(error);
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
