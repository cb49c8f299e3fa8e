/*
 * Carries out menu button presses. ButtonPressed turns a name into an action from the page table,
 * or offers it to the player-select, challenge and options pages. Actions that leave a page start
 * a transition and raise a request flag such as mainMenuToOptions or back; the screens change
 * later, when ServeCoveredSwitches finds the flag while the cover is closed. Sharing, pausing and
 * switching the leaderboard list act at once. Selections are set along with a request so that the
 * next page, or the one returned to, opens on a known entry.
 */
#include "ui/menu_actions.h"

#include <cmath>
#include <utility>

#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/device/device_services.h"
#include "game/round/gameplay_manager.h"
#include "game/round/player.h"
#include "online/leaderboards_manager.h"
#include "online/pc_platform_manager.h"
#include "save/save_manager.h"
#include "ui/menu_links.h"
#include "ui/menus_manager.h"
#include "ui/transition_manager.h"

namespace {

using M = MenusManager;

// A retry stores what the round earned once the next round is under way.
constexpr float kRetrySaveDelay = 0.85f;
// Seconds the cover stays closed after the leaderboards; ExitLeaderboards hands it to
// ServeBackRequest through howLongBack.
constexpr float kLeaderboardsBackHold = 0.5f;

void SelectSound(GameContext& game) { PlaySound(game, &AudioManager::PlayMenuSelect); }

}  // namespace

std::string MenuActions::ShareText(std::string_view phrase, float furthestDistance, std::string_view handle) {
    std::string text(phrase);
    if (!text.empty()) text += ' ';
    // The distance is shown at a hundred times its stored value, rounded to a whole number: 12.34
    // becomes "1234m".
    text += std::to_string(std::lround(static_cast<double>(furthestDistance) * 100.0));
    text += "m\n \nTry Fwump KV by ";
    text += handle;
    return text;
}

void MenusManager::ButtonPressed(const std::string& buttonName) {
    // Keys and gamepad arrive here too, through FireNavigated, so the lock also stops their
    // presses.
    if (game().menu.disableTouch) return;
    // The search covers the whole page table, shown or not, so an action given to a name applies
    // wherever that name is pressed.
    if (const MenuAction action = ActionFor(buttonName)) {
        (this->*action)();
        return;
    }
    // Names without an action go to the pages' own components in turn; one that returns true ends
    // the search.
    if (PlayerSelectMenu* page = playerSelectPage.Get(); page && page->Press(buttonName)) return;
    if (ChallengeMenu* page = challengePage.Get(); page && page->Press(buttonName)) return;
    if (OptionsMenu* page = optionsPage.Get()) page->Press(buttonName);
}

void MenusManager::StartGameSurvival() {
    game().menu.mainMenu_Selected = 1;
    game().menu.playerSelectMenu_Selected = 1;
    RequestRound(true);
}

// The challenge played is the saved currentChallenge.
void MenusManager::StartGameChallenges() { RequestRound(false); }

// Both ways into a round meet here. The two mode flags are set as opposites because BackStep reads
// them to choose between the main menu and the challenge menu on the way out.
void MenusManager::RequestRound(bool survival) {
    SelectSound(game());
    game().transition.startTransition = true;
    game().menu.playingSurvival = survival;
    game().menu.playingChallenge = !survival;
    game().daily.playingDaily = false;
    game().round.restartRound = true;
    // Entry 3 is part of every end-of-round cycle, with or without sharing and in a challenge, so
    // this start suits them all.
    game().menu.gameplayMenu_Selected = 3;
    AskMusic(game(), &MusicManager::StopMenuMusic);
    mainMenuToGameplay = true;
}

void MenusManager::OpenPlayerSelect() {
    // Set here as well as by navigation, so that coming back finds the highlight on the entry that
    // was pressed.
    game().menu.mainMenu_Selected = 1;
    SelectSound(game());
    game().transition.startTransition = true;
    game().menu.playerSelectMenu_Selected = 1;
    mainMenuToPlayerSelect = true;
}

void MenusManager::OpenChallenges() {
    game().menu.mainMenu_Selected = 2;
    SelectSound(game());
    game().transition.startTransition = true;
    game().menu.challengeMenu_Selected = 1;
    mainMenuToChallenge = true;
}

