#include <gtest/gtest.h>

#include <stdexcept>

#include "content/transition_content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/storage/temp_folder.h"
#include "game/round/gameplay_manager.h"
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
        return engine.scene().CreateObject("Menus").AddComponent<MenusManager>();
    }
    engine::GameObject& AddMenu(engine::Engine& engine, const char* name, bool shown) {
        engine::GameObject& menu = engine.scene().CreateObject(name);
        menu.SetActive(shown);
        return menu;
    }

    engine::test::TempFolder folder;
};

TEST_F(MenusManagerTest, CreationRecordsTheInstanceAndClearsBestChallengeTimes) {
    SaveManager::bestChallengeTimes.fill(12.5f);
    engine::Engine engine;
    engine::GameObject& frame = AddMenu(engine, "WideScreenFrame", false);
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

}  // namespace
