#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "content/transition_content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/storage/temp_folder.h"
#include "game/round/camera_follow.h"
#include "game/round/gameplay_manager.h"
#include "menu_scene_fixture.h"
#include "platform/headless/headless_device_services.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"
#include "ui/round_start_request.h"
#include "ui/transition_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ResetRecords() {
    MenusManager::ResetRecord();
    TransitionManager::ResetFlags();
    SaveManager::ResetRecord();
    GameplayManager::restartRound = false;
}

struct MenusManagerTest : ::testing::Test {
    MenusManagerTest() {
        ResetRecords();
        SaveManager::SetDataFolder(folder.Path());
    }
    ~MenusManagerTest() override { ResetRecords(); }

    MenusManager& AddMenus(engine::Engine& engine) {
        engine.SetDeviceServices(&device);
        return engine.scene().CreateObject("Menus").AddComponent<MenusManager>();
    }
    engine::GameObject& AddMenu(engine::Engine& engine, const char* name, bool shown) {
        engine::GameObject& menu = engine.scene().CreateObject(name);
        menu.SetActive(shown);
        return menu;
    }

    engine::test::TempFolder folder;
    engine::HeadlessDeviceServices device;
};

TEST_F(MenusManagerTest, CreationRecordsTheInstanceAndClearsBestChallengeTimes) {
    SaveManager::bestChallengeTimes.fill(12.5f);
    engine::Engine engine;
    engine::GameObject& frame = AddMenu(engine, "WideScreenFrame", false);
    engine.SetDeviceServices(&device);
    engine::GameObject& object = engine.scene().CreateObject("Menus");
    object.SetActive(false);
    auto& menus = object.AddComponent<MenusManager>();
    menus.wideScreenFrame = frame.Handle();
    object.SetActive(true);

    EXPECT_EQ(MenusManager::instance, &menus);
    for (float best : SaveManager::bestChallengeTimes) EXPECT_EQ(best, 999999.0f);
    EXPECT_TRUE(frame.ActiveSelf());
}

TEST_F(MenusManagerTest, EveryLaunchCountsItselfAndStoresTheSavedData) {
    for (int launch = 1; launch <= 2; ++launch) {
        SaveManager::ResetRecord();
        engine::Engine engine;
        AddMenus(engine);
        engine.Frame(kFrame);
        EXPECT_EQ(SaveManager::timesOpened, launch);
    }
    // What is on disk is the counted launch, not just the record in memory.
    SaveManager::ResetRecord();
    SaveManager::LoadData();
    EXPECT_EQ(SaveManager::timesOpened, 2);
}

// A counter at its limit stays there: wrapped, it would read as negative in every later launch.
TEST_F(MenusManagerTest, TheLaunchCountStopsAtItsLimit) {
    SaveManager::LoadData();
    SaveManager::timesOpened = std::numeric_limits<int>::max();
    SaveManager::SaveData();
    SaveManager::ResetRecord();
    engine::Engine engine;
    AddMenus(engine);
    engine.Frame(kFrame);
    EXPECT_EQ(SaveManager::timesOpened, std::numeric_limits<int>::max());
}

TEST_F(MenusManagerTest, ScalerIsFrameTimeTimesSixty) {
    struct Case {
        float dt;
        float timeScale;
        float scaler;
    };
    for (const Case& c : {Case{1.0f / 30.0f, 1.0f, 2.0f}, Case{1.0f / 60.0f, 1.0f, 1.0f},
                          Case{1.0f / 60.0f, 0.5f, 0.5f}, Case{1.0f / 60.0f, 0.0f, 0.0f}}) {
        engine::Engine engine;
        AddMenus(engine);
        engine.SetTimeScale(c.timeScale);
        engine.Frame(c.dt);
        EXPECT_FLOAT_EQ(MenusManager::scaler, c.scaler) << "dt " << c.dt << " scale " << c.timeScale;
    }
}

// Frames of 1/16 s sum to whole seconds exactly.
constexpr float kSixteenth = 0.0625f;

