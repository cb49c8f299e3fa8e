#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_replays.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/scripted_input.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "game/game_context.h"
#include "game/replay/round_recorder.h"
#include "platform/headless/headless_device_services.h"

// A game as the headless runner builds it, with the app's replays, stepped frame by frame at the
// frame times the test chooses, keeping every round it records together with the round state
// that round ended in.
class LiveGame {
public:
    // Options of a run that starts a round at once and keeps its saved data in `dataDir`.
    static app::AppOptions StartingAt(app::StartRequest start, const std::filesystem::path& dataDir) {
        app::AppOptions options;
        options.start = start;
        options.dataDir = dataDir;
        return options;
    }

    struct EndedRound {
        Recording recording;
        nlohmann::json round;
    };
    using FrameTimes = std::function<float(int frame)>;

    static float Steady(int) { return 1.0f / 60.0f; }

    LiveGame(const LevelData& levels, app::AppOptions options, const std::string& script, uint32_t seed = 1)
        : engine(seed), replays(levels, engine) {
        options.headless = true;
        engine.SetDeviceServices(&device);
        engine.input().SetScreenSize(1280, 720);
        app::GameSetup::Build(engine, options, levels, soundtrack.get(), &replays);
        input = std::make_unique<app::ScriptedInput>(engine, *app::Script::Parse(script).script);
        engine.SetInputSource(input.get());
    }

    GameContext& game() { return Game(engine); }

    void Run(int frames, const FrameTimes& frameTime = Steady) {
        for (int frame = 0; frame < frames; ++frame) Step(frameTime(frame));
    }

    void Step(float frameTime) {
        const bool wasOn = game().round.gameOn;
        input->BeginFrame(frameStart);
        engine.Frame(frameTime);
        frameStart += frameTime;
        if (wasOn && !game().round.gameOn) ended.push_back({*game().roundRecorder->LastRound(), game().round.Dump()});
    }

    engine::HeadlessDeviceServices device;
    const std::unique_ptr<SoundtrackClips> soundtrack = app::GameSetup::OpenSoundtrack(SoundtrackClips::Loading::Silent);
    engine::Engine engine;
    app::AppReplays replays;
    std::unique_ptr<app::ScriptedInput> input;
    double frameStart = 0.0;
    std::vector<EndedRound> ended;
};
