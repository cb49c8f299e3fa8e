#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menu_scene_fixture.h"
#include "ui/menu_actions.h"
#include "ui/menu_links.h"

namespace {

using M = MenusManager;

TEST(MenuActionsShareText, ReadsThePhraseTheDistanceAndTheHandle) {
    EXPECT_EQ(MenuActions::ShareText("Up I go!", 4.56f, "@Maker"), "Up I go! 456m\n \nTry Fwump KV by @Maker");
    EXPECT_EQ(MenuActions::ShareText("", 0.0f, "@Maker"), "0m\n \nTry Fwump KV by @Maker");
}

struct MenuActionsTest : MenuSceneFixture {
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
        TransitionManager::startTransition = false;
        menus->ButtonPressed(c.button);
        EXPECT_TRUE(menus->*c.request);
        EXPECT_EQ(M::mainMenu_Selected, c.mainSelected);
        EXPECT_TRUE(TransitionManager::startTransition);
    }
    EXPECT_EQ(M::challengeMenu_Selected, 1.0f);
    EXPECT_EQ(M::optionsMenu_Selected, 8.0f);
    EXPECT_EQ(M::creditsMenu_Selected, 1.0f);
    EXPECT_TRUE(TransitionManager::startTransitionExit);
    EXPECT_TRUE(M::destroySteamManager);
}

TEST_F(MenuActionsTest, SurvivalSkipsPlayerSelectUntilACharacterIsUnlocked) {
    menus->ButtonPressed("Button_Survival");
    EXPECT_TRUE(menus->mainMenuToGameplay);
    EXPECT_TRUE(M::playingSurvival);
    EXPECT_FALSE(M::playingChallenge);
    EXPECT_TRUE(GameplayManager::restartRound);
    EXPECT_FALSE(menus->mainMenuToPlayerSelect);

    menus->mainMenuToGameplay = false;
    M::playingSurvival = false;
    SaveManager::extraPlayersUnlocked = 1;
    menus->ButtonPressed("Button_Survival");
    EXPECT_TRUE(menus->mainMenuToPlayerSelect);
    EXPECT_FALSE(menus->mainMenuToGameplay);
    EXPECT_FALSE(M::playingSurvival);
}

TEST_F(MenuActionsTest, NothingHappensForUnknownNamesOrWhileInputIsLocked) {
    for (const char* name : {"", "Button_Nothing", "button_options"}) menus->ButtonPressed(name);
    M::disableTouch = true;
    menus->ButtonPressed("Button_Options");
    EXPECT_FALSE(menus->mainMenuToOptions);
    EXPECT_FALSE(TransitionManager::startTransition);
}

TEST_F(MenuActionsTest, EpicDesktopQuitsThroughTheThanksMenu) {
    M::platform_epic = true;
    menus->ButtonPressed("Button_Quit");
    EXPECT_TRUE(menus->quitToThanks);
    EXPECT_FALSE(menus->quitGame);
    EXPECT_FALSE(TransitionManager::startTransitionExit);
    menus->ButtonPressed("Button_QuitThanks");
    EXPECT_TRUE(menus->quitGame);
    EXPECT_TRUE(TransitionManager::startTransitionExit);
    EXPECT_TRUE(M::destroySteamManager);
}

TEST_F(MenuActionsTest, BackButtonSelectsTheBackEntryOfEachShownMenu) {
    OpenOnly(&M::gameplayMenu);
    Object(&M::leaderboardsMenu).SetActive(true);
    M::optionsMenu_Selected = 2;
    menus->ButtonPressed("Button_Back");
    EXPECT_EQ(M::gameplayMenu_Selected, 4.0f);
    EXPECT_EQ(M::leaderboardsMenu_Selected, 1.0f);
    EXPECT_EQ(M::optionsMenu_Selected, 2.0f) << "options is not shown";
    EXPECT_TRUE(GameplayManager::exitingToMenu);
    EXPECT_TRUE(menus->back);
}

TEST_F(MenuActionsTest, RetryKeepsTheModeAndStoresLater) {
    OpenOnly(&M::gameplayMenu);
    M::playingChallenge = true;
    M::gameplayMenu_Selected = 1;
    menus->ButtonPressed("Button_Retry");
    EXPECT_TRUE(M::playingChallenge);
    EXPECT_FALSE(M::playingSurvival);
    EXPECT_TRUE(GameplayManager::restartRound);
    EXPECT_TRUE(M::startNewRound);
    EXPECT_EQ(M::gameplayMenu_Selected, 3.0f);
    SaveManager::roundsPlayed = 7;
    Frames(50);  // 0.83 s
    SaveManager::ResetRecord();
    SaveManager::LoadData();
    EXPECT_EQ(SaveManager::roundsPlayed, 0);
    SaveManager::roundsPlayed = 7;
    Frames(2);
    SaveManager::ResetRecord();
    SaveManager::LoadData();
    EXPECT_EQ(SaveManager::roundsPlayed, 7);
}

