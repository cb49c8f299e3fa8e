#include "app/game_setup.h"

#include <iostream>

#include "app/frame_counter.h"
#include "app/platform_services.h"
#include "app/start_round_on_launch.h"
#include "content/game_scene.h"
#include "engine/core/engine.h"
#include "engine/storage/data_folder.h"
#include "game/game_context.h"

namespace app {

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

void GameSetup::Build(engine::Engine& engine, const AppOptions& options, const LevelData& levels) {
    GameContext& game = Game(engine);
    game.flavour = options.platform;
    game.UseServices(MakePlatformServices(options.platform, engine.device()));
    game.runSound = {options.noSound, options.noMusic};
    game.saveManager.SetDataFolder(options.dataDir);
    BuildGameScene(engine, levels);
    if (options.start) {
        engine.scene().CreateObject("Start From Command Line").AddComponent<StartRoundOnLaunch>(*options.start);
    }
    // Made after the scene, so that the game's own objects keep their creation order.
    engine.scene().CreateObject("Frame Counter").AddComponent<FrameCounter>(options.showFps);
}

void GameSetup::Finish(engine::Engine& engine) { Game(engine).saveManager.SaveOnQuit(); }

}  // namespace app