// The hold must be exceeded, not just reached: the sixteenth covered frame reaches 1.0 s and
// the seventeenth uncovers.
TEST_F(MenusManagerTest, RoundSwitchesHoldTheCoverOneSecondThenUncoverOnce) {
    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "startNewRound" : "mainMenuToGameplay");
        ResetRecords();
        engine::Engine engine;
        MenusManager& menus = AddMenus(engine);
        engine.Frame(kSixteenth);
        bool& request = retry ? MenusManager::startNewRound : menus.mainMenuToGameplay;
        request = true;
        MenusManager::transitionCovering = true;
        for (int frame = 1; frame <= 16; ++frame) {
            engine.Frame(kSixteenth);
            EXPECT_TRUE(MenusManager::transitionCovering) << "frame " << frame;
            EXPECT_FALSE(TransitionManager::resumeTransition) << "frame " << frame;
            EXPECT_TRUE(request);
        }
        engine.Frame(kSixteenth);
        EXPECT_FALSE(MenusManager::transitionCovering);
        EXPECT_TRUE(TransitionManager::resumeTransition);
        EXPECT_FALSE(request);
        EXPECT_EQ(menus.transitionTimer, 0.0f);
    }
}

TEST_F(MenusManagerTest, RequestStillSetAfterAnotherUncoveredWaitsForTheNextCover) {
    engine::Engine engine;
    MenusManager& menus = AddMenus(engine);
    menus.mainMenuToGameplay = true;
    MenusManager::startNewRound = true;
    MenusManager::transitionCovering = true;
    for (int frame = 0; frame < 17; ++frame) engine.Frame(kSixteenth);
    EXPECT_FALSE(menus.mainMenuToGameplay);
    EXPECT_TRUE(MenusManager::startNewRound);
    for (int frame = 0; frame < 17; ++frame) engine.Frame(kSixteenth);
    EXPECT_TRUE(MenusManager::startNewRound) << "served without a cover";
}

// The whole path of a requested round: the cover closes, the play screens replace the menus
// behind it, the cover holds a second and opens, and input comes back.
struct RoundRequestTest : MenusManagerTest {
    RoundRequestTest() {
        menus = &AddMenus(engine);
        engine.scene().CreateObject("Camera").AddComponent<engine::Camera>();
        RegisterTransitionContent(engine.scene());
        engine.scene().Instantiate(kTransitionCoverTemplate);
        menus->mainMenu = AddMenu(engine, "MainMenu", true).Handle();
        menus->menu_Background = AddMenu(engine, "MenuBackground", true).Handle();
        menus->gameplayMenu = AddMenu(engine, "GameplayMenu", false).Handle();
        menus->cameraGameplayUI = AddMenu(engine, "CameraGameplayUI", false).Handle();
        engine.Frame(kFrame);
        // Start-up hid the menus for the splash; the splash's switch brings these back.
        menus->mainMenu->SetActive(true);
        menus->menu_Background->SetActive(true);
    }

    engine::Engine engine;
    MenusManager* menus = nullptr;
};

TEST_F(RoundRequestTest, SurvivalWaitsForTheCoverAndIsServedOnce) {
    MenusManager::mainMenu_Selected = 3;
    RequestRoundFromCommandLine(RoundMode::Survival);
    EXPECT_TRUE(MenusManager::playingSurvival);
    EXPECT_FALSE(MenusManager::playingChallenge);
    EXPECT_TRUE(GameplayManager::restartRound);
    EXPECT_EQ(MenusManager::mainMenu_Selected, 1.0f);
    EXPECT_EQ(MenusManager::gameplayMenu_Selected, 3.0f);

    int frames = 0;
    while (!MenusManager::transitionCovering) {
        engine.Frame(kFrame);
        ++frames;
        EXPECT_TRUE(MenusManager::disableTouch);
        EXPECT_TRUE(menus->mainMenu->ActiveSelf()) << "switched before the cover closed";
    }
    EXPECT_LE(frames, 4);
    double coveredAt = engine.time().time;
    while (MenusManager::transitionCovering) {
        engine.Frame(kFrame);
        EXPECT_FALSE(menus->mainMenu->ActiveSelf());
        EXPECT_FALSE(menus->menu_Background->ActiveSelf());
        EXPECT_TRUE(menus->gameplayMenu->ActiveSelf());
        EXPECT_TRUE(menus->cameraGameplayUI->ActiveSelf());
    }
    EXPECT_GT(engine.time().time - coveredAt, 1.0);
    EXPECT_LT(engine.time().time - coveredAt, 1.0 + 2 * kFrame);
    EXPECT_FALSE(menus->mainMenuToGameplay);

    while (TransitionManager::startTransition) engine.Frame(kFrame);
    EXPECT_FALSE(MenusManager::disableTouch);
    // Nothing is served again by a later, unrelated cover.
    TransitionManager::startTransition = true;
    menus->mainMenu->SetActive(true);
    for (int frame = 0; frame < 30; ++frame) engine.Frame(kFrame);
    EXPECT_TRUE(menus->mainMenu->ActiveSelf());
}

