#include "content/menus/menu_pages.h"

#include <string>

#include "content/characters/character_templates.h"
#include "content/menus/challenge_preview.h"
#include "content/menus/menu_scene.h"
#include "content/menus/menu_style.h"
#include "engine/core/game_object.h"
#include "engine/render/clip_player.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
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
    for (int challenge = 1; challenge < static_cast<int>(parts.challengePreviews.size()); ++challenge) {
        engine::GameObject* preview = parts.challengePreviews[challenge].Get();
        if (auto* player = preview ? preview->GetComponent<engine::ClipPlayer>() : nullptr) {
            SetUpChallengePreview(*player, levels, challenge);
        }
    }
    page.frameTop = parts.challengeFrameTop;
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

}  // namespace

void WireMenuPages(MenusManager& menus, MenuSceneParts& parts, const LevelData& levels) {
    engine::GameObject& holder = menus.gameObject();
    auto& players = holder.AddComponent<PlayerSelectMenu>();
    players.playerSelectChange = kPlayerSelectChangeTemplate;
    WirePlayers(players, parts);
    auto& challenges = holder.AddComponent<ChallengeMenu>();
    WireChallenges(challenges, parts, levels);
    auto& options = holder.AddComponent<OptionsMenu>();
    WireOptions(options, parts);
    // The menus hand these pages the buttons of their own, from the pointer and the keys alike.
    menus.playerSelectPage = &players;
    menus.challengePage = &challenges;
    menus.optionsPage = &options;
}