void MenusManager::OpenOptions() {
    game().menu.mainMenu_Selected = 3;
    SelectSound(game());
    game().transition.startTransition = true;
    // Entry 8 is in the options cycle of every platform, unlike 5, 6, 7 and 9.
    game().menu.optionsMenu_Selected = 8;
    mainMenuToOptions = true;
}

void MenusManager::Credits() {
    game().menu.mainMenu_Selected = 5;
    SelectSound(game());
    game().transition.startTransition = true;
    game().menu.creditsMenu_Selected = 1;
    mainMenutoCredits = true;
}

// The desktop build with Epic Online Services thanks the player before it closes.
void MenusManager::QuitGame() {
    game().menu.mainMenu_Selected = 4;
    SelectSound(game());
    AskMusic(game(), &MusicManager::StopMenuMusic);
    game().transition.startTransition = true;
    if (game().menu.platform_steam && game().menu.platform_epic) {
        quitToThanks = true;
        // quitGame stays clear on this path, so the thanks page can come up; QuitFromThanks raises
        // it later.
        return;
    }
    RequestQuit();
}

void MenusManager::QuitFromThanks() {
    SelectSound(game());
    AskMusic(game(), &MusicManager::StopMenuMusic);
    game().transition.startTransition = true;
    RequestQuit();
}

// Only raises flags. ServeSteamRequests destroys the Steam object in an Update, while
// ServeQuitRequest waits for the cover before it starts QuitApp.
void MenusManager::RequestQuit() {
    game().transition.startTransitionExit = true;
    game().menu.destroySteamManager = true;
    quitGame = true;
}

void MenusManager::MoreGames() {
    game().menu.thanksMenu_Selected = 1;
    SelectSound(game());
    const MenuLinks& links = MenuLinks::Build();
    OpenPage(PCPlatformManager::IsPlatformEOS(game()) ? links.makerPage : links.steamDeveloperPage);
}

void MenusManager::PrivacyPolicy() {
    game().menu.optionsMenu_Selected = 9;
    // No transition follows, so the highlight is asked to flash instead.
    game().menu.specialHighlight = true;
    SelectSound(game());
    OpenPage(MenuLinks::Build().privacyPolicyPage);
}

// A page the platform cannot open is its own concern: the game goes on.
void MenusManager::OpenPage(std::string_view url) { game().Services().sharing->OpenUrl(std::string(url)); }

// Does not choose where to go: BackStep works that out from the screens still shown once the cover
// is closed.
void MenusManager::Back() {
    if (IsShown(&M::gameplayMenu)) game().round.exitingToMenu = true;
    SelectSound(game());
    game().transition.startTransition = true;
    back = true;
}

void MenusManager::BackPressed() {
    for (const MenuPage& page : game().menuPages) {
        const MenuEntry* back = page.backEntry ? page.EntryNumbered(*page.backEntry) : nullptr;
        // A page whose back entry bears another name keeps its selection, as do pages that are not
        // shown.
        if (back && std::string_view(back->name) == "Button_Back" && IsShown(page.menu)) {
            game().menu.*page.selection = back->number;
        }
    }
    Back();
}

void MenusManager::SurvivalPressed() {
    // With no extra player unlocked there is nothing to choose, so the round starts directly.
    if (game().save.extraPlayersUnlocked > 0) {
        OpenPlayerSelect();
    } else {
        StartGameSurvival();
    }
}

// Leaves playingSurvival and playingChallenge alone, so the same mode is played again.
void MenusManager::Retry() {
    Invoke("SaveDelayed", &MenusManager::SaveDelayed, kRetrySaveDelay);
    game().menu.gameplayMenu_Selected = 3;
    SelectSound(game());
    game().transition.startTransition = true;
    game().round.restartRound = true;
    // Swaps no screens; it only has ServeCoveredSwitches keep the cover closed for kRoundStartHold
    // while the round is rebuilt.
    game().menu.startNewRound = true;
}

