#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu_page.h"
#include "ui/platform_flavour.h"
#include "game/game_component.h"
#include "engine/core/object_handle.h"
#include "ui/challenge_menu.h"
#include "ui/options_menu.h"
#include "ui/player_select_menu.h"
#include "engine/core/routine.h"


// Runs the menus over the game's MenuState. Selection fields hold whole entry numbers in
// floats and are compared with whole numbers. Needs the engine's device
// services from its first frame on (platform checks, frame rate, web pages, sharing).
class MenusManager : public GameComponent {
public:

    engine::ObjectHandle splash;
    engine::ObjectHandle wideScreenFrame;
    // The pages with controls of their own; the scene wires them.
    engine::ComponentRef<PlayerSelectMenu> playerSelectPage;
    engine::ComponentRef<ChallengeMenu> challengePage;
    engine::ComponentRef<OptionsMenu> optionsPage;

    engine::ObjectHandle mainMenu;
    engine::ObjectHandle playerSelectMenu;
    engine::ObjectHandle challengeMenu;
    engine::ObjectHandle gameplayMenu;
    engine::ObjectHandle leaderboardsMenu;
    engine::ObjectHandle leaderboardGlobal;
    engine::ObjectHandle leaderboardFriends;
    engine::ObjectHandle creditsMenu;
    engine::ObjectHandle thanksMenu;
    engine::ObjectHandle pauseMenu;
    engine::ObjectHandle optionsMenu;
    engine::ObjectHandle optionsMenu_Button_Sound_Arrows;
    engine::ObjectHandle optionsMenu_Button_Music_Arrows;
    bool initializeOptions = false;
    engine::ObjectHandle videoMenu;
    engine::ObjectHandle controlsMenu;
    bool mainMenuToGameplay = false;
    bool mainMenuToPlayerSelect = false;
    bool mainMenuToChallenge = false;
    bool mainMenuToOptions = false;
    bool gameplayToLeaderboards = false;
    bool mainMenutoCredits = false;
    bool quitToThanks = false;
    bool optionsToVideo = false;
    bool optionsToControls = false;
    bool back = false;
    bool backOnce = false;
    bool quitGame = false;
    float transitionTimer = 0;
    float howLongBack = 1;
    engine::ObjectHandle menu_Background;
    std::vector<std::string> fwumpMessages;
    float globalFlickerMinTime = 0.01f;
    float globalFlickerMaxTime = 0.25f;
    float globalFlickerTimer = 0;
    bool globalGrow = true;
    float growSpeed = 0.00025f;
    float growLow = 1.37f;
    float growHigh = 1.42f;
    engine::ObjectHandle cameraGameplayUI;
    engine::ObjectHandle steamManager;
    // Desktops have no share sheet: this note says the text went to the clipboard.
    engine::ObjectHandle shareConfirmation;
    float shareConfirmationSeconds = 1.5f;


    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The window gained or lost the foreground (Update passes on what the input saw).
    void OnApplicationFocus(bool hasFocus);

    // A pressed menu button, by its object's name; ignored while input is locked.
    void ButtonPressed(const std::string& buttonName);

    // The button the scene built for an entry of a page (its first child is its highlight);
    // a null handle where there is none.
    engine::ObjectHandle EntryButton(NavigatedMenu page, std::string_view entryName) const;
    void SetEntryButton(NavigatedMenu page, std::string_view entryName, engine::ObjectHandle button);

    void StartGameSurvival();
    void StartGameChallenges();
    void OpenPlayerSelect();
    void OpenChallenges();
    void OpenOptions();
    void Credits();
    void QuitGame();
    void QuitFromThanks();
    void MoreGames();
    void PrivacyPolicy();
    void Back();
    void Retry();
    void Leaderboards();
    void LeaderToggle();
    void ExitLeaderboards();
    // Brings the leaderboard screen up over the end-of-round menu.
    void SwitchToLeaderboards();
    void Share();
    void PauseGame();
    void PauseMenuResume();
    void PauseMenuEndRound();
    void SaveDelayed();
    // The main menu's Survival: straight into a round until a second character is unlocked.
    void SurvivalPressed();
    // Every menu's Back button: each shown menu selects its own Back entry first.
    void BackPressed();
    // The video and controls menus hand their entries to the resolution manager and the custom binding.
    void Video_Resolution_Left();
    void Video_Resolution_Right();
    void Video_ResolutionApply();
    void Video_Fullscreen_Toggle();
    void Video_Vsync_Toggle();
    void Controls_Custom();
    void Controls_Default();
    // The main menu's Daily: survival on the day's track.
    void StartDaily();
    // The end-of-round Replay: the round just played, shown again.
    void WatchReplay();

private:
    using Screen = engine::ObjectHandle MenusManager::*;

    void RequestRound(bool survival);
    void RequestQuit();
    void OpenPage(std::string_view url);
    void ShowLeaderboardList();

    void ApplyPlatform();
    void SetPlatformFlags();
    void ShowPlatformEntries();
    void PickFirstLaunchLanguage();
    void SetFrameRate();
    void HideMenus();

    void ServeSteamRequests();
    void TogglePauseOnSignal();
    // While the character is climbing: not while it grows in, nor once the round has ended.
    bool CanPause() const;
    void StepGlobalFlicker();
    void ForwardSplashConfirm();
    void StepGlobalGrow();

    void ServeCoveredSwitches();
    // Shows and hides for a request every covered frame; true in the frame its hold is over,
    // which uncovers and clears it.
    void RefreshChallenges();
    bool ServeSwap(bool& request, std::initializer_list<Screen> hide, std::initializer_list<Screen> show,
                   float hold);
    void ServeLeaderboardsRequest();
    void ServeBackRequest();
    void ServeQuitRequest();
    void BackStep();
    void ReturnFromRound(Screen menuToShow);
    // Lets the cover open again: the switch behind it is done.
    void Uncover();

    void NavigateMenus();
    void ShowSelectedHighlight(std::size_t pageIndex);
    void HandleSignals(const MenuPage& page);
    void FireNavigated(const char* buttonName);

    engine::Routine QuitApp();
    void HideShareConfirmation();
    bool IsShown(Screen screen) const;
    void SetShown(Screen screen, bool shown);
    void SetEntryShown(NavigatedMenu page, std::string_view entryName, bool shown);
    MenuAction ActionFor(std::string_view buttonName) const;

    // The entries' buttons, by page and entry in the order of the game's menu pages.
    std::vector<std::vector<engine::ObjectHandle>> entryButtons;

};
