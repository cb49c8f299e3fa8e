#include "content/game_scene.h"

#include "content/camera_rig.h"
#include "content/characters/character_templates.h"
#include "content/execution_order_table.h"
#include "content/levels/level_loader.h"
#include "content/levels/level_piece_builder.h"
#include "content/transition_content.h"
#include "content/tutorial_content.h"
#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/round/gameplay_manager.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"

namespace {

void GiveTrack(GameplayManager& round, const LevelContent& track) {
    round.startingPiece = track.startingPiece;
    for (size_t i = 0; i < kArcadePools.size(); ++i) round.*kArcadePools[i] = track.pools[i];
    for (size_t i = 0; i < kChallengePieceLists.size(); ++i) round.*kChallengePieceLists[i] = track.challenges[i];
    round.challengeFinishPiece = track.finishPiece;
}

void BuildRound(engine::Scene& scene, const LevelContent& content) {
    engine::GameObject& track = scene.CreateObject("Levelpieces");
    track.tag = "Levelpieces";
    auto& round = scene.CreateObject("GameplayManager").AddComponent<GameplayManager>();
    for (int number = 0; number < kCharacterCount; ++number) round.player.push_back(CharacterTemplateName(number));
    round.levelPiecesParent = track.Handle();
    GiveTrack(round, content);
}

}  // namespace

void BuildGameScene(engine::Engine& engine, const LevelData& levels) {
    RegisterExecutionOrder();
    engine::Scene& scene = engine.scene();
    RegisterCharacterTemplates(scene);
    RegisterLevelPieces(scene, levels.pieces);
    RegisterTransitionContent(scene);

    scene.CreateObject("ControlsManager").AddComponent<ControlsManager>();
    scene.CreateObject("MenusManager").AddComponent<MenusManager>();
    scene.CreateObject("SaveManager").AddComponent<SaveManager>();
    engine::GameObject& rig = BuildCameraRig(scene);
    // A child of the shaking camera, so the cover stays in view as the camera climbs.
    scene.Instantiate(kTransitionCoverTemplate, rig.FindChild("Camera"));
    BuildTutorial(scene);
    BuildRound(scene, levels.content);
}
