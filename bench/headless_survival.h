#pragma once

#include "../tests/game/round/survival_bot.h"
#include "content/audio/soundtrack_clips.h"
#include "content/game_scene.h"
#include "content/levels/level_loader.h"
#include <filesystem>

#include "engine/core/engine.h"
#include "game/game_context.h"
#include "platform/headless/headless_device_services.h"

// A headless engine running the whole game scene on `levels` (with `soundtrack`, if given), its
// saved data in `dataFolder`, with the bot already sent into a survival round, for the benchmarks
// that play survival.
struct HeadlessSurvival {
    HeadlessSurvival(const LevelData& levels, const std::filesystem::path& dataFolder,
                     SoundtrackClips* soundtrack = nullptr)
        : bot(engine) {
        engine.SetDeviceServices(&device);
        engine.input().SetScreenSize(1080, 1920);
        Game(engine).saveManager.SetDataFolder(dataFolder);
        BuildGameScene(engine, levels, soundtrack);
        bot.StartSurvival();
    }

    engine::HeadlessDeviceServices device;
    engine::Engine engine{1};
    SurvivalBot bot;
};
