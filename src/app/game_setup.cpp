#include "app/game_setup.h"

#include <iostream>

#include "app/platform_services.h"
#include "app/start_round_on_launch.h"
#include "content/game_scene.h"
#include "engine/core/engine.h"
#include "engine/storage/data_folder.h"
#include "game/game_context.h"
#include "game/replay/recording.h"

namespace app {
namespace {

GameContext& UseFlavour(engine::Engine& engine, PlatformFlavour flavour, ReplayService* replays) {
    GameContext& game = Game(engine);
    game.flavour = flavour;
    ServiceContext services = MakePlatformServices(flavour, engine.device());
    services.replays = replays;
    game.UseServices(services);
    return game;
}

void BuildScene(engine::Engine& engine, const LevelData& levels, const std::optional<StartRequest>& start) {
    BuildGameScene(engine, levels);
    if (start) engine.scene().CreateObject("Start From Command Line").AddComponent<StartRoundOnLaunch>(*start);
}

StartRequest StartOf(const RecordingHeader& header) {
    switch (header.mode) {
        case RecordedMode::Challenge: return {RoundMode::Challenge, header.challenge, false};
        case RecordedMode::Daily: return {RoundMode::Survival, 0, true};
        case RecordedMode::Survival: break;
    }
    return {RoundMode::Survival, 0, false};
}

}  // namespace

engine::Result<std::filesystem::path> GameSetup::DataFolder(const AppOptions& options) {
    return engine::DataFolder::ResolveAndCreate(options.dataDir);
}

std::optional<LevelData> GameSetup::LoadLevels(const AppOptions& options) {
    std::error_code unknown;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", unknown);
    try {
        return LoadLevelData(FindLevelsFolder(executable, options.levelsDir));
    } catch (const LevelDataError& error) {
        std::cerr << "fwump: broken track data: " << error.what() << "\n";
        return std::nullopt;
    }
}

void GameSetup::Build(engine::Engine& engine, const AppOptions& options, const LevelData& levels,
                      ReplayService* replays) {
    GameContext& game = UseFlavour(engine, options.platform, replays);
    game.saveManager.SetDataFolder(options.dataDir);
    game.recordings.SetDataFolder(options.dataDir);
    game.daily.date = options.DailyDate();
    BuildScene(engine, levels, options.start);
}

void GameSetup::BuildReplay(engine::Engine& engine, const RecordingHeader& header, const LevelData& levels) {
    GameContext& game = UseFlavour(engine, header.flavour, nullptr);
    game.saveManager.UseRecord(header.saved);
    game.daily.date = header.dailyDate;
    game.roundRandom.RequestSeed(header.seed);
    BuildScene(engine, levels, StartOf(header));
}

void GameSetup::Finish(engine::Engine& engine) { Game(engine).saveManager.SaveOnQuit(); }

}  // namespace app
