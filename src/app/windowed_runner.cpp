#include "app/windowed_runner.h"

#include <chrono>
#include <iostream>

#include "app/game_setup.h"
#include "app/run_loop.h"
#include "app/scripted_input.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/render/render_system.h"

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

std::unique_ptr<WindowedGame> WindowedRunner::Open(const AppOptions& options, const LevelData& levels,
                                                  std::string& error) {
    auto game = std::make_unique<WindowedGame>();
    // Decoding on its worker while the window opens.
    game->soundtrack = GameSetup::OpenSoundtrack(SoundtrackClips::Loading::Background);
    engine::SdlPlatform::Options windowOptions;
    windowOptions.systemLanguage = options.systemLanguage;
    game->platform = engine::SdlPlatform::Open(windowOptions, error);
    if (!game->platform) return nullptr;
    engine::SdlPlatform& platform = *game->platform;
    game->engine = std::make_unique<engine::Engine>(options.seed.value_or(TimeBasedSeed()));
    engine::Engine& engine = *game->engine;
    engine.SetDeviceServices(&platform.Device());
    engine.render().SetBackend(&platform.Backend());
    const glm::ivec2 size = platform.DrawableSize();
    engine.render().SetScreenSize(size.x, size.y);
    engine.input().SetScreenSize(size.x, size.y);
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
    const int status = fixed ? loop.Run([fixed] { return *fixed; }, limit) : loop.Run(RealFrameClock(), limit);
    GameSetup::Finish(engine);
    return status;
}

}  // namespace app