void MenusManager::Leaderboards() {
    SetEntryShown(NavigatedMenu::Leaderboards, "Button_LeaderToggle", false);
    ShowLeaderboardList();
    game().menu.gameplayMenu_Selected = 2;
    SelectSound(game());
    game().transition.startTransition = true;
    game().menu.leaderboardsMenu_Selected = 1;
    // Served by ServeLeaderboardsRequest, which leaves the cover closed until the scores are
    // settled.
    gameplayToLeaderboards = true;
}

// The list chosen is kept for the next visit.
void MenusManager::LeaderToggle() {
    SelectSound(game());
    game().menu.specialHighlight = true;
    game().menu.leaderToggle = game().menu.leaderToggle == 1 ? 0 : 1;
    ShowLeaderboardList();
}

// Shows exactly one of the two lists: friends for 1, global for any other value.
void MenusManager::ShowLeaderboardList() {
    SetShown(&M::leaderboardFriends, game().menu.leaderToggle == 1);
    SetShown(&M::leaderboardGlobal, game().menu.leaderToggle != 1);
}

void MenusManager::SwitchToLeaderboards() {
    if (game().leaderboardsManager) game().leaderboardsManager->ActivateLeaderboards();
    // BackStep tests the gameplay menu before the leaderboards, so if it stayed shown, Back would
    // leave the round instead of closing the leaderboards.
    if (IsShown(&M::gameplayMenu)) SetShown(&M::gameplayMenu, false);
}

// Undoes SwitchToLeaderboards: the end-of-round menu returns and the mode flags are untouched, so
// a further Back still knows which menu the round came from.
void MenusManager::ExitLeaderboards() {
    SetShown(&M::gameplayMenu, true);
    if (game().leaderboardsManager) game().leaderboardsManager->OnExitLeaderboardScreen();
    howLongBack = kLeaderboardsBackHold;
}

// An empty phrase list shares the text without a phrase.
void MenusManager::Share() {
    SelectSound(game());
    std::string phrase;
    const int index = random().Range(static_cast<int>(fwumpMessages.size()));
    if (!fwumpMessages.empty()) phrase = fwumpMessages[static_cast<std::size_t>(index)];
    game().menu.specialHighlight = true;
    const MenuLinks& links = MenuLinks::Build();
    // The device's share takes one text, so the link rides on its last line.
    const std::string text = MenuActions::ShareText(phrase, game().save.furthestDistanceTravelled, links.socialHandle);
    game().Services().sharing->Share(text + "\n" + std::string(links.storePage));
    // The confirmation is for the desktop flavours only; elsewhere the share ends here.
    if (!game().menu.platform_steam) return;
    SetShown(&M::shareConfirmation, true);
    Invoke("HideShareConfirmation", &MenusManager::HideShareConfirmation, shareConfirmationSeconds);
}

void MenusManager::HideShareConfirmation() { SetShown(&M::shareConfirmation, false); }

// A toggle: the pause menu up with time stopped, or down with time running.
void MenusManager::PauseGame() {
    SelectSound(game());
    // Drops the signal that toggled the pause, so that a page handled later in the same Update
    // does not act on it too.
    game().controls.ControlReset();
    if (game().menu.gamePaused) {
        game().menu.gamePaused = false;
        SetShown(&M::pauseMenu, false);
        engine().SetTimeScale(1.0f);
        return;
    }
    // Music is paused here but not resumed on the way out; PauseMenuResume asks for that itself
    // before it calls this toggle.
    AskMusic(game(), &MusicManager::PauseMusic);
    game().menu.gamePaused = true;
    SetShown(&M::pauseMenu, true);
    engine().SetTimeScale(0.0f);
    game().menu.pauseMenu_Selected = 2;
}

void MenusManager::PauseMenuResume() {
    game().menu.pauseMenu_Selected = 2;
    AskMusic(game(), &MusicManager::UnPauseMusic);
    SelectSound(game());
    // Relies on gamePaused being set: called while the game runs, the toggle would pause it.
    PauseGame();
}

// Unpauses first; the player ends the round as a death in its next frame.
void MenusManager::PauseMenuEndRound() {
    game().menu.pauseMenu_Selected = 1;
    SelectSound(game());
    // The same toggle, so this too expects a paused game. It restores the time scale to 1 before
    // the end of the round is requested.
    PauseGame();
    game().player.forceEndRound = true;
}

void MenusManager::SaveDelayed() { game().saveManager.SaveData(); }
