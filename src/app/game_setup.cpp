#include "app/game_setup.h"

#include "content/execution_order_table.h"
#include "content/title_scene.h"
#include "engine/core/engine.h"

namespace app {

// The platform and --start are kept in the options for the game scene that will read them.
void GameSetup::Build(engine::Engine& engine, const AppOptions& /*options*/) {
    RegisterExecutionOrder();
    TitleScene::Build(engine.scene());
}

}  // namespace app
