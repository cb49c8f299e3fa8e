#include "content/game_scene.h"

#include "content/characters/character_templates.h"
#include "content/execution_order_table.h"
#include "content/starting_piece.h"
#include "content/transition_content.h"
#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/round/gameplay_manager.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"

namespace {

// Half the visible height: 9 units across on a 9:16 phone held upright, more on wider screens.
constexpr float kOrthographicSize = 8.0f;

engine::GameObject& BuildCamera(engine::Scene& scene) {
    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<engine::Camera>().orthographicSize = kOrthographicSize;
    return camera;
}

void BuildRound(engine::Scene& scene) {
    engine::GameObject& track = scene.CreateObject("Levelpieces");
    track.tag = "Levelpieces";
    auto& round = scene.CreateObject("GameplayManager").AddComponent<GameplayManager>();
    for (int number = 0; number < kCharacterCount; ++number) round.player.push_back(CharacterTemplateName(number));
    round.levelPiecesParent = track.Handle();
    round.startingPiece = kStartingPieceTemplate;
}

}  // namespace

void BuildGameScene(engine::Engine& engine) {
    RegisterExecutionOrder();
    engine::Scene& scene = engine.scene();
    RegisterCharacterTemplates(scene);
    RegisterStartingPiece(scene);
    RegisterTransitionContent(scene);

    scene.CreateObject("ControlsManager").AddComponent<ControlsManager>();
    scene.CreateObject("MenusManager").AddComponent<MenusManager>();
    scene.CreateObject("SaveManager").AddComponent<SaveManager>();
    engine::GameObject& camera = BuildCamera(scene);
    // A child of the camera, so the cover stays in view as the camera climbs.
    scene.Instantiate(kTransitionCoverTemplate, &camera);
    BuildRound(scene);
}
