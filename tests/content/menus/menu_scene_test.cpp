/*
 * Builds the whole game scene from the source tree's level data and checks its menus: how buttons
 * are named, tagged and highlighted, which character portrait shows, and what the unlock notice
 * may cover. The fixture prepares a temporary save folder and headless device services, builds the
 * scene and finds the MenusManager through which tests reach the buttons. Where layout matters,
 * the tests compare axis-aligned rectangles and sorting orders instead of rendering anything.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/game_scene.h"
#include "game/game_context.h"
#include "content/menus/menu_builders.h"
#include "content/menus/menu_page_table.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "content/menus/menu_style.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/temp_folder.h"
#include "platform/headless/headless_device_services.h"
#include "save/save_manager.h"
#include "ui/new_unlock.h"
#include "ui/player_select_menu.h"
#include "game/round/gameplay_manager.h"
#include "../test_levels.h"
#include "../../ui/menu_scene_fixture.h"

namespace {

// Every button the pointer routing knows, by the name its action is chosen by.
const std::set<std::string> kButtonNames = {
    "Button_Survival", "Button_Challenges", "Button_Options", "Button_Quit", "Button_Credits",
    "Button_PlayerSelect_Left", "Button_PlayerSelect_Right", "Button_PlayerSelect_Play", "Button_Challenge_Left",
    "Button_Challenge_Right", "Button_Challenge_Play", "Button_Endround", "Button_Resume", "Button_Language_Left",
    "Button_Language_Right", "Button_Sound_Left", "Button_Sound_Right", "Button_Music_Left", "Button_Music_Right",
    "Button_Choice_Left", "Button_Choice_Right", "Button_Vibrate", "Button_Video", "Button_Controls",
    "Button_PrivacyPolicy", "Button_Resolution_Left", "Button_Resolution_Right", "Button_Apply", "Button_Fullscreen",
    "Button_Vsync", "Button_Custom", "Button_Default", "Button_Sharescore", "Button_Leaderboards", "Button_Retry",
    "Button_ThanksForPlaying", "Button_QuitThanks", "Button_LeaderToggle", "Button_Back",
    // The recordings' own: the daily track, the round shown again, the ghost's switch.
    "Button_Daily", "Button_Replay", "Button_Ghost",
};

class MenuSceneTest : public ::testing::Test {
protected:
    // The save folder and the device services are set before BuildGameScene, so that whatever the
    // build loads or asks of the device already goes to the temporary folder and the headless
    // services.
    MenuSceneTest() {
        game().saveManager.SetDataFolder(folder.Path());
        engine.SetDeviceServices(&device);
        BuildGameScene(engine, TestLevels());
        menus = engine.scene().FindComponent<MenusManager>();
    }

    // folder and device are declared before engine, so they are destroyed after it; the engine is
    // given a pointer to device and must not outlive it.
    engine::test::TempFolder folder;
    engine::HeadlessDeviceServices device;
    GameContext& game() { return Game(engine); }
    engine::Engine engine;
    MenusManager* menus = nullptr;
};

TEST_F(MenuSceneTest, EveryNavigatedEntryHasItsHiddenHighlightFirst) {
    ASSERT_NE(menus, nullptr);
    for (const MenuPage& page : MenuPageTable()) {
        ASSERT_NE((menus->*page.menu).Get(), nullptr);
        for (const MenuEntry& entry : page.entries) {
            const engine::GameObject* button = menus->EntryButton(page.kind, entry.name).Get();
            ASSERT_NE(button, nullptr) << "entry " << entry.number << " of menu " << static_cast<int>(page.kind);
            ASSERT_FALSE(button->Children().empty()) << button->name;
            // Position counts as well as name: the highlight has to be the first child, and
            // switched off while the scene is freshly built.
            EXPECT_EQ(button->Children().front()->name, "Highlight") << button->name;
            EXPECT_FALSE(button->Children().front()->ActiveSelf()) << button->name;
        }
    }
}

TEST_F(MenuSceneTest, ButtonsCarryTheRoutingTableNamesAndArePressable) {
    std::set<std::string> found;
    for (const engine::GameObject* object : engine.scene().Objects()) {
        const bool named = object->name.starts_with("Button_");
        const bool tagged = object->tag == "Button";
        // Objects with neither mark are passed over; an object with just one of them goes on and
        // fails the check that both hold.
        if (!named && !tagged) continue;
        SCOPED_TRACE(object->name);
        EXPECT_TRUE(named && tagged);
        EXPECT_TRUE(kButtonNames.contains(object->name));
        EXPECT_EQ(object->layer, menu_builders::kButtonLayer);
        EXPECT_NE(object->GetComponent<engine::BoxCollider2D>(), nullptr);
        found.insert(object->name);
    }
    // The loop shows that the scene has no button outside the table; comparing the sets shows the
    // reverse, that no name in the table lacks a button. Adding or removing a button name
    // therefore means changing kButtonNames too. A name shared by several buttons counts once in
    // the set.
    EXPECT_EQ(found, kButtonNames) << "every button of the table is in the scene";
}

// The pictures stand on the menu's panels, so they must draw above them.
TEST_F(MenuSceneTest, PlayerSelectShowsTheChosenCharacterAlone) {
    auto* page = engine.scene().FindComponent<PlayerSelectMenu>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->playerSelectPlayers.size(), 13u);
    // The saved number is set first, since the refresh is what turns it into the visible portrait.
    // It is also the index into playerSelectPlayers, so 7 is the eighth portrait.
    game().save.currentPlayer = 7;
    page->RefreshPlayerSelectMenu();
    for (int number = 0; number < 13; ++number) {
        const engine::GameObject* portrait = page->playerSelectPlayers[number].Get();
        ASSERT_NE(portrait, nullptr) << number;
        EXPECT_EQ(portrait->ActiveSelf(), number == 7) << number;
        std::vector<engine::SpriteRenderer*> sprites;
        // Twelve of the thirteen portraits are inactive here, and each must still yield its
        // sprites, so the search is told to include inactive objects.
        portrait->GetComponentsInChildren(sprites, true);
        ASSERT_FALSE(sprites.empty()) << number;
        for (const engine::SpriteRenderer* sprite : sprites) {
            EXPECT_GT(sprite->sortingOrder, menu_style::kPanelOrder + 1) << "character " << number;
        }
    }
}

struct Rect {
    glm::vec2 low;
    glm::vec2 high;
    // The comparisons are strict, so rectangles that only share an edge don't overlap: x ranges 0
    // to 2 and 2 to 4 fail at 2 < 2.
    bool Overlaps(const Rect& other) const {
        return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
    }
};

// World position and scale go in but rotation doesn't, so the result fits upright objects. A size
// of (4, 2) at scale 0.5 around the origin gives half = (1, 0.5), hence corners (-1, -0.5) and (1,
// 0.5).
Rect Around(const engine::GameObject& object, glm::vec2 size) {
    const glm::vec2 centre(object.transform.Position());
    const glm::vec2 half = size * glm::vec2(object.transform.LossyScale()) * 0.5f;
    return {centre - half, centre + half};
}

// It comes up over the end of a won challenge and over the main menu: there it must hide no button
// and no figure of the round, all of which stand higher up the view.
TEST_F(MenuSceneTest, TheUnlockNoticeCoversNoButtonAndNoFigure) {
    const engine::GameObject& card = *engine.scene().FindComponent<NewUnlock>()->background.Get();
    const Rect notice = Around(card, card.GetComponent<engine::SpriteRenderer>()->shape.size);
    for (const MenuPage& page : MenuPageTable()) {
        if (page.kind != NavigatedMenu::Main && page.kind != NavigatedMenu::EndOfRound) continue;
        for (const MenuEntry& entry : page.entries) {
            const engine::GameObject* button = menus->EntryButton(page.kind, entry.name).Get();
            ASSERT_NE(button, nullptr) << entry.name;
            const Rect pressable = Around(*button, button->GetComponent<engine::BoxCollider2D>()->Size());
            EXPECT_FALSE(notice.Overlaps(pressable)) << entry.name;
        }
    }
    // What its lines show stands on the card, not behind it.
    const NewUnlock& unlock = *engine.scene().FindComponent<NewUnlock>();
    const int cardOrder = card.GetComponent<engine::SpriteRenderer>()->sortingOrder;
    for (const engine::ObjectHandle* line :
         {&unlock.unlock01, &unlock.unlock02, &unlock.unlock03, &unlock.unlock01_kcode, &unlock.unlock02_kcode,
          &unlock.unlock03_kcode, &unlock.unlock01_relock, &unlock.unlock02_relock, &unlock.unlock03_relock}) {
        std::vector<engine::SpriteRenderer*> sprites;
        line->Get()->GetComponentsInChildren(sprites, true);
        // Drawing order must be strictly greater than the card's; an equal one isn't enough.
        for (const engine::SpriteRenderer* sprite : sprites) EXPECT_GT(sprite->sortingOrder, cardOrder);
    }
    const auto& round = *engine.scene().FindComponent<GameplayManager>();
    for (const engine::ObjectHandle* figure :
         {&round.statsUI_CurrentScore, &round.statsUI_CurrentTime, &round.statsUI_TotalFwumps, &round.statsUI_Best_Distance,
          &round.statsUI_challenge_CurrentTime, &round.statsUI_challenge_TotalFwumps, &round.statsUI_challenge_Best_Time}) {
        // A figure and its caption reach less than a unit below where it stands.
        EXPECT_GT(figure->Get()->transform.localPosition.y - 1.0f, notice.high.y) << figure->Get()->name;
    }
}

}  // namespace
