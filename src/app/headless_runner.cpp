/*
 * Builds a whole game over headless device services and drives it with RunLoop, script lines
 * serving as its input. The run length is worked out first, in frames. The device is declared
 * before the engine that gets its address, so it is destroyed after it.
 */
#include "app/headless_runner.h"

#include <cmath>

#include "app/app_replays.h"
#include "app/game_setup.h"
#include "app/scripted_input.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "platform/headless/headless_device_services.h"

namespace app {
namespace {

// Rounds to the nearest frame, because the division can fall a hair short: 59.9999 still gives 60
// frames.
int64_t FramesIn(double seconds, double frameTime) { return std::llround(seconds / frameTime); }

}  // namespace

RunLimit HeadlessRunner::LimitFor(const AppOptions& options, const Script& script) {
    if (options.frames) return {options.frames, std::nullopt};
    if (options.seconds) return {FramesIn(*options.seconds, options.HeadlessFrameTime()), std::nullopt};
    // Both limits stay empty here, so the script's quit line, or a quit from elsewhere, has to end
    // the run.
    if (script.FirstWith(ScriptCommand::Quit)) return {};
    return {FramesIn(kDefaultSeconds, options.HeadlessFrameTime()), std::nullopt};
}

int HeadlessRunner::Run(const AppOptions& options, Script script, const LevelData& levels) {
    const RunLimit limit = LimitFor(options, script);
    engine::HeadlessDeviceServices device;
    if (!options.systemLanguage.empty()) device.SetSystemLanguage(options.systemLanguage);

    engine::Engine engine(options.seed.value_or(AppOptions::kDefaultHeadlessSeed));
    engine.SetDeviceServices(&device);
    const glm::vec2 screen = engine.render().ScreenSize();
    engine.input().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Nobody hears a headless run: it plays silent stand-ins of the soundtrack's clips.
    const auto soundtrack = GameSetup::OpenSoundtrack(SoundtrackClips::Loading::Silent);
    AppReplays replays(levels, engine);
    GameSetup::Build(engine, options, levels, soundtrack.get(), &replays);

    ScriptedInput input(engine, std::move(script));
    engine.SetInputSource(&input);
    // The empty second path means no final screenshot; script screenshot lines still work.
    RunLoop loop(engine, input, {options.dumpFile, {}});
    const double frameTime = options.HeadlessFrameTime();
    const int status = loop.Run([frameTime] { return frameTime; }, limit);
    GameSetup::Finish(engine);
    return status;
}

}  // namespace app
