#include "app/game_setup.h"

#include "content/execution_order_table.h"
#include "content/title_scene.h"
#include "engine/core/engine.h"
#include "engine/storage/data_folder.h"
#include "save/save_manager.h"

namespace app {

engine::Status GameSetup::UseDataFolder(const AppOptions& options) {
    const auto folder = engine::DataFolder::ResolveAndCreate(options.dataDir);
    if (!folder.IsOk()) return engine::StorageError{"data folder: " + folder.Error()};
    SaveManager::SetDataFolder(folder.Value());
    return engine::Status::Ok();
}

// The platform and --start stay in the options for the game scene that will read them.
void GameSetup::Build(engine::Engine& engine, const AppOptions& /*options*/) {
    RegisterExecutionOrder();
    TitleScene::Build(engine.scene());
}

void GameSetup::Finish() { SaveManager::SaveOnQuit(); }

}  // namespace app
