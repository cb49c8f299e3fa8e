#include "app/game_setup.h"

#include <iostream>

#include "app/start_round_on_launch.h"
#include "content/game_scene.h"
#include "engine/core/engine.h"
#include "engine/storage/data_folder.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"

namespace app {

engine::Status GameSetup::UseDataFolder(const AppOptions& options) {
    const auto folder = engine::DataFolder::ResolveAndCreate(options.dataDir);
    if (!folder.IsOk()) return engine::StorageError{"data folder: " + folder.Error()};
    SaveManager::SetDataFolder(folder.Value());
    return engine::Status::Ok();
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
    MenusManager::SetPlatformFlavour(options.platform);
    BuildGameScene(engine, levels);
    if (options.start) {
        engine.scene().CreateObject("Start From Command Line").AddComponent<StartRoundOnLaunch>(*options.start);
    }
}

void GameSetup::Finish() { SaveManager::SaveOnQuit(); }

}  // namespace app