TEST_F(MenuActionsTest, ShareOnDesktopCopiesTheTextAndConfirmsBriefly) {
    menus->fwumpMessages = {"Whoa!"};
    SaveManager::furthestDistanceTravelled = 4.56f;
    Object(&M::shareConfirmation).SetActive(false);
    menus->ButtonPressed("Button_Sharescore");
    const std::string expected = "Whoa! 456m\n \nTry Fwump KV by " + std::string(MenuLinks::Build().socialHandle) +
                                 "\n" + std::string(MenuLinks::Build().storePage);
    EXPECT_EQ(device.ClipboardText(), expected);
    EXPECT_TRUE(M::specialHighlight);
    EXPECT_TRUE(Shown(&M::shareConfirmation));
    Frames(static_cast<int>(menus->shareConfirmationSeconds * 60) + 2);
    EXPECT_FALSE(Shown(&M::shareConfirmation));
}

TEST_F(MenuActionsTest, ShareWithoutPhrasesSharesTheTextAlone) {
    M::platform_steam = false;
    M::platform_android = true;
    Object(&M::shareConfirmation).SetActive(false);
    menus->Share();
    ASSERT_EQ(device.SharedTexts().size(), 1u);
    EXPECT_EQ(device.LastSharedText().rfind("0m\n \nTry Fwump KV by ", 0), 0u);
    EXPECT_FALSE(Shown(&M::shareConfirmation)) << "a phone has its own share sheet";
}

TEST_F(MenuActionsTest, WebPagesOpenThroughTheDevice) {
    const MenuLinks& links = MenuLinks::Build();
    menus->ButtonPressed("Button_ThanksForPlaying");
    M::platform_epic = true;
    menus->ButtonPressed("Button_ThanksForPlaying");
    menus->ButtonPressed("Button_PrivacyPolicy");
    ASSERT_EQ(device.OpenedUrls().size(), 3u);
    EXPECT_EQ(device.OpenedUrls()[0], links.steamDeveloperPage);
    EXPECT_EQ(device.OpenedUrls()[1], links.makerPage);
    EXPECT_EQ(device.OpenedUrls()[2], links.privacyPolicyPage);
    EXPECT_EQ(M::thanksMenu_Selected, 1.0f);
    EXPECT_EQ(M::optionsMenu_Selected, 9.0f);
    EXPECT_TRUE(M::specialHighlight);
}

TEST_F(MenuActionsTest, LeaderToggleSwapsTheListsAndTheChoiceIsKept) {
    OpenOnly(&M::gameplayMenu);
    menus->ButtonPressed("Button_LeaderToggle");
    EXPECT_EQ(M::leaderToggle, 1);
    EXPECT_TRUE(Shown(&M::leaderboardFriends));
    EXPECT_FALSE(Shown(&M::leaderboardGlobal));
    menus->ButtonPressed("Button_Leaderboards");
    EXPECT_TRUE(Shown(&M::leaderboardFriends)) << "the next visit shows the list chosen last";
    EXPECT_FALSE(Shown(&M::leaderboardsMenu_Button_LeaderToggle));
    EXPECT_TRUE(menus->gameplayToLeaderboards);
    EXPECT_EQ(M::gameplayMenu_Selected, 2.0f);
    menus->ButtonPressed("Button_LeaderToggle");
    EXPECT_EQ(M::leaderToggle, 0);
    EXPECT_TRUE(Shown(&M::leaderboardGlobal));
    EXPECT_FALSE(Shown(&M::leaderboardFriends));
}

TEST_F(MenuActionsTest, PauseTogglesTimeAndThePauseMenu) {
    Object(&M::pauseMenu).SetActive(false);
    ControlsManager::control_Confirm = true;
    menus->PauseGame();
    EXPECT_TRUE(M::gamePaused);
    EXPECT_TRUE(Shown(&M::pauseMenu));
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_EQ(M::pauseMenu_Selected, 2.0f);
    EXPECT_FALSE(ControlsManager::control_Confirm);
    menus->ButtonPressed("Button_Endround");
    EXPECT_FALSE(M::gamePaused);
    EXPECT_FALSE(Shown(&M::pauseMenu));
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_TRUE(Player::forceEndRound);
    EXPECT_EQ(M::pauseMenu_Selected, 1.0f);
}

}  // namespace
