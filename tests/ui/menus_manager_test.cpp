/*
 * Runs the menus manager through start-up, pausing, the animated values and the switches between
 * screens. A switch needs two flags: a request and transitionCovering. While both are up the
 * manager swaps the screens and holds the cover for a set time, then clears them and raises
 * resumeTransition. Most tests raise these flags by hand; the round request tests let a real
 * transition cover do its part. Effects on saved data are checked by loading them again from a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "content/transition_content.h"
#include "game/game_context.h"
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


struct MenusManagerTest : ::testing::Test {
    // The device and the data folder are set before the component exists, so its start-up finds
    // both. No screen is wired, which means the manager has to cope with empty handles in these
    // tests.
    MenusManager& AddMenus(engine::Engine& engine) {
        engine.SetDeviceServices(&device);
        Game(engine).saveManager.SetDataFolder(folder.Path());
        return engine.scene().CreateObject("Menus").AddComponent<MenusManager>();
    }
    // What the next run loads from the data folder.
    SavedData StoredSave() {
        // Loads into an engine of its own, because loading in the one under test would overwrite
        // the record that the test is looking at.
        engine::Engine next;
        GameContext& game = Game(next);
        game.saveManager.SetDataFolder(folder.Path());
        game.saveManager.LoadData();
        return game.save;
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
    engine::Engine engine;
    Game(engine).save.bestChallengeTimes.fill(12.5f);
    engine::GameObject& frame = AddMenu(engine, "WideScreenFrame", false);
    engine.SetDeviceServices(&device);
    engine::GameObject& object = engine.scene().CreateObject("Menus");
    // Inactive while the component is added, so that the frame's handle can be set before the
    // component wakes. Activating the object then does the work under test; no frame is run.
    object.SetActive(false);
    auto& menus = object.AddComponent<MenusManager>();
    menus.wideScreenFrame = frame.Handle();
    object.SetActive(true);

    EXPECT_EQ(Game(engine).menusManager, &menus);
    for (float best : Game(engine).save.bestChallengeTimes) EXPECT_EQ(best, 999999.0f);
    EXPECT_TRUE(frame.ActiveSelf());
}

TEST_F(MenusManagerTest, EveryLaunchCountsItselfAndStoresTheSavedData) {
    // Each pass is a new engine on the same folder. The second one loads the 1 stored by the first
    // and counts on to 2.
    for (int launch = 1; launch <= 2; ++launch) {
        engine::Engine engine;
        AddMenus(engine);
        engine.Frame(kFrame);
        EXPECT_EQ(Game(engine).save.timesOpened, launch);
    }
    // What is on disk is the counted launch, not just the record in memory.
    EXPECT_EQ(StoredSave().timesOpened, 2);
}

// A counter at its limit stays there: wrapped, it would read as negative in every later launch.
TEST_F(MenusManagerTest, TheLaunchCountStopsAtItsLimit) {
    {
        // Writes the file that the launch below will load. The scope ends first, so the two
        // engines never exist side by side.
        engine::Engine before;
        GameContext& game = Game(before);
        game.saveManager.SetDataFolder(folder.Path());
        game.saveManager.LoadData();
        game.save.timesOpened = std::numeric_limits<int>::max();
        game.saveManager.SaveData();
    }
    engine::Engine engine;
    AddMenus(engine);
    engine.Frame(kFrame);
    EXPECT_EQ(Game(engine).save.timesOpened, std::numeric_limits<int>::max());
}

TEST_F(MenusManagerTest, ScalerIsFrameTimeTimesSixty) {
    struct Case {
        float dt;
        float timeScale;
        float scaler;
    };
    // The scaler is scaled frame time times sixty: 1/30 s at full speed gives 2, 1/60 s at half
    // speed gives 0.5, and stopped time gives 0. Movement multiplied by it therefore keeps its
    // pace at other frame rates.
    for (const Case& c : {Case{1.0f / 30.0f, 1.0f, 2.0f}, Case{1.0f / 60.0f, 1.0f, 1.0f},
                          Case{1.0f / 60.0f, 0.5f, 0.5f}, Case{1.0f / 60.0f, 0.0f, 0.0f}}) {
        engine::Engine engine;
        AddMenus(engine);
        engine.SetTimeScale(c.timeScale);
        engine.Frame(c.dt);
        EXPECT_FLOAT_EQ(Game(engine).menu.scaler, c.scaler) << "dt " << c.dt << " scale " << c.timeScale;
    }
}

// Frames of 1/16 s sum to whole seconds exactly.
constexpr float kSixteenth = 0.0625f;

// The hold must be exceeded, not just reached: the sixteenth covered frame reaches 1.0 s and
// the seventeenth uncovers.
TEST_F(MenusManagerTest, RoundSwitchesHoldTheCoverOneSecondThenUncoverOnce) {
    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "startNewRound" : "mainMenuToGameplay");
        engine::Engine engine;
        MenusManager& menus = AddMenus(engine);
        // Gets the start-up out of the way, so that the frames counted below are covered frames
        // and nothing else.
        engine.Frame(kSixteenth);
        // A reference to the flag under test, so one loop serves both kinds of round start
        // although they live in different objects.
        bool& request = retry ? Game(engine).menu.startNewRound : menus.mainMenuToGameplay;
        request = true;
        Game(engine).menu.transitionCovering = true;
        for (int frame = 1; frame <= 16; ++frame) {
            engine.Frame(kSixteenth);
            EXPECT_TRUE(Game(engine).menu.transitionCovering) << "frame " << frame;
            EXPECT_FALSE(Game(engine).transition.resumeTransition) << "frame " << frame;
            EXPECT_TRUE(request);
        }
        engine.Frame(kSixteenth);
        EXPECT_FALSE(Game(engine).menu.transitionCovering);
        EXPECT_TRUE(Game(engine).transition.resumeTransition);
        EXPECT_FALSE(request);
        // The timer goes back to zero with the uncover; otherwise the next cover would begin with
        // a second already counted and open too early.
        EXPECT_EQ(menus.transitionTimer, 0.0f);
    }
}

TEST_F(MenusManagerTest, RequestStillSetAfterAnotherUncoveredWaitsForTheNextCover) {
    engine::Engine engine;
    MenusManager& menus = AddMenus(engine);
    menus.mainMenuToGameplay = true;
    // Two requests share one cover. The switch to gameplay is served and ends the cover, while the
    // retry stays up.
    Game(engine).menu.startNewRound = true;
    Game(engine).menu.transitionCovering = true;
    for (int frame = 0; frame < 17; ++frame) engine.Frame(kSixteenth);
    EXPECT_FALSE(menus.mainMenuToGameplay);
    EXPECT_TRUE(Game(engine).menu.startNewRound);
    // More than a second passes with the retry still requested but the cover open. Serving it now
    // would swap the screens in plain sight.
    for (int frame = 0; frame < 17; ++frame) engine.Frame(kSixteenth);
    EXPECT_TRUE(Game(engine).menu.startNewRound) << "served without a cover";
}

// The whole path of a requested round: the cover closes, the play screens replace the menus
// behind it, the cover holds a second and opens, and input comes back.
struct RoundRequestTest : MenusManagerTest {
    // Wires the screens that the round switch touches and adds a camera and a real transition
    // cover, so transitionCovering is raised by the running transition and not by the test. The
    // cover's template has to be registered before it can be instantiated.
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

    GameContext& game() { return Game(engine); }

    engine::Engine engine;
    MenusManager* menus = nullptr;
};

TEST_F(RoundRequestTest, SurvivalWaitsForTheCoverAndIsServedOnce) {
    // Starts away from entry 1, so that the reset made by the request can be seen.
    game().menu.mainMenu_Selected = 3;
    // The mode flags and selections are set at once, before any frame. Just the swap of the
    // screens waits for the cover.
    RequestRoundFromCommandLine(game(), RoundMode::Survival);
    EXPECT_TRUE(game().menu.playingSurvival);
    EXPECT_FALSE(game().menu.playingChallenge);
    EXPECT_TRUE(game().round.restartRound);
    EXPECT_EQ(game().menu.mainMenu_Selected, 1.0f);
    EXPECT_EQ(game().menu.gameplayMenu_Selected, 3.0f);

    int frames = 0;
    while (!game().menu.transitionCovering) {
        engine.Frame(kFrame);
        ++frames;
        // Input is locked from the first frame of the transition, before the cover has closed, so
        // no press can raise a second request meanwhile.
        EXPECT_TRUE(game().menu.disableTouch);
        EXPECT_TRUE(menus->mainMenu->ActiveSelf()) << "switched before the cover closed";
    }
    EXPECT_LE(frames, 4);
    // Sampled in the frame in which the cover is first seen closed; the length of the hold is
    // measured from here.
    double coveredAt = engine.time().time;
    while (game().menu.transitionCovering) {
        engine.Frame(kFrame);
        // The swap has to be complete after the first covered frame and to stay that way until the
        // cover opens.
        EXPECT_FALSE(menus->mainMenu->ActiveSelf());
        EXPECT_FALSE(menus->menu_Background->ActiveSelf());
        EXPECT_TRUE(menus->gameplayMenu->ActiveSelf());
        EXPECT_TRUE(menus->cameraGameplayUI->ActiveSelf());
    }
    // The hold must be longer than a second, hence the strict lower bound. The two frames above it
    // allow for the frame that passes the limit and for sampling at frame ends.
    EXPECT_GT(engine.time().time - coveredAt, 1.0);
    EXPECT_LT(engine.time().time - coveredAt, 1.0 + 2 * kFrame);
    EXPECT_FALSE(menus->mainMenuToGameplay);

    while (game().transition.startTransition) engine.Frame(kFrame);
    EXPECT_FALSE(game().menu.disableTouch);
    // Nothing is served again by a later, unrelated cover.
    game().transition.startTransition = true;
    menus->mainMenu->SetActive(true);
    for (int frame = 0; frame < 30; ++frame) engine.Frame(kFrame);
    EXPECT_TRUE(menus->mainMenu->ActiveSelf());
}

TEST_F(RoundRequestTest, ChallengeSetsTheSavedChallengeAndTheModeFlags) {
    // Raised beforehand to show that a challenge request clears the other mode, as the two flags
    // must not be up together.
    game().menu.playingSurvival = true;
    RequestRoundFromCommandLine(game(), RoundMode::Challenge, 3);
    EXPECT_EQ(game().save.currentChallenge, 3);
    EXPECT_TRUE(game().menu.playingChallenge);
    EXPECT_FALSE(game().menu.playingSurvival);
    EXPECT_TRUE(game().transition.startTransition);
    EXPECT_TRUE(menus->mainMenuToGameplay);
}

TEST_F(RoundRequestTest, ChallengeOutOfRangeIsRefusedAndChangesNothing) {
    // A value other than the default, so that a write made before the range check would show. 0
    // and 13 are refused, and so is a negative number.
    game().save.currentChallenge = 5;
    for (int number : {0, 13, -1}) {
        EXPECT_THROW(RequestRoundFromCommandLine(game(), RoundMode::Challenge, number), std::invalid_argument) << number;
    }
    EXPECT_EQ(game().save.currentChallenge, 5);
    EXPECT_FALSE(game().transition.startTransition);
    EXPECT_FALSE(game().round.restartRound);
    EXPECT_FALSE(menus->mainMenuToGameplay);
}

TEST_F(MenusManagerTest, RoundRequestNeedsAStartedMenusManager) {
    // This engine has no manager at all; the next one has a manager whose start-up has not run,
    // because no frame was stepped. Both are refused with the same exception, and the refusal
    // leaves no transition behind.
    engine::Engine bare;
    EXPECT_THROW(RequestRoundFromCommandLine(Game(bare), RoundMode::Survival), std::logic_error);
    engine::Engine engine;
    AddMenus(engine);
    EXPECT_THROW(RequestRoundFromCommandLine(Game(engine), RoundMode::Survival), std::logic_error);
    EXPECT_FALSE(Game(engine).transition.startTransition);
}

using M = MenusManager;

struct MenuStartUpTest : MenuSceneFixture {};

TEST_F(MenuStartUpTest, EachFlavourSetsItsFlagsEntriesAndFrameRate) {
    // Filled by position in the table below, so the order of these members and that of the values
    // in each row must change together. The same goes for Entries.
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
    // Mobile and television builds leave the frame rate to the platform and use vSync. The desktop
    // asks for 60 without vSync as long as the save does not turn it on, and the console asks for
    // 60 with it.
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
        // Set before the launch, which reads it, and set in each row, because the device outlives
        // the launches and would carry the value over.
        device.SetTelevision(c.television);
        Launch(c.flavour);
        EXPECT_EQ(game().menu.platform_steam, c.flags.steam);
        EXPECT_EQ(game().menu.platform_epic, c.flags.epic);
        EXPECT_EQ(game().menu.platform_linux_osx, c.flags.linuxOrMac);
        EXPECT_EQ(game().menu.platform_android, c.flags.android);
        EXPECT_EQ(game().menu.platform_androidTV, c.flags.androidTV);
        EXPECT_EQ(game().menu.platform_ios, c.flags.ios);
        EXPECT_EQ(game().menu.platform_switch, c.flags.console);
        EXPECT_EQ(Shown(EntryOf(NavigatedMenu::Main, "Button_Quit")), c.entries.quit);
        EXPECT_EQ(Shown(EntryOf(NavigatedMenu::Options, "Button_Video")), c.entries.video);
        EXPECT_EQ(Shown(EntryOf(NavigatedMenu::Options, "Button_Controls")), c.entries.controls);
        EXPECT_EQ(Shown(EntryOf(NavigatedMenu::Options, "Button_PrivacyPolicy")), c.entries.privacy);
        EXPECT_EQ(Shown(EntryOf(NavigatedMenu::Options, "Button_Vibrate")), c.entries.vibrate);
        EXPECT_EQ(Shown(EntryOf(NavigatedMenu::EndOfRound, "Button_Sharescore")), c.entries.share);
        EXPECT_EQ(device.TargetFrameRate(), c.frameRate);
        EXPECT_EQ(device.VSync(), c.vSync);
    }
}

TEST_F(MenuStartUpTest, TelevisionStoresVibrationOffOnItsFirstLaunch) {
    Launch(PlatformFlavour::AndroidTv);
    // Loading replaces the record in memory, so a 0 here comes from disk and not just from the
    // running game.
    game().saveManager.LoadData();
    EXPECT_EQ(game().save.vibrate, 0);
}

TEST_F(MenuStartUpTest, DesktopWithVSyncLeavesTheFrameRateToThePlatform) {
    Launch(PlatformFlavour::Desktop);
    // The first launch only provides a record to change and store. The setting takes effect at the
    // next launch, which then no longer asks for the 60 frames of a desktop without vSync.
    game().save.vSync = 1;
    game().saveManager.SaveData();
    Launch(PlatformFlavour::Desktop);
    EXPECT_EQ(device.TargetFrameRate(), engine::DeviceServices::kPlatformDefaultFrameRate);
    EXPECT_TRUE(device.VSync());
}

TEST_F(MenuStartUpTest, OnlyTheSplashIsShownAndInputIsLocked) {
    Launch();
    EXPECT_TRUE(Shown(&M::splash));
    for (const MenuPage& page : MenuPageTable()) EXPECT_FALSE(Shown(page.menu));
    EXPECT_TRUE(game().menu.disableTouch);
}

TEST_F(MenuStartUpTest, FirstLaunchTakesTheSystemLanguage) {
    struct Case {
        const char* system;
        PlatformFlavour flavour;
        int language;
    };
    // The region matters for Chinese: zh_TW and zh_HK give 10, while zh_CN and plain zh give 3.
    // For German it is ignored, so de_AT gives 2. An unknown or empty code falls back to 0, and
    // the console does so even for ko, which gives 9 on Android.
    const Case cases[] = {
        {"ko", PlatformFlavour::Android, 9},      {"de_AT", PlatformFlavour::Desktop, 2},
        {"zh_TW", PlatformFlavour::Ios, 10},      {"zh_HK", PlatformFlavour::AndroidTv, 10},
        {"zh_CN", PlatformFlavour::Desktop, 3},   {"zh", PlatformFlavour::Desktop, 3},
        {"pt_BR", PlatformFlavour::Android, 7},   {"xx", PlatformFlavour::Desktop, 0},
        {"", PlatformFlavour::Desktop, 0},        {"ko", PlatformFlavour::Console, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        // A new folder for each row. In a shared one the second row would already be a later
        // launch and keep the language stored by the first.
        engine::test::TempFolder fresh;
        dataFolder = fresh.Path();
        device.SetSystemLanguage(c.system);
        Launch(c.flavour);
        Launch(c.flavour);  // the second launch loads what the first one stored
        EXPECT_EQ(game().save.language, c.language);
        // A count of 2 proves that the second launch read the stored file; with a lost save it
        // would be a first launch again, and the language check would pass for the wrong reason.
        EXPECT_EQ(game().save.timesOpened, 2);
    }
}

TEST_F(MenuStartUpTest, LaterLaunchesKeepTheStoredLanguage) {
    device.SetSystemLanguage("ko");
    Launch(PlatformFlavour::Android);
    // The system language changes between the launches, so taking it again would give another
    // number than the stored 9.
    device.SetSystemLanguage("de");
    Launch(PlatformFlavour::Android);
    EXPECT_EQ(game().save.language, 9);
    EXPECT_EQ(game().save.timesOpened, 2);
}

struct MenuFrameTest : MenuSceneFixture {
    MenuFrameTest() { Launch(); }
};

TEST_F(MenuFrameTest, PauseTogglesOnlyOnceThePlayerHasStarted) {
    // Ended by hand, because while the splash runs it drops the signals before they can pause
    // anything.
    game().menu.splashBool = false;
    game().round.gameOn = true;
    game().controls.control_Back = true;
    Frames();
    EXPECT_FALSE(game().menu.gamePaused) << "paused while the player grew in";

    // The Back raised above was refused and not consumed, so it is still up and pauses the game in
    // this frame without being raised again.
    game().round.playerStarted = true;
    Frames();
    EXPECT_TRUE(game().menu.gamePaused);
    EXPECT_TRUE(Shown(&M::pauseMenu));
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_FALSE(game().controls.control_Back);

    game().controls.control_Start = true;
    Frames();
    EXPECT_FALSE(game().menu.gamePaused);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_FALSE(game().controls.control_Start);

    // playerStarted is still true here, so the refusal below comes from gameOn alone.
    game().round.gameOn = false;
    game().controls.control_Start = true;
    Frames();
    EXPECT_FALSE(game().menu.gamePaused) << "paused after the round ended";
}

TEST_F(MenuFrameTest, DesktopServiceRequestsAreServedOnce) {
    game().menu.pauseOnSteamOverlay = true;
    game().menu.destroySteamManager = true;
    // Two frames, so that an overlay request served twice would show: the second toggle would have
    // lifted the pause again. The pause comes although no round is running, unlike one asked for
    // by Back or Start.
    Frames(2);
    EXPECT_TRUE(game().menu.gamePaused);
    EXPECT_FALSE(game().menu.pauseOnSteamOverlay);
    EXPECT_FALSE(game().menu.destroySteamManager);
    // A handle tests false once its object is destroyed, so the handle itself is checked here;
    // Shown would dereference it.
    EXPECT_FALSE(menus->steamManager);
    // Already paused: the overlay request does not unpause.
    game().menu.pauseOnSteamOverlay = true;
    Frames();
    EXPECT_TRUE(game().menu.gamePaused);
}

TEST_F(MenuFrameTest, UnlockSequenceIsOpenOnlyOnTheMainMenu) {
    // Only the splash is up after a launch. The flag is set anew from the shown menu in each frame
    // and needs no explicit close when the player leaves the main menu.
    Frames();
    EXPECT_FALSE(game().controls.canEnterKCode);
    OpenOnly(&M::mainMenu);
    Frames();
    EXPECT_TRUE(game().controls.canEnterKCode);
    OpenOnly(&M::optionsMenu);
    Frames();
    EXPECT_FALSE(game().controls.canEnterKCode);
}

TEST_F(MenuFrameTest, FlickerPhasesStayWithinTheirBounds) {
    // The launch frame already turned the first phase.
    EXPECT_FALSE(game().menu.globalFlickerOn);
    int turns = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const bool before = game().menu.globalFlickerOn;
        Frames();
        // A turn is seen as a change across one frame. The phase length is read right after it,
        // when a new one has just been drawn.
        if (game().menu.globalFlickerOn == before) continue;
        ++turns;
        EXPECT_GE(game().menu.globalFlickerTime, menus->globalFlickerMinTime);
        EXPECT_LE(game().menu.globalFlickerTime, menus->globalFlickerMaxTime);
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
        // The direction turns after a bound has been passed, so the size may overshoot by one step
        // of growSpeed. The small term absorbs rounding in the repeated additions.
        EXPECT_LE(game().menu.growSize, menus->growHigh + step + 1e-6f);
        EXPECT_GE(game().menu.growSize, menus->growLow - step - 1e-6f);
        shrank = shrank || !menus->globalGrow;
        // Counts growth only after a shrink has been seen; without that condition the opening
        // growth would satisfy the check before a full sweep had happened.
        grewAgain = grewAgain || (shrank && menus->globalGrow);
    }
    EXPECT_TRUE(shrank);
    EXPECT_TRUE(grewAgain);
}

TEST_F(MenuFrameTest, SplashTakesConfirmAsASkipAndDropsTheRest) {
    // Down is cleared without skipping anything. If it stayed up, it would move the selection as
    // soon as the main menu appeared.
    game().controls.control_Down = true;
    Frames();
    EXPECT_FALSE(game().controls.control_Down);
    EXPECT_FALSE(game().splash.skipSplash);
    game().controls.control_Confirm = true;
    Frames();
    EXPECT_TRUE(game().splash.skipSplash);
    EXPECT_FALSE(game().controls.control_Confirm);

    game().menu.splashBool = false;
    // With the splash over and no menu shown, nobody takes the signal, and it has to survive the
    // frame.
    game().controls.control_Right = true;
    Frames();
    EXPECT_TRUE(game().controls.control_Right);
}

TEST_F(MenuFrameTest, OnTelevisionsFocusDrivesTheTimeScaleAlone) {
    game().menu.platform_steam = false;
    game().menu.platform_androidTV = true;
    game().round.gameOn = game().round.playerStarted = true;
    // On a television the loss of focus stops time without raising gamePaused, so the return can
    // start it again by itself. The desktop keeps its pause until the player resumes.
    menus->OnApplicationFocus(false);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_FALSE(game().menu.gamePaused);
    menus->OnApplicationFocus(true);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
}

// Only a climbing round pauses; the pause outlasts the window's return.
TEST_F(MenuFrameTest, OnTheDesktopLosingFocusPausesAClimbUntilResumed) {
    // The checks below hold for desktop builds only, so a launch with other flags ends the test
    // here.
    ASSERT_TRUE(game().menu.platform_steam);
    game().round.gameOn = true;
    menus->OnApplicationFocus(false);
    EXPECT_FALSE(game().menu.gamePaused) << "paused while the player grew in";

    game().round.playerStarted = true;
    menus->OnApplicationFocus(false);
    EXPECT_TRUE(game().menu.gamePaused);
    EXPECT_TRUE(Shown(&M::pauseMenu));
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    menus->OnApplicationFocus(false);
    EXPECT_TRUE(game().menu.gamePaused) << "a second loss must not toggle the pause off";
    menus->OnApplicationFocus(true);
    EXPECT_TRUE(game().menu.gamePaused);
    EXPECT_EQ(engine->time().timeScale, 0.0f);

    // Lifts the pause while playerStarted stays true. What keeps the last loss of focus from
    // pausing is then the ended round alone.
    menus->PauseMenuResume();
    game().round.gameOn = false;
    menus->OnApplicationFocus(false);
    EXPECT_FALSE(game().menu.gamePaused) << "paused after the round ended";
}

// Frames of 1/16 s sum to whole seconds exactly; a hold of h seconds uncovers in covered frame
// 16 h + 1.
struct CoveredSwitchTest : MenuSceneFixture {
    CoveredSwitchTest() { Launch(); }

    // Does by hand what a closing cover does. resumeTransition is cleared so that raising it again
    // can be credited to this cover and not to the one before.
    void Cover() {
        game().menu.transitionCovering = true;
        game().transition.resumeTransition = false;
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
        // Shown again for each row, because the thanks switch hides the background together with
        // the main menu and must be seen doing so.
        Object(&M::menu_Background).SetActive(true);
        menus->*c.request = true;
        Cover();
        // These switches hold for half a second: eight frames of 1/16 s reach 0.5 s exactly and
        // the cover stays closed, and the ninth passes it and uncovers. The screens have already
        // been swapped by then.
        CoveredFrames(8);
        for (Screen shown : c.shows) EXPECT_TRUE(Shown(shown));
        for (Screen hidden : c.hides) EXPECT_FALSE(Shown(hidden));
        EXPECT_TRUE(game().menu.transitionCovering);
        EXPECT_TRUE(menus->*c.request);
        CoveredFrames(1);
        EXPECT_FALSE(game().menu.transitionCovering);
        EXPECT_TRUE(game().transition.resumeTransition);
        EXPECT_FALSE(menus->*c.request);
    }
    EXPECT_TRUE(menus->initializeOptions);
}

TEST_F(CoveredSwitchTest, SplashGivesWayToTheMainMenu) {
    game().menu.splashToMainmenu = true;
    Cover();
    // A single covered frame is enough for the swap; the other eight complete the hold of half a
    // second. OpenOnly is not called, since the splash has to be up at the start.
    CoveredFrames(1);
    EXPECT_FALSE(Shown(&M::splash));
    EXPECT_TRUE(Shown(&M::mainMenu));
    EXPECT_TRUE(Shown(&M::menu_Background));
    CoveredFrames(8);
    EXPECT_FALSE(game().menu.splashToMainmenu);
    EXPECT_FALSE(game().menu.transitionCovering);
}

TEST_F(CoveredSwitchTest, BackStepTable) {
    enum class Mode { None, Survival, Challenge };
    // The shown menu decides where Back leads, and after play the round mode decides between the
    // main and the challenge menu. hold is the number of seconds the step writes to howLongBack,
    // mainSelected the main menu entry afterwards, and saves tells whether a delayed save is
    // pending.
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
        // Both start opposite to what leaving play must produce, so the change is visible in those
        // rows.
        Object(&M::menu_Background).SetActive(false);
        Object(&M::cameraGameplayUI).SetActive(true);
        game().menu.playingSurvival = c.mode == Mode::Survival;
        game().menu.playingChallenge = c.mode == Mode::Challenge;
        // Leaving survival sets 1 and leaving a challenge sets 2; a 3 afterwards means that the
        // step left the selection alone.
        game().menu.mainMenu_Selected = 3;
        // No step writes 0.75, so finding it unchanged in the last row shows that Back with no
        // menu to leave keeps the hold it was given.
        menus->howLongBack = 0.75f;
        // Drops a save still pending from the row before, which would make IsInvoking true for a
        // step that stores nothing.
        menus->CancelInvoke();
        game().camera.resetCamera = false;
        menus->back = true;
        Cover();
        CoveredFrames(1);
        EXPECT_EQ(game().camera.resetCamera, c.from == &M::gameplayMenu) << "leaving play puts the camera back";
        for (Screen shown : c.shows) EXPECT_TRUE(Shown(shown));
        for (Screen hidden : c.hides) EXPECT_FALSE(Shown(hidden));
        EXPECT_EQ(menus->howLongBack, c.hold);
        EXPECT_EQ(game().menu.mainMenu_Selected, c.mainSelected);
        EXPECT_EQ(menus->IsInvoking("SaveDelayed"), c.saves);
        if (c.from == &M::gameplayMenu) {
            EXPECT_FALSE(game().menu.playingSurvival || game().menu.playingChallenge);
        }
        // One frame more than the hold needs. For 0.75 s that is 0.75 * 16 + 1 = 13: one frame has
        // run, eleven more reach 0.75 s with the cover still closed, and the thirteenth opens it.
        const int coveredFrames = static_cast<int>(c.hold * 16) + 1;
        CoveredFrames(coveredFrames - 2);
        // back and backOnce stay up together during the hold and fall in the frame that uncovers,
        // which leaves both ready for the next Back.
        EXPECT_TRUE(menus->back && menus->backOnce && game().menu.transitionCovering);
        CoveredFrames(1);
        EXPECT_FALSE(menus->back || menus->backOnce || game().menu.transitionCovering);
    }
}

TEST_F(CoveredSwitchTest, LeavingTheOptionsStoresHalfASecondLater) {
    OpenOnly(&M::optionsMenu);
    game().save.language = 2;
    menus->back = true;
    Cover();
    CoveredFrames(8);
    game().save.language = 0;
    // Had the save already run, loading would bring back the 2. The load also replaces the record
    // in memory, so the 2 has to be set again before the save falls due in the next frame.
    game().saveManager.LoadData();
    EXPECT_EQ(game().save.language, 0) << "stored before half a second";
    game().save.language = 2;
    CoveredFrames(1);
    game().saveManager.LoadData();
    EXPECT_EQ(game().save.language, 2);
}

TEST_F(CoveredSwitchTest, LeaderboardsWithoutAServiceOpenTheCoverAtOnce) {
    OpenOnly(&M::gameplayMenu);
    menus->gameplayToLeaderboards = true;
    Cover();
    CoveredFrames(1);
    EXPECT_FALSE(menus->gameplayToLeaderboards);
    EXPECT_FALSE(game().menu.transitionCovering);
    EXPECT_TRUE(game().transition.resumeTransition);
    // With nothing to load, the switch gives up in its first covered frame and the end-of-round
    // menu stays. It skips the reset of the timer that the round switches make, so the timer still
    // holds the one frame of 1/16 s.
    EXPECT_EQ(menus->transitionTimer, kSixteenth) << "the leaderboards switch keeps the cover's time";
    EXPECT_TRUE(Shown(&M::gameplayMenu));
}

TEST_F(CoveredSwitchTest, QuitHidesEverythingAndEndsASecondAfterUncovering) {
    OpenOnly(&M::mainMenu);
    menus->QuitGame();
    Cover();
    // Sixteen frames reach one second exactly, so the cover is still closed, yet the menus are
    // hidden and the desktop service is gone.
    CoveredFrames(16);
    EXPECT_FALSE(Shown(&M::mainMenu));
    EXPECT_TRUE(game().menu.transitionCovering);
    EXPECT_FALSE(menus->steamManager) << "the desktop service is shut down first";
    // Shown in the middle of the hold, to prove that the menus are hidden again in later covered
    // frames and not just in the first.
    Object(&M::optionsMenu).SetActive(true);
    CoveredFrames(1);
    EXPECT_FALSE(game().menu.transitionCovering);
    EXPECT_FALSE(Shown(&M::optionsMenu));
    // Unlike the other requests, this one outlives the uncover.
    EXPECT_TRUE(menus->quitGame);
    // Fifteen frames after the uncover are 15/16 s, still short of the second; two more make 17/16
    // s, and the device has then been asked to quit.
    CoveredFrames(15);
    EXPECT_FALSE(device.QuitRequested());
    CoveredFrames(2);
    EXPECT_TRUE(device.QuitRequested());
}

}  // namespace