TEST_F(RoundRequestTest, ChallengeSetsTheSavedChallengeAndTheModeFlags) {
    MenusManager::playingSurvival = true;
    RequestRoundFromCommandLine(RoundMode::Challenge, 3);
    EXPECT_EQ(SaveManager::currentChallenge, 3);
    EXPECT_TRUE(MenusManager::playingChallenge);
    EXPECT_FALSE(MenusManager::playingSurvival);
    EXPECT_TRUE(TransitionManager::startTransition);
    EXPECT_TRUE(menus->mainMenuToGameplay);
}

TEST_F(RoundRequestTest, ChallengeOutOfRangeIsRefusedAndChangesNothing) {
    SaveManager::currentChallenge = 5;
    for (int number : {0, 13, -1}) {
        EXPECT_THROW(RequestRoundFromCommandLine(RoundMode::Challenge, number), std::invalid_argument) << number;
    }
    EXPECT_EQ(SaveManager::currentChallenge, 5);
    EXPECT_FALSE(TransitionManager::startTransition);
    EXPECT_FALSE(GameplayManager::restartRound);
    EXPECT_FALSE(menus->mainMenuToGameplay);
}

TEST_F(MenusManagerTest, RoundRequestNeedsAStartedMenusManager) {
    EXPECT_THROW(RequestRoundFromCommandLine(RoundMode::Survival), std::logic_error);
    engine::Engine engine;
    AddMenus(engine);
    EXPECT_THROW(RequestRoundFromCommandLine(RoundMode::Survival), std::logic_error);
    EXPECT_FALSE(TransitionManager::startTransition);
}

using M = MenusManager;

struct MenuStartUpTest : MenuSceneFixture {};

