#pragma once

#include "engine/core/component.h"
#include "engine/core/object_handle.h"

// Runs the menus; its statics are the process-wide menu state. Selection fields hold whole
// entry numbers in floats and are compared with whole numbers.
class MenusManager : public engine::Component {
public:
    static inline MenusManager* instance = nullptr;
    static inline bool splashBool = true;
    static inline float mainMenu_Selected = 1;
    static inline float playerSelectMenu_Selected = 1;
    static inline float challengeMenu_Selected = 1;
    static inline float gameplayMenu_Selected = 3;
    static inline float leaderboardsMenu_Selected = 1;
    static inline int leaderToggle = 0;
    static inline float creditsMenu_Selected = 1;
    static inline float thanksMenu_Selected = 2;
    static inline float pauseMenu_Selected = 2;
    static inline bool gamePaused = false;
    static inline float optionsMenu_Selected = 8;
    static inline float videoMenu_Selected = 5;
    static inline float controlsMenu_Selected = 3;
    static inline bool splashToMainmenu = false;
    static inline bool startNewRound = false;
    static inline bool transitionCovering = false;
    static inline float scaler = 0;
    static inline bool disableTouch = false;
    static inline float globalFlickerTime = 0;
    static inline bool globalFlickerOn = true;
    static inline float growSize = 1.42f;
    static inline bool playingSurvival = false;
    static inline bool playingChallenge = false;
    static inline bool platform_ios = false;
    static inline bool platform_android = false;
    static inline bool platform_androidTV = false;
    static inline bool platform_steam = false;
    static inline bool platform_epic = false;
    static inline bool platform_linux_osx = false;
    static inline bool platform_switch = false;
    static inline bool specialHighlight = false;
    static inline bool destroySteamManager = false;
    static inline bool pauseOnSteamOverlay = false;

    engine::ObjectHandle wideScreenFrame;
    engine::ObjectHandle mainMenu;
    engine::ObjectHandle playerSelectMenu;
    engine::ObjectHandle challengeMenu;
    engine::ObjectHandle gameplayMenu;
    engine::ObjectHandle leaderboardsMenu;
    engine::ObjectHandle creditsMenu;
    engine::ObjectHandle thanksMenu;
    bool mainMenuToGameplay = false;
    float transitionTimer = 0;
    engine::ObjectHandle menu_Background;
    engine::ObjectHandle cameraGameplayUI;

    // The menu state as it is when the program starts (tests use it as a fresh launch).
    static void ResetRecord();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ServeCoveredSwitches();
    void ShowGameplayScreens();
    // Lets the cover open again: the switch behind it is done.
    void Uncover();
};
