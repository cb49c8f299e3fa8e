#include "ui/menus_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/state_records.h"
#include "engine/core/time.h"
#include "save/save_manager.h"
#include "ui/transition_manager.h"

namespace {

// How long the cover stays closed while a round is set up behind it.
constexpr float kRoundStartHold = 1.0f;
// A best challenge time that means "not won yet".
constexpr float kNoTimeYet = 999999.0f;

nlohmann::json MenuStateRecord() {
    using M = MenusManager;
    return {
        {"instance", M::instance != nullptr},
        {"splashBool", M::splashBool},
        {"mainMenu_Selected", M::mainMenu_Selected},
        {"playerSelectMenu_Selected", M::playerSelectMenu_Selected},
        {"challengeMenu_Selected", M::challengeMenu_Selected},
        {"gameplayMenu_Selected", M::gameplayMenu_Selected},
        {"leaderboardsMenu_Selected", M::leaderboardsMenu_Selected},
        {"leaderToggle", M::leaderToggle},
        {"creditsMenu_Selected", M::creditsMenu_Selected},
        {"thanksMenu_Selected", M::thanksMenu_Selected},
        {"pauseMenu_Selected", M::pauseMenu_Selected},
        {"gamePaused", M::gamePaused},
        {"optionsMenu_Selected", M::optionsMenu_Selected},
        {"videoMenu_Selected", M::videoMenu_Selected},
        {"controlsMenu_Selected", M::controlsMenu_Selected},
        {"splashToMainmenu", M::splashToMainmenu},
        {"startNewRound", M::startNewRound},
        {"transitionCovering", M::transitionCovering},
        {"scaler", M::scaler},
        {"disableTouch", M::disableTouch},
        {"globalFlickerTime", M::globalFlickerTime},
        {"globalFlickerOn", M::globalFlickerOn},
        {"growSize", M::growSize},
        {"playingSurvival", M::playingSurvival},
        {"playingChallenge", M::playingChallenge},
        {"platform_ios", M::platform_ios},
        {"platform_android", M::platform_android},
        {"platform_androidTV", M::platform_androidTV},
        {"platform_steam", M::platform_steam},
        {"platform_epic", M::platform_epic},
        {"platform_linux_osx", M::platform_linux_osx},
        {"platform_switch", M::platform_switch},
        {"specialHighlight", M::specialHighlight},
        {"destroySteamManager", M::destroySteamManager},
        {"pauseOnSteamOverlay", M::pauseOnSteamOverlay},
    };
}

// Registered with the program, so the dump lists the menu state even before a scene exists.
const bool menuStateRegistered = (engine::StateRecords::Register("MenusManager", MenuStateRecord), true);

void SetShown(const engine::ObjectHandle& handle, bool shown) {
    if (engine::GameObject* object = handle.Get()) object->SetActive(shown);
}

}  // namespace

void MenusManager::ResetRecord() {
    instance = nullptr;
    splashBool = true;
    mainMenu_Selected = 1;
    playerSelectMenu_Selected = 1;
    challengeMenu_Selected = 1;
    gameplayMenu_Selected = 3;
    leaderboardsMenu_Selected = 1;
    leaderToggle = 0;
    creditsMenu_Selected = 1;
    thanksMenu_Selected = 2;
    pauseMenu_Selected = 2;
    gamePaused = false;
    optionsMenu_Selected = 8;
    videoMenu_Selected = 5;
    controlsMenu_Selected = 3;
    splashToMainmenu = false;
    startNewRound = false;
    transitionCovering = false;
    scaler = 0;
    disableTouch = false;
    globalFlickerTime = 0;
    globalFlickerOn = true;
    growSize = 1.42f;
    playingSurvival = false;
    playingChallenge = false;
    platform_ios = false;
    platform_android = false;
    platform_androidTV = false;
    platform_steam = false;
    platform_epic = false;
    platform_linux_osx = false;
    platform_switch = false;
    specialHighlight = false;
    destroySteamManager = false;
    pauseOnSteamOverlay = false;
}

void MenusManager::Awake() {
    instance = this;
    for (float& best : SaveManager::bestChallengeTimes) best = kNoTimeYet;
    SetShown(wideScreenFrame, true);
}

void MenusManager::Start() {
    SaveManager::LoadData();
    SaveManager::timesOpened += 1;
    SaveManager::SaveData();
}

void MenusManager::Update() {
    scaler = time().deltaTime * 60.0f;
    ServeCoveredSwitches();
}

void MenusManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MenusManager::ServeCoveredSwitches() {
    if (!transitionCovering) return;
    transitionTimer += time().deltaTime;
    if (mainMenuToGameplay) {
        ShowGameplayScreens();
        if (transitionTimer > kRoundStartHold) {
            Uncover();
            mainMenuToGameplay = false;
        }
    }
    // A request still set after another one uncovered waits for the next cover.
    if (!transitionCovering) return;
    // The round itself is rebuilt by GameplayManager from its restart request.
    if (startNewRound && transitionTimer > kRoundStartHold) {
        Uncover();
        startNewRound = false;
    }
}

void MenusManager::ShowGameplayScreens() {
    for (const engine::ObjectHandle* menu : {&mainMenu, &playerSelectMenu, &challengeMenu, &leaderboardsMenu,
                                             &menu_Background, &creditsMenu, &thanksMenu}) {
        SetShown(*menu, false);
    }
    SetShown(gameplayMenu, true);
    SetShown(cameraGameplayUI, true);
}

void MenusManager::Uncover() {
    transitionTimer = 0;
    TransitionManager::resumeTransition = true;
    transitionCovering = false;
}
