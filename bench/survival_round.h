#pragma once

#include <algorithm>
#include <string>

#include "bench_folder.h"
#include "../tests/game/round/survival_bot.h"
#include "content/game_scene.h"
#include "content/levels/level_loader.h"
#include "engine/core/engine.h"
#include "game/game_context.h"
#include "platform/headless/headless_device_services.h"

// A survival round on the real track, hazards and pickups included, held at a difficulty floor:
// the bot plays it and retries whenever it dies. The frame benchmarks share it so that they
// time the same game.
class SurvivalRound {
public:
    static constexpr int kDifficulty = 60;

    explicit SurvivalRound(const std::string& folderName)
        : folder(folderName) {
        engine.SetDeviceServices(&device);
        engine.input().SetScreenSize(1080, 1920);
    }

    engine::Engine& Engine() { return engine; }

    // Builds the scene and enters survival; call after attaching any draw backend.
    void Start() {
        Game(engine).saveManager.SetDataFolder(folder.path);
        BuildGameScene(engine, LoadLevelData(FWUMP_SOURCE_DIR "/data/levels"));
        bot.StartSurvival();
    }

    void Step() {
        RoundState& round = Game(engine).round;
        if (round.gameOn) round.survivalDifficulty = std::max(round.survivalDifficulty, kDifficulty);
        bot.Step();
        if (bot.CanRetry()) bot.Retry();
    }

private:
    BenchFolder folder;
    engine::HeadlessDeviceServices device;
    engine::Engine engine{1};
    SurvivalBot bot{engine};
};
