/*
 * Presses menu buttons by name and checks what each press leaves behind: request flags on the
 * menus manager, selected entries, transition and round flags, and what the headless device
 * recorded. A press that leads to another screen raises a request that is served later behind the
 * transition cover, so those tests read the flags at once without running a frame. The delayed
 * save and the share confirmation need time and therefore step frames of 1/60 s. The fixture
 * starts each test on the main menu with input unlocked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menu_scene_fixture.h"
#include "game/game_context.h"
#include "online/pc_platform_manager.h"
#include "ui/menu_actions.h"
#include "ui/menu_links.h"

namespace {

using M = MenusManager;

TEST(MenuActionsShareText, ReadsThePhraseTheDistanceAndTheHandle) {
    // The distance is printed times one hundred as a whole number, so 4.56 reads 456m. An empty
    // phrase also drops the space after it, and the text then begins with the number.
    EXPECT_EQ(MenuActions::ShareText("Up I go!", 4.56f, "@Maker"), "Up I go! 456m\n \nTry Fwump KV by @Maker");
    EXPECT_EQ(MenuActions::ShareText("", 0.0f, "@Maker"), "0m\n \nTry Fwump KV by @Maker");
}

struct MenuActionsTest : MenuSceneFixture {
    // Launch ends with the splash up and input locked. OpenOnly has to follow, since button
    // presses are ignored while disableTouch is set.
    MenuActionsTest() {
        Launch();
        OpenOnly(&M::mainMenu);
    }
};

TEST_F(MenuActionsTest, MainMenuButtonsRequestTheirSwitch) {
    struct Case {
        const char* button;
        bool MenusManager::*request;
        float mainSelected;
    };
    for (const Case& c : {Case{"Button_Challenges", &M::mainMenuToChallenge, 2},
                          Case{"Button_Options", &M::mainMenuToOptions, 3}, Case{"Button_Quit", &M::quitGame, 4},
                          Case{"Button_Credits", &M::mainMenutoCredits, 5}}) {
        SCOPED_TRACE(c.button);
        // The previous press left this flag raised; without the reset a button that starts no
        // transition would still pass.
        game().transition.startTransition = false;
        menus->ButtonPressed(c.button);
        EXPECT_TRUE(menus->*c.request);
        EXPECT_EQ(game().menu.mainMenu_Selected, c.mainSelected);
        EXPECT_TRUE(game().transition.startTransition);
    }
    // A press also sets the entry on which the target menu will open. Options opens on 8, which is
    // its Back entry; challenges and credits open on 1.
    EXPECT_EQ(game().menu.challengeMenu_Selected, 1.0f);
    EXPECT_EQ(game().menu.optionsMenu_Selected, 8.0f);
    EXPECT_EQ(game().menu.creditsMenu_Selected, 1.0f);
    EXPECT_TRUE(game().transition.startTransitionExit);
    EXPECT_TRUE(game().menu.destroySteamManager);
}

TEST_F(MenuActionsTest, SurvivalSkipsPlayerSelectUntilACharacterIsUnlocked) {
    menus->ButtonPressed("Button_Survival");
    EXPECT_TRUE(menus->mainMenuToGameplay);
    EXPECT_TRUE(game().menu.playingSurvival);
    EXPECT_FALSE(game().menu.playingChallenge);
    EXPECT_TRUE(game().round.restartRound);
    EXPECT_FALSE(menus->mainMenuToPlayerSelect);

    // Clears what the first press raised, so the checks below can tell which path the second press
    // took. The mode flag must stay down this time: with a character unlocked, the mode is not set
    // before player select.
    menus->mainMenuToGameplay = false;
    game().menu.playingSurvival = false;
    game().save.extraPlayersUnlocked = 1;
    menus->ButtonPressed("Button_Survival");
    EXPECT_TRUE(menus->mainMenuToPlayerSelect);
    EXPECT_FALSE(menus->mainMenuToGameplay);
    EXPECT_FALSE(game().menu.playingSurvival);
}

TEST_F(MenuActionsTest, NothingHappensForUnknownNamesOrWhileInputIsLocked) {
    // Names are matched exactly, including case: button_options differs from a real button in its
    // first letter only. One check at the end is enough, as none of the four presses may leave a
    // flag behind.
    for (const char* name : {"", "Button_Nothing", "button_options"}) menus->ButtonPressed(name);
    game().menu.disableTouch = true;
    menus->ButtonPressed("Button_Options");
    EXPECT_FALSE(menus->mainMenuToOptions);
    EXPECT_FALSE(game().transition.startTransition);
}

TEST_F(MenuActionsTest, EpicDesktopQuitsThroughTheThanksMenu) {
    // The flag is read when the button is pressed, so setting it after a desktop launch is enough.
    // Quit then leads to the thanks menu, and the exit transition starts with the second button.
    game().menu.platform_epic = true;
    menus->ButtonPressed("Button_Quit");
    EXPECT_TRUE(menus->quitToThanks);
    EXPECT_FALSE(menus->quitGame);
    EXPECT_FALSE(game().transition.startTransitionExit);
    menus->ButtonPressed("Button_QuitThanks");
    EXPECT_TRUE(menus->quitGame);
    EXPECT_TRUE(game().transition.startTransitionExit);
    EXPECT_TRUE(game().menu.destroySteamManager);
}

TEST_F(MenuActionsTest, BackButtonSelectsTheBackEntryOfEachShownMenu) {
    OpenOnly(&M::gameplayMenu);
    // Two menus are shown at once, and Back must set the entry of both: 4 at the end of a round
    // and 1 on the leaderboards. Options is hidden and keeps its 2.
    Object(&M::leaderboardsMenu).SetActive(true);
    game().menu.optionsMenu_Selected = 2;
    menus->ButtonPressed("Button_Back");
    EXPECT_EQ(game().menu.gameplayMenu_Selected, 4.0f);
    EXPECT_EQ(game().menu.leaderboardsMenu_Selected, 1.0f);
    EXPECT_EQ(game().menu.optionsMenu_Selected, 2.0f) << "options is not shown";
    EXPECT_TRUE(game().round.exitingToMenu);
    EXPECT_TRUE(menus->back);
}

TEST_F(MenuActionsTest, RetryKeepsTheModeAndStoresLater) {
    OpenOnly(&M::gameplayMenu);
    game().menu.playingChallenge = true;
    game().menu.gameplayMenu_Selected = 1;
    menus->ButtonPressed("Button_Retry");
    EXPECT_TRUE(game().menu.playingChallenge);
    EXPECT_FALSE(game().menu.playingSurvival);
    EXPECT_TRUE(game().round.restartRound);
    EXPECT_TRUE(game().menu.startNewRound);
    EXPECT_EQ(game().menu.gameplayMenu_Selected, 3.0f);
    game().save.roundsPlayed = 7;
    Frames(50);  // 0.83 s
    // LoadData replaces the record in memory with the one on disk, so reading 0 proves that no
    // save has run yet. It also wipes the 7, which must be set again before the save falls due
    // between frames 50 and 52.
    game().saveManager.LoadData();
    EXPECT_EQ(game().save.roundsPlayed, 0);
    game().save.roundsPlayed = 7;
    Frames(2);
    game().saveManager.LoadData();
    EXPECT_EQ(game().save.roundsPlayed, 7);
}

TEST_F(MenuActionsTest, ShareOnDesktopCopiesTheTextAndConfirmsBriefly) {
    // With a single phrase in the list, whichever one is picked gives the same text.
    menus->fwumpMessages = {"Whoa!"};
    game().save.furthestDistanceTravelled = 4.56f;
    // Hidden first, so that finding it shown below can only be the work of the press.
    Object(&M::shareConfirmation).SetActive(false);
    menus->ButtonPressed("Button_Sharescore");
    const std::string expected = "Whoa! 456m\n \nTry Fwump KV by " + std::string(MenuLinks::Build().socialHandle) +
                                 "\n" + std::string(MenuLinks::Build().storePage);
    EXPECT_EQ(device.ClipboardText(), expected);
    EXPECT_TRUE(game().menu.specialHighlight);
    EXPECT_TRUE(Shown(&M::shareConfirmation));
    // The cast may drop part of a frame and the time may have to be passed rather than just
    // reached; two extra frames cover both.
    Frames(static_cast<int>(menus->shareConfirmationSeconds * 60) + 2);
    EXPECT_FALSE(Shown(&M::shareConfirmation));
}

TEST_F(MenuActionsTest, ShareWithoutPhrasesSharesTheTextAlone) {
    // Turns the launched desktop into a phone by its flags alone; Share reads them when it is
    // called.
    game().menu.platform_steam = false;
    game().menu.platform_android = true;
    Object(&M::shareConfirmation).SetActive(false);
    menus->Share();
    ASSERT_EQ(device.SharedTexts().size(), 1u);
    // rfind with position 0 matches only at the start, which makes this a prefix check. The rest
    // depends on the handle of the build.
    EXPECT_EQ(device.LastSharedText().rfind("0m\n \nTry Fwump KV by ", 0), 0u);
    EXPECT_FALSE(Shown(&M::shareConfirmation)) << "a phone has its own share sheet";
}

TEST_F(MenuActionsTest, WebPagesOpenThroughTheDevice) {
    const MenuLinks& links = MenuLinks::Build();
    menus->ButtonPressed("Button_ThanksForPlaying");
    // The same button opens a different page once a platform manager reports EOS. No frame runs in
    // between, so the component has to be found at the moment of the press.
    engine->scene().CreateObject("Selector").AddComponent<PCPlatformManager>().currentPlatform = Platform::EOS;
    menus->ButtonPressed("Button_ThanksForPlaying");
    menus->ButtonPressed("Button_PrivacyPolicy");
    ASSERT_EQ(device.OpenedUrls().size(), 3u);
    EXPECT_EQ(device.OpenedUrls()[0], links.steamDeveloperPage);
    EXPECT_EQ(device.OpenedUrls()[1], links.makerPage);
    EXPECT_EQ(device.OpenedUrls()[2], links.privacyPolicyPage);
    EXPECT_EQ(game().menu.thanksMenu_Selected, 1.0f);
    EXPECT_EQ(game().menu.optionsMenu_Selected, 9.0f);
    EXPECT_TRUE(game().menu.specialHighlight);
}

TEST_F(MenuActionsTest, LeaderToggleSwapsTheListsAndTheChoiceIsKept) {
    OpenOnly(&M::gameplayMenu);
    menus->ButtonPressed("Button_LeaderToggle");
    // 1 selects the friends list and 0 the global one. The lists swap at once, without a
    // transition.
    EXPECT_EQ(game().menu.leaderToggle, 1);
    EXPECT_TRUE(Shown(&M::leaderboardFriends));
    EXPECT_FALSE(Shown(&M::leaderboardGlobal));
    menus->ButtonPressed("Button_Leaderboards");
    EXPECT_TRUE(Shown(&M::leaderboardFriends)) << "the next visit shows the list chosen last";
    EXPECT_FALSE(Shown(EntryOf(NavigatedMenu::Leaderboards, "Button_LeaderToggle")));
    EXPECT_TRUE(menus->gameplayToLeaderboards);
    EXPECT_EQ(game().menu.gameplayMenu_Selected, 2.0f);
    // The press goes by name, so it works although the entry's button is hidden at this point.
    menus->ButtonPressed("Button_LeaderToggle");
    EXPECT_EQ(game().menu.leaderToggle, 0);
    EXPECT_TRUE(Shown(&M::leaderboardGlobal));
    EXPECT_FALSE(Shown(&M::leaderboardFriends));
}

TEST_F(MenuActionsTest, PauseTogglesTimeAndThePauseMenu) {
    Object(&M::pauseMenu).SetActive(false);
    game().controls.control_Confirm = true;
    menus->PauseGame();
    EXPECT_TRUE(game().menu.gamePaused);
    EXPECT_TRUE(Shown(&M::pauseMenu));
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    // Pausing preselects entry 2, which resumes; entry 1 ends the round. The pending Confirm is
    // dropped as well, because it would otherwise act on the menu that has just opened.
    EXPECT_EQ(game().menu.pauseMenu_Selected, 2.0f);
    EXPECT_FALSE(game().controls.control_Confirm);
    menus->ButtonPressed("Button_Endround");
    EXPECT_FALSE(game().menu.gamePaused);
    EXPECT_FALSE(Shown(&M::pauseMenu));
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_TRUE(game().player.forceEndRound);
    EXPECT_EQ(game().menu.pauseMenu_Selected, 1.0f);
}

}  // namespace