TEST_F(MenuStartUpTest, EachFlavourSetsItsFlagsEntriesAndFrameRate) {
    struct Flags {
        bool steam, epic, linuxOrMac, android, androidTV, ios, console;
    };
    struct Entries {
        bool quit, video, controls, privacy, vibrate, share;
    };
    struct Case {
        const char* name;
        PlatformFlavour flavour;
        bool television;
        Flags flags;
        Entries entries;
        int frameRate;
        bool vSync;
    };
    constexpr int kDefault = engine::DeviceServices::kPlatformDefaultFrameRate;
    // This machine is a Linux desktop: no vibration entry there.
    const Case cases[] = {
        {"desktop", PlatformFlavour::Desktop, false, {true, false, true, false, false, false, false},
         {true, true, true, false, false, true}, 60, false},
        {"desktop-epic", PlatformFlavour::DesktopEpic, false, {true, true, true, false, false, false, false},
         {true, true, true, false, false, true}, 60, false},
        {"android", PlatformFlavour::Android, false, {false, false, false, true, false, false, false},
         {false, false, false, true, true, true}, kDefault, true},
        {"android on a television", PlatformFlavour::Android, true, {false, false, false, false, true, false, false},
         {true, false, false, false, false, false}, kDefault, true},
        {"android-tv", PlatformFlavour::AndroidTv, false, {false, false, false, false, true, false, false},
         {true, false, false, false, false, false}, kDefault, true},
        {"ios", PlatformFlavour::Ios, false, {false, false, false, false, false, true, false},
         {false, false, false, true, true, true}, kDefault, true},
        {"console", PlatformFlavour::Console, false, {false, false, false, false, false, false, true},
         {false, false, false, false, false, false}, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMenuRecords();
        device.SetTelevision(c.television);
        Launch(c.flavour);
        EXPECT_EQ(M::platform_steam, c.flags.steam);
        EXPECT_EQ(M::platform_epic, c.flags.epic);
        EXPECT_EQ(M::platform_linux_osx, c.flags.linuxOrMac);
        EXPECT_EQ(M::platform_android, c.flags.android);
        EXPECT_EQ(M::platform_androidTV, c.flags.androidTV);
        EXPECT_EQ(M::platform_ios, c.flags.ios);
        EXPECT_EQ(M::platform_switch, c.flags.console);
        EXPECT_EQ(Shown(&M::mainMenu_Button_Quit), c.entries.quit);
        EXPECT_EQ(Shown(&M::optionsMenu_Button_Video), c.entries.video);
        EXPECT_EQ(Shown(&M::optionsMenu_Button_Controls), c.entries.controls);
        EXPECT_EQ(Shown(&M::optionsMenu_Button_PrivacyPolicy), c.entries.privacy);
        EXPECT_EQ(Shown(&M::optionsMenu_Button_Vibrate), c.entries.vibrate);
        EXPECT_EQ(Shown(&M::gameplayMenu_Button_Sharescore), c.entries.share);
        EXPECT_EQ(device.TargetFrameRate(), c.frameRate);
        EXPECT_EQ(device.VSync(), c.vSync);
    }
}

TEST_F(MenuStartUpTest, TelevisionStoresVibrationOffOnItsFirstLaunch) {
    Launch(PlatformFlavour::AndroidTv);
    SaveManager::ResetRecord();
    SaveManager::LoadData();
    EXPECT_EQ(SaveManager::vibrate, 0);
}

TEST_F(MenuStartUpTest, DesktopWithVSyncLeavesTheFrameRateToThePlatform) {
    SaveManager::LoadData();
    SaveManager::vSync = 1;
    SaveManager::SaveData();
    SaveManager::ResetRecord();
    Launch(PlatformFlavour::Desktop);
    EXPECT_EQ(device.TargetFrameRate(), engine::DeviceServices::kPlatformDefaultFrameRate);
    EXPECT_TRUE(device.VSync());
}

TEST_F(MenuStartUpTest, OnlyTheSplashIsShownAndInputIsLocked) {
    Launch();
    EXPECT_TRUE(Shown(&M::splash));
    for (const NavigatedPage& page : MenuNavigation::Pages()) EXPECT_FALSE(Shown(page.menu));
    EXPECT_TRUE(M::disableTouch);
}

TEST_F(MenuStartUpTest, FirstLaunchTakesTheSystemLanguage) {
    struct Case {
        const char* system;
        PlatformFlavour flavour;
        int language;
    };
    const Case cases[] = {
        {"ko", PlatformFlavour::Android, 9},      {"de_AT", PlatformFlavour::Desktop, 2},
        {"zh_TW", PlatformFlavour::Ios, 10},      {"zh_HK", PlatformFlavour::AndroidTv, 10},
        {"zh_CN", PlatformFlavour::Desktop, 3},   {"zh", PlatformFlavour::Desktop, 3},
        {"pt_BR", PlatformFlavour::Android, 7},   {"xx", PlatformFlavour::Desktop, 0},
        {"", PlatformFlavour::Desktop, 0},        {"ko", PlatformFlavour::Console, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        engine::test::TempFolder fresh;
        ResetMenuRecords();
        SaveManager::SetDataFolder(fresh.Path());
        device.SetSystemLanguage(c.system);
        Launch(c.flavour);
        SaveManager::ResetRecord();
        SaveManager::LoadData();
        EXPECT_EQ(SaveManager::language, c.language);
        EXPECT_EQ(SaveManager::timesOpened, 1);
        engine.reset();
    }
    SaveManager::SetDataFolder(folder.Path());
}

TEST_F(MenuStartUpTest, LaterLaunchesKeepTheStoredLanguage) {
    device.SetSystemLanguage("ko");
    Launch(PlatformFlavour::Android);
    ResetMenuRecords();
    device.SetSystemLanguage("de");
    Launch(PlatformFlavour::Android);
    EXPECT_EQ(SaveManager::language, 9);
    EXPECT_EQ(SaveManager::timesOpened, 2);
}

struct MenuFrameTest : MenuSceneFixture {
    MenuFrameTest() { Launch(); }
};

TEST_F(MenuFrameTest, PauseTogglesOnlyOnceThePlayerHasStarted) {
    M::splashBool = false;
    GameplayManager::gameOn = true;
    ControlsManager::control_Back = true;
    Frames();
    EXPECT_FALSE(M::gamePaused) << "paused while the player grew in";

    GameplayManager::playerStarted = true;
    Frames();
    EXPECT_TRUE(M::gamePaused);
    EXPECT_TRUE(Shown(&M::pauseMenu));
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_FALSE(ControlsManager::control_Back);

    ControlsManager::control_Start = true;
    Frames();
    EXPECT_FALSE(M::gamePaused);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_FALSE(ControlsManager::control_Start);

    GameplayManager::gameOn = false;
    ControlsManager::control_Start = true;
    Frames();
    EXPECT_FALSE(M::gamePaused) << "paused after the round ended";
}

TEST_F(MenuFrameTest, DesktopServiceRequestsAreServedOnce) {
    M::pauseOnSteamOverlay = true;
    M::destroySteamManager = true;
    Frames(2);
    EXPECT_TRUE(M::gamePaused);
    EXPECT_FALSE(M::pauseOnSteamOverlay);
    EXPECT_FALSE(M::destroySteamManager);
    EXPECT_FALSE(menus->steamManager);
    // Already paused: the overlay request does not unpause.
    M::pauseOnSteamOverlay = true;
    Frames();
    EXPECT_TRUE(M::gamePaused);
}

TEST_F(MenuFrameTest, UnlockSequenceIsOpenOnlyOnTheMainMenu) {
    Frames();
    EXPECT_FALSE(ControlsManager::canEnterKCode);
    OpenOnly(&M::mainMenu);
    Frames();
    EXPECT_TRUE(ControlsManager::canEnterKCode);
    OpenOnly(&M::optionsMenu);
    Frames();
    EXPECT_FALSE(ControlsManager::canEnterKCode);
}

TEST_F(MenuFrameTest, FlickerPhasesStayWithinTheirBounds) {
    // The launch frame already turned the first phase.
    EXPECT_FALSE(M::globalFlickerOn);
    int turns = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const bool before = M::globalFlickerOn;
        Frames();
        if (M::globalFlickerOn == before) continue;
        ++turns;
        EXPECT_GE(M::globalFlickerTime, menus->globalFlickerMinTime);
        EXPECT_LE(M::globalFlickerTime, menus->globalFlickerMaxTime);
    }
    // Ten seconds of phases no longer than 0.25 s and one frame more.
    EXPECT_GE(turns, 600 / 16);
}

TEST_F(MenuFrameTest, GrowSweepsBetweenItsBoundsWithinOneStep) {
    const float step = menus->growSpeed;
    bool shrank = false;
    bool grewAgain = false;
    for (int frame = 0; frame < 1000; ++frame) {
        Frames();
        EXPECT_LE(M::growSize, menus->growHigh + step + 1e-6f);
        EXPECT_GE(M::growSize, menus->growLow - step - 1e-6f);
        shrank = shrank || !menus->globalGrow;
        grewAgain = grewAgain || (shrank && menus->globalGrow);
    }
    EXPECT_TRUE(shrank);
    EXPECT_TRUE(grewAgain);
}

TEST_F(MenuFrameTest, SplashTakesConfirmAsASkipAndDropsTheRest) {
    ControlsManager::control_Down = true;
    Frames();
    EXPECT_FALSE(ControlsManager::control_Down);
    EXPECT_FALSE(SplashSpecial::skipSplash);
    ControlsManager::control_Confirm = true;
    Frames();
    EXPECT_TRUE(SplashSpecial::skipSplash);
    EXPECT_FALSE(ControlsManager::control_Confirm);

    M::splashBool = false;
    ControlsManager::control_Right = true;
    Frames();
    EXPECT_TRUE(ControlsManager::control_Right);
}

TEST_F(MenuFrameTest, FocusDrivesTheTimeScaleOnTelevisionsOnly) {
    menus->OnApplicationFocus(false);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    M::platform_androidTV = true;
    menus->OnApplicationFocus(false);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    menus->OnApplicationFocus(true);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
}

// Frames of 1/16 s sum to whole seconds exactly; a hold of h seconds uncovers in covered frame
// 16 h + 1.
struct CoveredSwitchTest : MenuSceneFixture {
    CoveredSwitchTest() { Launch(); }

    void Cover() {
        M::transitionCovering = true;
        TransitionManager::resumeTransition = false;
    }
    void CoveredFrames(int count) { Frames(count, kSixteenth); }
};

TEST_F(CoveredSwitchTest, EachSwitchSwapsItsMenusAndUncoversAfterItsHold) {
    struct Case {
        const char* name;
        bool MenusManager::*request;
        Screen from;
        std::vector<Screen> shows;
        std::vector<Screen> hides;
    };
    const Case cases[] = {
        {"options", &M::mainMenuToOptions, &M::mainMenu, {&M::optionsMenu}, {&M::mainMenu}},
        {"player select", &M::mainMenuToPlayerSelect, &M::mainMenu, {&M::playerSelectMenu}, {&M::mainMenu}},
        {"challenges", &M::mainMenuToChallenge, &M::mainMenu, {&M::challengeMenu}, {&M::mainMenu}},
        {"credits", &M::mainMenutoCredits, &M::mainMenu, {&M::creditsMenu}, {&M::mainMenu}},
        {"thanks", &M::quitToThanks, &M::mainMenu, {&M::thanksMenu}, {&M::mainMenu, &M::menu_Background}},
        {"video", &M::optionsToVideo, &M::optionsMenu, {&M::videoMenu}, {&M::optionsMenu}},
        {"controls", &M::optionsToControls, &M::optionsMenu, {&M::controlsMenu}, {&M::optionsMenu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOnly(c.from);
        Object(&M::menu_Background).SetActive(true);
        menus->*c.request = true;
        Cover();
        CoveredFrames(8);
        for (Screen shown : c.shows) EXPECT_TRUE(Shown(shown));
        for (Screen hidden : c.hides) EXPECT_FALSE(Shown(hidden));
        EXPECT_TRUE(M::transitionCovering);
        EXPECT_TRUE(menus->*c.request);
        CoveredFrames(1);
        EXPECT_FALSE(M::transitionCovering);
        EXPECT_TRUE(TransitionManager::resumeTransition);
        EXPECT_FALSE(menus->*c.request);
    }
    EXPECT_TRUE(menus->initializeOptions);
}

TEST_F(CoveredSwitchTest, SplashGivesWayToTheMainMenu) {
    M::splashToMainmenu = true;
    Cover();
    CoveredFrames(1);
    EXPECT_FALSE(Shown(&M::splash));
    EXPECT_TRUE(Shown(&M::mainMenu));
    EXPECT_TRUE(Shown(&M::menu_Background));
    CoveredFrames(8);
    EXPECT_FALSE(M::splashToMainmenu);
    EXPECT_FALSE(M::transitionCovering);
}

TEST_F(CoveredSwitchTest, BackStepTable) {
    enum class Mode { None, Survival, Challenge };
    struct Case {
        const char* name;
        Screen from;
        Mode mode;
        std::vector<Screen> shows;
        std::vector<Screen> hides;
        float hold;
        float mainSelected;
        bool saves;
    };
    const Case cases[] = {
        {"end of survival", &M::gameplayMenu, Mode::Survival, {&M::mainMenu, &M::menu_Background},
         {&M::gameplayMenu, &M::cameraGameplayUI}, 1.0f, 1, true},
        {"end of challenge", &M::gameplayMenu, Mode::Challenge, {&M::challengeMenu, &M::menu_Background},
         {&M::gameplayMenu, &M::cameraGameplayUI, &M::mainMenu}, 1.0f, 2, true},
        {"leaderboards", &M::leaderboardsMenu, Mode::Survival, {&M::gameplayMenu}, {}, 0.5f, 3, false},
        {"credits", &M::creditsMenu, Mode::None, {&M::mainMenu}, {&M::creditsMenu}, 0.5f, 3, false},
        {"player select", &M::playerSelectMenu, Mode::None, {&M::mainMenu}, {&M::playerSelectMenu}, 0.5f, 3, false},
        {"challenges", &M::challengeMenu, Mode::None, {&M::mainMenu}, {&M::challengeMenu}, 0.5f, 3, false},
        {"options", &M::optionsMenu, Mode::None, {&M::mainMenu}, {&M::optionsMenu}, 1.0f, 3, true},
        {"controls", &M::controlsMenu, Mode::None, {&M::optionsMenu}, {&M::controlsMenu}, 0.5f, 3, false},
        {"video", &M::videoMenu, Mode::None, {&M::optionsMenu}, {&M::videoMenu}, 0.5f, 3, false},
        {"nothing to leave", &M::splash, Mode::None, {}, {}, 0.75f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOnly(c.from);
        Object(&M::menu_Background).SetActive(false);
        Object(&M::cameraGameplayUI).SetActive(true);
        M::playingSurvival = c.mode == Mode::Survival;
        M::playingChallenge = c.mode == Mode::Challenge;
        M::mainMenu_Selected = 3;
        menus->howLongBack = 0.75f;
        menus->CancelInvoke();
        CameraFollow::resetCamera = false;
        menus->back = true;
        Cover();
        CoveredFrames(1);
        EXPECT_EQ(CameraFollow::resetCamera, c.from == &M::gameplayMenu) << "leaving play puts the camera back";
        for (Screen shown : c.shows) EXPECT_TRUE(Shown(shown));
        for (Screen hidden : c.hides) EXPECT_FALSE(Shown(hidden));
        EXPECT_EQ(menus->howLongBack, c.hold);
        EXPECT_EQ(M::mainMenu_Selected, c.mainSelected);
        EXPECT_EQ(menus->IsInvoking("SaveDelayed"), c.saves);
        if (c.from == &M::gameplayMenu) {
            EXPECT_FALSE(M::playingSurvival || M::playingChallenge);
        }
        const int coveredFrames = static_cast<int>(c.hold * 16) + 1;
        CoveredFrames(coveredFrames - 2);
        EXPECT_TRUE(menus->back && menus->backOnce && M::transitionCovering);
        CoveredFrames(1);
        EXPECT_FALSE(menus->back || menus->backOnce || M::transitionCovering);
    }
}

TEST_F(CoveredSwitchTest, LeavingTheOptionsStoresHalfASecondLater) {
    OpenOnly(&M::optionsMenu);
    SaveManager::language = 2;
    menus->back = true;
    Cover();
    CoveredFrames(8);
    SaveManager::language = 0;
    SaveManager::LoadData();
    EXPECT_EQ(SaveManager::language, 0) << "stored before half a second";
    SaveManager::language = 2;
    CoveredFrames(1);
    SaveManager::LoadData();
    EXPECT_EQ(SaveManager::language, 2);
}

TEST_F(CoveredSwitchTest, LeaderboardsWithoutAServiceOpenTheCoverAtOnce) {
    OpenOnly(&M::gameplayMenu);
    menus->gameplayToLeaderboards = true;
    Cover();
    CoveredFrames(1);
    EXPECT_FALSE(menus->gameplayToLeaderboards);
    EXPECT_FALSE(M::transitionCovering);
    EXPECT_TRUE(TransitionManager::resumeTransition);
    EXPECT_EQ(menus->transitionTimer, kSixteenth) << "the leaderboards switch keeps the cover's time";
    EXPECT_TRUE(Shown(&M::gameplayMenu));
}

TEST_F(CoveredSwitchTest, QuitHidesEverythingAndEndsASecondAfterUncovering) {
    OpenOnly(&M::mainMenu);
    menus->QuitGame();
    Cover();
    CoveredFrames(16);
    EXPECT_FALSE(Shown(&M::mainMenu));
    EXPECT_TRUE(M::transitionCovering);
    EXPECT_FALSE(menus->steamManager) << "the desktop service is shut down first";
    Object(&M::optionsMenu).SetActive(true);
    CoveredFrames(1);
    EXPECT_FALSE(M::transitionCovering);
    EXPECT_FALSE(Shown(&M::optionsMenu));
    EXPECT_TRUE(menus->quitGame);
    CoveredFrames(15);
    EXPECT_FALSE(device.QuitRequested());
    CoveredFrames(2);
    EXPECT_TRUE(device.QuitRequested());
}

}  // namespace
