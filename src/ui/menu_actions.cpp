#include "ui/menu_actions.h"

#include <cmath>
#include <utility>

#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/device/device_services.h"
#include "game/round/gameplay_manager.h"
#include "game/round/player.h"
#include "save/save_manager.h"
#include "ui/menu_links.h"
#include "ui/menus_manager.h"
#include "ui/transition_manager.h"

namespace {

using M = MenusManager;

// A retry stores what the round earned once the next round is under way.
constexpr float kRetrySaveDelay = 0.85f;
constexpr float kLeaderboardsBackHold = 0.5f;

constexpr std::pair<std::string_view, MenuAction> kButtonActions[] = {
    {"Button_Survival", &M::SurvivalPressed},
    {"Button_Challenges", &M::OpenChallenges},
    {"Button_Options", &M::OpenOptions},
    {"Button_Quit", &M::QuitGame},
    {"Button_Credits", &M::Credits},
    {"Button_PlayerSelect_Play", &M::StartGameSurvival},
    {"Button_Challenge_Play", &M::StartGameChallenges},
    {"Button_Sharescore", &M::Share},
    {"Button_Leaderboards", &M::Leaderboards},
    {"Button_Retry", &M::Retry},
    {"Button_LeaderToggle", &M::LeaderToggle},
    {"Button_Back", &M::BackPressed},
    {"Button_Endround", &M::PauseMenuEndRound},
    {"Button_Resume", &M::PauseMenuResume},
    {"Button_ThanksForPlaying", &M::MoreGames},
    {"Button_QuitThanks", &M::QuitFromThanks},
    {"Button_PrivacyPolicy", &M::PrivacyPolicy},
};

}  // namespace

MenuAction MenuActions::ForButton(std::string_view buttonName) {
    for (const auto& [name, action] : kButtonActions) {
        if (name == buttonName) return action;
    }
    return nullptr;
}

std::string MenuActions::ShareText(std::string_view phrase, float furthestDistance, std::string_view handle) {
    std::string text(phrase);
    if (!text.empty()) text += ' ';
    text += std::to_string(std::lround(static_cast<double>(furthestDistance) * 100.0));
    text += "m\n \nTry Fwump KV by ";
    text += handle;
    return text;
}

void MenusManager::ButtonPressed(const std::string& buttonName) {
    if (disableTouch) return;
    if (const MenuAction action = MenuActions::ForButton(buttonName)) {
        (this->*action)();
        return;
    }
    if (PlayerSelectMenu* page = playerSelectPage.Get(); page && page->Press(buttonName)) return;
    if (ChallengeMenu* page = challengePage.Get(); page && page->Press(buttonName)) return;
    if (OptionsMenu* page = optionsPage.Get()) page->Press(buttonName);
}

void MenusManager::StartGameSurvival() {
    mainMenu_Selected = 1;
    playerSelectMenu_Selected = 1;
    RequestRound(true);
}

// The challenge played is the saved currentChallenge.
void MenusManager::StartGameChallenges() { RequestRound(false); }

void MenusManager::RequestRound(bool survival) {
    TransitionManager::startTransition = true;
    playingSurvival = survival;
    playingChallenge = !survival;
    GameplayManager::restartRound = true;
    gameplayMenu_Selected = 3;
    mainMenuToGameplay = true;
}

void MenusManager::OpenPlayerSelect() {
    mainMenu_Selected = 1;
    TransitionManager::startTransition = true;
    playerSelectMenu_Selected = 1;
    mainMenuToPlayerSelect = true;
}

void MenusManager::OpenChallenges() {
    mainMenu_Selected = 2;
    TransitionManager::startTransition = true;
    challengeMenu_Selected = 1;
    mainMenuToChallenge = true;
}

void MenusManager::OpenOptions() {
    mainMenu_Selected = 3;
    TransitionManager::startTransition = true;
    optionsMenu_Selected = 8;
    mainMenuToOptions = true;
}

void MenusManager::Credits() {
    mainMenu_Selected = 5;
    TransitionManager::startTransition = true;
    creditsMenu_Selected = 1;
    mainMenutoCredits = true;
}

// The desktop build with Epic Online Services thanks the player before it closes.
void MenusManager::QuitGame() {
    mainMenu_Selected = 4;
    TransitionManager::startTransition = true;
    if (platform_steam && platform_epic) {
        quitToThanks = true;
        return;
    }
    RequestQuit();
}

void MenusManager::QuitFromThanks() {
    TransitionManager::startTransition = true;
    RequestQuit();
}

void MenusManager::RequestQuit() {
    TransitionManager::startTransitionExit = true;
    destroySteamManager = true;
    quitGame = true;
}

