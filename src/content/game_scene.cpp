#include "content/game_scene.h"

#include "content/camera_rig.h"
#include "content/characters/character_templates.h"
#include "content/execution_order_table.h"
#include "content/starting_piece.h"
#include "content/transition_content.h"
#include "content/tutorial_content.h"
#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/round/gameplay_manager.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"

namespace {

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
    engine::GameObject& rig = BuildCameraRig(scene);
    // A child of the shaking camera, so the cover stays in view as the camera climbs.
    scene.Instantiate(kTransitionCoverTemplate, rig.FindChild("Camera"));
    BuildTutorial(scene);
    BuildRound(scene);
}
