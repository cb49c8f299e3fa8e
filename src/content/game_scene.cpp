#include "content/game_scene.h"

#include "content/audio/audio_scene.h"
#include "content/camera_rig.h"
#include "content/characters/character_templates.h"
#include "content/execution_order_table.h"
#include "content/ghost_content.h"
#include "content/hazards/enemy_templates.h"
#include "content/hazards/hazard_entries.h"
#include "content/levels/level_loader.h"
#include "content/levels/level_piece_builder.h"
#include "content/menus/menu_pages.h"
#include "content/menus/menu_scene.h"
#include "content/online/online_scene.h"
#include "content/pickups/pickup_templates.h"
#include "content/pickups/screen_bounds.h"
#include "content/round_display.h"
#include "content/transition_content.h"
#include "content/tutorial_content.h"
#include "controls/controller_vibrate.h"
#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/replay/round_recorder.h"
#include "game/round/gameplay_manager.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"

namespace {

constexpr float kPickupHeightAboveCamera = 2.5f;

void GiveTrack(GameplayManager& round, const LevelContent& track) {
    round.startingPiece = track.startingPiece;
    round.firstClimbPiece = track.firstClimbPiece;
    for (size_t i = 0; i < kArcadePools.size(); ++i) round.*kArcadePools[i] = track.pools[i];
    for (size_t i = 0; i < kChallengePieceLists.size(); ++i) round.*kChallengePieceLists[i] = track.challenges[i];
    round.challengeFinishPiece = track.finishPiece;
}

GameplayManager& BuildRound(engine::Scene& scene, const LevelContent& content) {
    engine::GameObject& track = scene.CreateObject("Levelpieces");
    track.tag = "Levelpieces";
    auto& round = scene.CreateObject("GameplayManager").AddComponent<GameplayManager>();
    for (int number = 0; number < kCharacterCount; ++number) round.player.push_back(CharacterTemplateName(number));
    round.levelPiecesParent = track.Handle();
    GiveTrack(round, content);
    return round;
}

}  // namespace

void BuildGameScene(engine::Engine& engine, const LevelData& levels, SoundtrackClips* soundtrack) {
    RegisterExecutionOrder();
    engine::Scene& scene = engine.scene();
    RegisterCharacterTemplates(scene);
    RegisterEnemyTemplates(scene);
    RegisterPickupTemplates(scene);
    RegisterLevelPieces(scene, levels.pieces, HazardEntryHooks());
    RegisterTransitionContent(scene);

    scene.CreateObject("ControlsManager").AddComponent<ControlsManager>();
    scene.CreateObject("ControllerVibrate").AddComponent<ControllerVibrate>();
    auto& menus = scene.CreateObject("MenusManager").AddComponent<MenusManager>();
    // Before the menus and the templates: the splash and what the templates build carry its sounds.
    BuildAudioScene(scene, soundtrack);
    engine::GameObject& rig = BuildCameraRig(scene);
    engine::GameObject& camera = *rig.FindChild("Camera");
    // Children of the shaking camera, so the menus and the cover stay in view as the camera climbs.
    MenuSceneParts menuParts = BuildMenuScene(scene, camera, menus);
    WireMenuPages(menus, menuParts, levels);
    scene.Instantiate(kTransitionCoverTemplate, &camera);
    // On the rig, not the camera, so the edge markers climb with the view but never shake.
    BuildScreenBounds(scene, rig, *camera.GetComponent<engine::Camera>());
    BuildTutorial(scene);
    BuildOnlineScene(scene, menus);
    Game(engine).levelDigest = levels.digest;
    scene.CreateObject("RoundRecorder").AddComponent<RoundRecorder>();
    GameplayManager& round = BuildRound(scene, levels.content);
    BuildGhost(scene);
    // The figures show with the play screen; the end-of-round buttons are the menu's own.
    menus.cameraGameplayUI = BuildRoundDisplay(scene, round);
    SetShown(menus.cameraGameplayUI, false);
    round.menuButtons = menuParts.endOfRoundButtons->Handle();
    round.share_Button = menus.EntryButton(NavigatedMenu::EndOfRound, "Button_Sharescore");
    round.powerUps_All = PickupTemplateNames();
    // Pickups cross a little above the middle of the view, where a climbing player meets them.
    engine::GameObject& pickupHeight = scene.CreateObject("PowerUp Spawn", &rig);
    pickupHeight.transform.localPosition = {0.0f, kPickupHeightAboveCamera, 0.0f};
    round.powerUp_Spawn = pickupHeight.Handle();
}
