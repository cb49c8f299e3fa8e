/*
 * Attaches the components behind the player select, challenge, options, video and control binding
 * screens, and hands them the scene objects collected in the parts record. Four of them go on the
 * menu component's own object, while the binding goes on the controls screen. The screens must
 * already be built, because some parts are dereferenced here and two buttons are looked up by page
 * and entry name. At the end the menu component receives pointers to three of the pages, so those
 * must live as long as it uses them.
 */
#include "content/menus/menu_pages.h"

#include <string>

#include "content/characters/character_templates.h"
#include "content/menus/challenge_preview.h"
#include "content/menus/menu_scene.h"
#include "content/menus/menu_style.h"
#include "controls/custom_controls_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/clip_player.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "presentation/resolution_manager.h"
#include "ui/challenge_menu.h"
#include "ui/menus_manager.h"
#include "ui/options_menu.h"
#include "ui/player_select_menu.h"

namespace {

void WireChallenges(ChallengeMenu& page, const MenuSceneParts& parts, const LevelData& levels) {
    page.currentChallengeText = parts.challengeNumber;
    page.currentChallengeTime = parts.challengeTime;
    page.currentChallengeTimeIncomplete = parts.challengeIncomplete;
    page.challengeVideos = parts.challengePreviews;
    // Starting at 1 keeps the index equal to the challenge number passed to the preview set-up. An
    // empty list skips the loop, and the cast to int keeps the comparison signed.
    for (int challenge = 1; challenge < static_cast<int>(parts.challengePreviews.size()); ++challenge) {
        engine::GameObject* preview = parts.challengePreviews[challenge].Get();
        // A handle that resolves to nothing, or an object without a clip player, leaves this null;
        // that challenge is skipped and the rest are still set up.
        if (auto* player = preview ? preview->GetComponent<engine::ClipPlayer>() : nullptr) {
            SetUpChallengePreview(*player, levels, challenge);
        }
    }
    page.frameTop = parts.challengeFrameTop;
    // Both looks of the top bar reuse the shape it was built with and differ only in color.
    const engine::ShapeSpec bar = parts.challengeFrameTop->shape;
    page.frameTops = {ChallengeMenu::Sprite{bar, menu_style::kSelection}, ChallengeMenu::Sprite{bar, menu_style::kAccent}};
    page.challengeStatic = parts.challengeStatic;
}

// One picture per character on the stage, hidden until the page shows its number.
void WirePlayers(PlayerSelectMenu& page, const MenuSceneParts& parts) {
    constexpr float kPortraitScale = 0.55f;
    engine::GameObject& stage = *parts.playerSelectStage;
    for (int number = 0; number < kCharacterCount; ++number) {
        engine::GameObject& portrait =
            BuildCharacterPortrait(stage.scene(), stage, number, kPortraitScale, menu_style::kButtonOrder);
        portrait.SetActive(false);
        // Pushed in number order, so a character's number is also its index in this list.
        page.playerSelectPlayers.push_back(portrait.Handle());
    }
}

void WireOptions(OptionsMenu& page, const MenuSceneParts& parts) {
    page.optionsMenu_Sound_Volume = parts.soundVolumeBar;
    page.optionsMenu_Music_Volume = parts.musicVolumeBar;
    page.choice_Text = parts.choiceText;
    page.optionsMenu_Vibrate_Text_On = parts.vibrateOn;
    page.optionsMenu_Ghost_On = parts.ghostOn;
}

// The resolution manager lives beside the menus, so that the saved video settings apply at launch
// and the full-screen keys work in every screen.
void WireVideo(MenusManager& menus, const MenuSceneParts& parts) {
    auto& video = menus.gameObject().AddComponent<ResolutionManager>();
    video.button_Fullscreen = parts.fullscreenOn;
    video.button_Vsync = parts.vsyncOn;
    video.button_Apply = menus.EntryButton(NavigatedMenu::Video, "Button_Apply");
    video.resolutionText = parts.resolutionText;
}

// The custom binding runs while its menu is shown.
void WireControls(MenusManager& menus, const MenuSceneParts& parts) {
    // Sits on the controls screen's object rather than the menus' own, so controlsMenu must be set
    // before this runs.
    auto& binding = menus.controlsMenu->AddComponent<CustomControlsManager>();
    binding.display_DefaultControls = parts.defaultControls;
    binding.display_CustomControls = parts.customControls;
    binding.PressToSetButton01 = parts.bindingLabel;
    binding.button_Custom = parts.customOn;
    binding.button_Default = parts.defaultOn;
    binding.button_back = menus.EntryButton(NavigatedMenu::Controls, "Button_Back");
}

}  // namespace

void WireMenuPages(MenusManager& menus, MenuSceneParts& parts, const LevelData& levels) {
    engine::GameObject& holder = menus.gameObject();
    // This reference is held while more components join the same object, and its address is stored
    // at the end, so a component must not move once created.
    auto& players = holder.AddComponent<PlayerSelectMenu>();
    players.playerSelectChange = kPlayerSelectChangeTemplate;
    WirePlayers(players, parts);
    auto& challenges = holder.AddComponent<ChallengeMenu>();
    WireChallenges(challenges, parts, levels);
    auto& options = holder.AddComponent<OptionsMenu>();
    WireOptions(options, parts);
    WireVideo(menus, parts);
    WireControls(menus, parts);
    // The menus hand these pages the buttons of their own, from the pointer and the keys alike.
    menus.playerSelectPage = &players;
    menus.challengePage = &challenges;
    menus.optionsPage = &options;
}