void MenusManager::MoreGames() {
    thanksMenu_Selected = 1;
    const MenuLinks& links = MenuLinks::Build();
    OpenPage(platform_epic ? links.makerPage : links.steamDeveloperPage);
}

void MenusManager::PrivacyPolicy() {
    optionsMenu_Selected = 9;
    specialHighlight = true;
    OpenPage(MenuLinks::Build().privacyPolicyPage);
}

// A page the platform cannot open is its own concern: the game goes on.
void MenusManager::OpenPage(std::string_view url) { engine().device().OpenUrl(std::string(url)); }

void MenusManager::Back() {
    if (IsShown(&M::gameplayMenu)) GameplayManager::exitingToMenu = true;
    TransitionManager::startTransition = true;
    back = true;
}

void MenusManager::BackPressed() {
    struct BackEntry {
        Screen menu;
        float* selection;
        float entry;
    };
    static constexpr BackEntry kBackEntries[] = {
        {&M::optionsMenu, &optionsMenu_Selected, 8},       {&M::videoMenu, &videoMenu_Selected, 4},
        {&M::controlsMenu, &controlsMenu_Selected, 3},     {&M::playerSelectMenu, &playerSelectMenu_Selected, 2},
        {&M::challengeMenu, &challengeMenu_Selected, 2},   {&M::gameplayMenu, &gameplayMenu_Selected, 4},
        {&M::leaderboardsMenu, &leaderboardsMenu_Selected, 1}, {&M::creditsMenu, &creditsMenu_Selected, 1},
    };
    for (const BackEntry& row : kBackEntries) {
        if (IsShown(row.menu)) *row.selection = row.entry;
    }
    Back();
}

void MenusManager::SurvivalPressed() {
    if (SaveManager::extraPlayersUnlocked > 0) {
        OpenPlayerSelect();
    } else {
        StartGameSurvival();
    }
}

void MenusManager::Retry() {
    Invoke("SaveDelayed", &MenusManager::SaveDelayed, kRetrySaveDelay);
    gameplayMenu_Selected = 3;
    TransitionManager::startTransition = true;
    GameplayManager::restartRound = true;
    startNewRound = true;
}

void MenusManager::Leaderboards() {
    SetShown(&M::leaderboardsMenu_Button_LeaderToggle, false);
    ShowLeaderboardList();
    gameplayMenu_Selected = 2;
    TransitionManager::startTransition = true;
    leaderboardsMenu_Selected = 1;
    gameplayToLeaderboards = true;
}

// The list chosen is kept for the next visit.
void MenusManager::LeaderToggle() {
    specialHighlight = true;
    leaderToggle = leaderToggle == 1 ? 0 : 1;
    ShowLeaderboardList();
}

void MenusManager::ShowLeaderboardList() {
    SetShown(&M::leaderboardFriends, leaderToggle == 1);
    SetShown(&M::leaderboardGlobal, leaderToggle != 1);
}

void MenusManager::ExitLeaderboards() {
    SetShown(&M::gameplayMenu, true);
    howLongBack = kLeaderboardsBackHold;
}

// An empty phrase list shares the text without a phrase.
void MenusManager::Share() {
    std::string phrase;
    const int index = random().Range(static_cast<int>(fwumpMessages.size()));
    if (!fwumpMessages.empty()) phrase = fwumpMessages[static_cast<std::size_t>(index)];
    specialHighlight = true;
    const MenuLinks& links = MenuLinks::Build();
    // The device's share takes one text, so the link rides on its last line.
    const std::string text = MenuActions::ShareText(phrase, SaveManager::furthestDistanceTravelled, links.socialHandle);
    engine().device().Share(text + "\n" + std::string(links.storePage));
    if (!platform_steam) return;
    SetShown(&M::shareConfirmation, true);
    Invoke("HideShareConfirmation", &MenusManager::HideShareConfirmation, shareConfirmationSeconds);
}

void MenusManager::HideShareConfirmation() { SetShown(&M::shareConfirmation, false); }

// A toggle: the pause menu up with time stopped, or down with time running.
void MenusManager::PauseGame() {
    ControlsManager::ControlReset();
    if (gamePaused) {
        gamePaused = false;
        SetShown(&M::pauseMenu, false);
        engine().SetTimeScale(1.0f);
        return;
    }
    gamePaused = true;
    SetShown(&M::pauseMenu, true);
    engine().SetTimeScale(0.0f);
    pauseMenu_Selected = 2;
}

void MenusManager::PauseMenuResume() {
    pauseMenu_Selected = 2;
    PauseGame();
}

// Unpauses first; the player ends the round as a death in its next frame.
void MenusManager::PauseMenuEndRound() {
    pauseMenu_Selected = 1;
    PauseGame();
    Player::forceEndRound = true;
}

void MenusManager::SaveDelayed() { SaveManager::SaveData(); }
