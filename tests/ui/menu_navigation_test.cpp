/*
 * Checks how the control signals move through the menus and fire their entries. The cycle tests
 * ask MenuNavigation::CycleFor for the steps of a menu on a given build and need no scene. The
 * others launch the full menu scene, raise a control flag, run a frame, and then read the
 * selection, the request flags and the signal itself. Signals are plain booleans that a menu
 * clears when it takes them, so one that is refused stays up and has to be reset before the next
 * case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_scene_fixture.h"
#include "game/game_context.h"

namespace {

using M = MenusManager;
using NM = NavigatedMenu;

enum class Build { Windows, LinuxOrMac, Phone, Ios, Television, Console };

// Raises flags and clears none, so it needs a fresh GameContext; on a used one the flags of an
// earlier build would remain. Linux and macOS raise the general desktop flag together with their
// own.
void SetBuild(MenuState& menu, Build build) {
    switch (build) {
        case Build::Windows: menu.platform_steam = true; break;
        case Build::LinuxOrMac: menu.platform_steam = menu.platform_linux_osx = true; break;
        case Build::Phone: menu.platform_android = true; break;
        case Build::Ios: menu.platform_ios = true; break;
        case Build::Television: menu.platform_androidTV = true; break;
        case Build::Console: menu.platform_switch = true; break;
    }
}

// A selection that is not on the cycle, such as a hidden entry or a number past the end, with the
// entries that Up and Down lead to from there.
struct Outside {
    float from;
    float up;
    float down;
};

struct CycleCase {
    const char* name;
    NM menu;
    std::vector<Build> builds;
    // Sets playingChallenge, and playingSurvival to its opposite. The end-of-round cycle depends
    // on it: a challenge has no entry 1 on any build.
    bool challengeRound;
    std::vector<float> cycle;
    std::vector<Outside> outside;
};

// Down walks the cycle and wraps; Up walks it back; entries outside it go where the rules say.
TEST(MenuNavigationCycles, EveryMenuOnEveryBuild) {
    const std::vector<Build> all = {Build::Windows, Build::LinuxOrMac, Build::Phone,
                                    Build::Ios,     Build::Television, Build::Console};
    // Outside entries read from, up, down. They need not lead straight back into the cycle:
    // without Quit, Down from 4 stays on 4, and on a phone Down from options entry 6 gives 7,
    // which is off the cycle too. Up from 1 after a challenge even gives 0.
    const std::vector<CycleCase> cases = {
        {"main with Quit", NM::Main, {Build::Windows, Build::LinuxOrMac, Build::Television}, false, {1, 2, 3, 4, 5},
         {{0, 5, 1}, {7, 6, 1}}},
        {"main without Quit", NM::Main, {Build::Phone, Build::Ios, Build::Console}, false, {1, 2, 3, 5},
         {{4, 3, 4}, {0, 5, 1}}},
        {"end of survival", NM::EndOfRound, {Build::Windows, Build::LinuxOrMac, Build::Phone, Build::Ios}, false,
         {1, 2, 3, 4}, {}},
        {"end of survival, no Share", NM::EndOfRound, {Build::Television, Build::Console}, false, {2, 3, 4},
         {{1, 4, 2}}},
        {"end of challenge", NM::EndOfRound, all, true, {2, 3, 4}, {{1, 0, 2}}},
        {"thanks", NM::Thanks, all, false, {1, 2}, {{3, 1, 1}}},
        {"pause", NM::Pause, all, false, {1, 2}, {{0, 1, 1}}},
        {"options, Windows", NM::Options, {Build::Windows}, false, {1, 2, 3, 4, 5, 6, 7, 8}, {{9, 8, 1}}},
        {"options, Linux or macOS", NM::Options, {Build::LinuxOrMac}, false, {1, 2, 3, 4, 6, 7, 8}, {{5, 4, 6}}},
        {"options, phone", NM::Options, {Build::Phone, Build::Ios}, false, {1, 2, 3, 4, 5, 8, 9}, {{6, 5, 7}}},
        {"options, television", NM::Options, {Build::Television, Build::Console}, false, {1, 2, 3, 4, 8},
         {{5, 4, 6}}},
        {"video", NM::Video, all, false, {1, 2, 3, 4}, {{5, 4, 1}}},
        {"controls", NM::Controls, all, false, {1, 2, 3}, {}},
        {"challenges", NM::Challenges, all, false, {1, 2}, {}},
        {"player select", NM::PlayerSelect, all, false, {1, 2}, {}},
    };
    for (const CycleCase& c : cases) {
        for (Build build : c.builds) {
            SCOPED_TRACE(std::string(c.name) + ", build " + std::to_string(static_cast<int>(build)));
            // A new engine for each build, because SetBuild can only add flags.
            engine::Engine engine;
            GameContext& game = Game(engine);
            SetBuild(game.menu, build);
            game.menu.playingChallenge = c.challengeRound;
            game.menu.playingSurvival = !c.challengeRound;
            const SelectionCycle* cycle = MenuNavigation::CycleFor(game, c.menu);
            // Asserted rather than expected, since the pointer is dereferenced right below and
            // null is a real answer for menus without a cycle.
            ASSERT_NE(cycle, nullptr);
            for (std::size_t i = 0; i < c.cycle.size(); ++i) {
                // The remainder closes the ring. For {1, 2, 3, 5} the last step has i = 3 and (3 +
                // 1) % 4 = 0, so Down from 5 must give 1 and Up from 1 must give 5. Checking both
                // directions of each pair proves that Up is the exact reverse of Down.
                const float next = c.cycle[(i + 1) % c.cycle.size()];
                EXPECT_EQ(cycle->down.From(c.cycle[i]), next) << "down from " << c.cycle[i];
                EXPECT_EQ(cycle->up.From(next), c.cycle[i]) << "up from " << next;
            }
            for (const Outside& o : c.outside) {
                EXPECT_EQ(cycle->up.From(o.from), o.up) << "up from " << o.from;
                EXPECT_EQ(cycle->down.From(o.from), o.down) << "down from " << o.from;
            }
        }
    }
}

TEST(MenuNavigationCycles, LeaderboardsAndCreditsDoNotMove) {
    engine::Engine engine;
    // Null is the answer for a menu with nothing to step through, so a caller has to test for it
    // before using the steps.
    EXPECT_EQ(MenuNavigation::CycleFor(Game(engine), NM::Leaderboards), nullptr);
    EXPECT_EQ(MenuNavigation::CycleFor(Game(engine), NM::Credits), nullptr);
}

struct MenuNavigationTest : MenuSceneFixture {};

TEST_F(MenuNavigationTest, OneSignalActsPerFrameAndConsumesTheRest) {
    Launch();
    OpenOnly(&M::mainMenu);
    game().menu.mainMenu_Selected = 2;
    // Three signals arrive in one frame and Up wins, moving 2 to 1. Had Down acted too, the
    // selection would be back on 2; had Confirm been left up, it would fire an entry in the next
    // frame.
    game().controls.control_Up = game().controls.control_Down = game().controls.control_Confirm = true;
    Frames();
    EXPECT_EQ(game().menu.mainMenu_Selected, 1.0f);
    EXPECT_FALSE(game().controls.control_Down || game().controls.control_Confirm);
    EXPECT_FALSE(game().transition.startTransition) << "Confirm acted in the same frame as Up";
}

TEST_F(MenuNavigationTest, HighlightFollowsTheSelectionAndArrowsTheVolumeEntries) {
    Launch();
    OpenOnly(&M::optionsMenu);
    game().menu.optionsMenu_Selected = 2;
    Frames();
    EXPECT_TRUE(HighlightShown(EntryOf(NavigatedMenu::Options, "Option_Sound")));
    EXPECT_FALSE(HighlightShown(EntryOf(NavigatedMenu::Options, "Button_Back")));
    EXPECT_TRUE(Shown(&M::optionsMenu_Button_Sound_Arrows));
    EXPECT_FALSE(Shown(&M::optionsMenu_Button_Music_Arrows));
    game().controls.control_Down = true;
    // One frame takes the signal and moves the selection; the second leaves room for the highlight
    // and the arrows to follow it.
    Frames(2);
    EXPECT_TRUE(HighlightShown(EntryOf(NavigatedMenu::Options, "Option_Music")));
    EXPECT_FALSE(HighlightShown(EntryOf(NavigatedMenu::Options, "Option_Sound")));
    EXPECT_TRUE(Shown(&M::optionsMenu_Button_Music_Arrows));
    EXPECT_FALSE(Shown(&M::optionsMenu_Button_Sound_Arrows));
    // No entry 12: the highlight stays where it was.
    game().menu.optionsMenu_Selected = 12;
    Frames();
    EXPECT_TRUE(HighlightShown(EntryOf(NavigatedMenu::Options, "Option_Music")));
}

TEST_F(MenuNavigationTest, GatesHoldBackTheSignals) {
    // The three flags describe the state before the frame, and moves says whether Down is taken.
    // The input lock stops the main and pause menus but not the thanks menu. A running round stops
    // the end-of-round and video menus but not main and options. The pause menu listens only while
    // the game is paused.
    struct Case {
        const char* name;
        Screen menu;
        float MenuState::*selection;
        bool locked;
        bool roundOn;
        bool paused;
        bool moves;
    };
    const Case cases[] = {
        {"main, locked", &M::mainMenu, &MenuState::mainMenu_Selected, true, false, false, false},
        {"main, round running", &M::mainMenu, &MenuState::mainMenu_Selected, false, true, false, true},
        {"options, round running", &M::optionsMenu, &MenuState::optionsMenu_Selected, false, true, false, true},
        {"end of round, round running", &M::gameplayMenu, &MenuState::gameplayMenu_Selected, false, true, false, false},
        {"video, round running", &M::videoMenu, &MenuState::videoMenu_Selected, false, true, false, false},
        {"thanks, locked", &M::thanksMenu, &MenuState::thanksMenu_Selected, true, true, false, true},
        {"pause, not paused", &M::pauseMenu, &MenuState::pauseMenu_Selected, false, true, false, false},
        {"pause, paused", &M::pauseMenu, &MenuState::pauseMenu_Selected, false, true, true, true},
        {"pause, paused and locked", &M::pauseMenu, &MenuState::pauseMenu_Selected, true, true, true, false},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOnly(c.menu);
        game().menu.*c.selection = 1;
        game().menu.disableTouch = c.locked;
        game().round.gameOn = c.roundOn;
        game().menu.gamePaused = c.paused;
        game().controls.control_Down = true;
        Frames();
        // Each case starts on entry 1, and Down from 1 leads to another entry in each of these
        // menus, so any value other than 1 means that the signal was taken.
        EXPECT_EQ(game().menu.*c.selection != 1.0f, c.moves);
        EXPECT_EQ(game().controls.control_Down, !c.moves) << "a signal not taken stays up";
        // A refused Down would otherwise still be up in the next case and could be taken there.
        game().controls.ControlReset();
    }
}

TEST_F(MenuNavigationTest, BackOnTheMainMenuQuitsOnlyWhereQuitExists) {
    struct Case {
        PlatformFlavour flavour;
        bool quits;
    };
    // Back on the main menu works as Quit where that entry exists and selects it, entry 4. On
    // phones the selection stays on 1 and the signal is left up.
    for (const Case& c : {Case{PlatformFlavour::Android, false}, Case{PlatformFlavour::AndroidTv, true},
                          Case{PlatformFlavour::Desktop, true}, Case{PlatformFlavour::Ios, false}}) {
        SCOPED_TRACE(static_cast<int>(c.flavour));
        // The platform flags are set during start-up, so each flavour needs a launch of its own.
        Launch(c.flavour);
        OpenOnly(&M::mainMenu);
        game().controls.control_B_button = true;
        Frames();
        EXPECT_EQ(menus->quitGame, c.quits);
        EXPECT_EQ(game().menu.mainMenu_Selected, c.quits ? 4.0f : 1.0f);
        EXPECT_EQ(game().controls.control_B_button, !c.quits);
    }
}

TEST_F(MenuNavigationTest, BackSelectsTheBackEntryAndGoesBack) {
    struct Case {
        const char* name;
        Screen menu;
        float MenuState::*selection;
        float backEntry;
    };
    const Case cases[] = {
        {"end of round", &M::gameplayMenu, &MenuState::gameplayMenu_Selected, 4},
        {"leaderboards", &M::leaderboardsMenu, &MenuState::leaderboardsMenu_Selected, 1},
        {"credits", &M::creditsMenu, &MenuState::creditsMenu_Selected, 1},
        {"options", &M::optionsMenu, &MenuState::optionsMenu_Selected, 8},
        {"video", &M::videoMenu, &MenuState::videoMenu_Selected, 4},
        {"controls", &M::controlsMenu, &MenuState::controlsMenu_Selected, 3},
        {"challenges", &M::challengeMenu, &MenuState::challengeMenu_Selected, 2},
        {"player select", &M::playerSelectMenu, &MenuState::playerSelectMenu_Selected, 2},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOnly(c.menu);
        // Clears what the previous row raised. The selection starts on 0, which is no entry of
        // these menus, so the expected number must have been written by the Back signal.
        menus->back = false;
        game().transition.startTransition = false;
        game().menu.*c.selection = 0;
        game().controls.control_Back = true;
        Frames();
        EXPECT_EQ(game().menu.*c.selection, c.backEntry);
        EXPECT_TRUE(menus->back);
        EXPECT_TRUE(game().transition.startTransition);
        EXPECT_FALSE(game().controls.control_Back);
    }
}

// Back on the thanks menu does not return anywhere: it selects entry 2 and carries out the quit,
// including the exit transition.
TEST_F(MenuNavigationTest, ThanksBackQuitsFromThanks) {
    Launch(PlatformFlavour::DesktopEpic);
    OpenOnly(&M::thanksMenu);
    game().menu.thanksMenu_Selected = 1;
    game().controls.control_Back = true;
    Frames();
    EXPECT_EQ(game().menu.thanksMenu_Selected, 2.0f);
    EXPECT_TRUE(menus->quitGame);
    EXPECT_TRUE(game().transition.startTransitionExit);
}

TEST_F(MenuNavigationTest, ConfirmFiresTheSelectedEntry) {
    struct Case {
        const char* name;
        Screen menu;
        float MenuState::*selection;
        float entry;
        bool MenusManager::*request;
    };
    // Survival on the main menu goes straight to the round because no further character is
    // unlocked in a new save. The play entries of the challenge and player select menus raise the
    // same request.
    const Case cases[] = {
        {"main, challenges", &M::mainMenu, &MenuState::mainMenu_Selected, 2, &M::mainMenuToChallenge},
        {"main, options", &M::mainMenu, &MenuState::mainMenu_Selected, 3, &M::mainMenuToOptions},
        {"main, credits", &M::mainMenu, &MenuState::mainMenu_Selected, 5, &M::mainMenutoCredits},
        {"main, survival", &M::mainMenu, &MenuState::mainMenu_Selected, 1, &M::mainMenuToGameplay},
        {"end of round, leaderboards", &M::gameplayMenu, &MenuState::gameplayMenu_Selected, 2, &M::gameplayToLeaderboards},
        {"challenges, play", &M::challengeMenu, &MenuState::challengeMenu_Selected, 1, &M::mainMenuToGameplay},
        {"player select, play", &M::playerSelectMenu, &MenuState::playerSelectMenu_Selected, 1, &M::mainMenuToGameplay},
        {"credits, back", &M::creditsMenu, &MenuState::creditsMenu_Selected, 1, &M::back},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOnly(c.menu);
        // Several rows expect the same request, so one left over from an earlier row would hide a
        // Confirm that did nothing.
        menus->*c.request = false;
        game().menu.*c.selection = c.entry;
        game().controls.control_Confirm = true;
        Frames();
        EXPECT_TRUE(menus->*c.request);
        EXPECT_FALSE(game().controls.control_Confirm);
    }
}

TEST_F(MenuNavigationTest, SidesAreTakenOnlyWhereTheMenuHasThem) {
    Launch();
    // Back of the challenge menu: consumed, nothing changes.
    OpenOnly(&M::challengeMenu);
    game().menu.challengeMenu_Selected = 2;
    // A side signal is consumed even on an entry that has no use for it; otherwise it would wait
    // and act as soon as the selection moved to an entry that has.
    game().controls.control_Left = true;
    Frames();
    EXPECT_FALSE(game().controls.control_Left);
    EXPECT_EQ(game().menu.challengeMenu_Selected, 2.0f);
    // The end-of-round menu leaves them for someone else.
    OpenOnly(&M::gameplayMenu);
    game().controls.control_Right = true;
    Frames();
    EXPECT_TRUE(game().controls.control_Right);
}

TEST_F(MenuNavigationTest, PauseMenuConfirmResumesOrEndsTheRound) {
    for (float entry : {1.0f, 2.0f}) {
        SCOPED_TRACE(entry);
        // Both passes need a new launch, since ending the round leaves forceEndRound raised, which
        // would spoil the check for entry 2.
        Launch();
        OpenOnly(&M::gameplayMenu);
        // Both flags are needed: the pause is refused until the round runs and the player has
        // started.
        game().round.gameOn = game().round.playerStarted = true;
        game().controls.control_Start = true;
        Frames();
        ASSERT_TRUE(game().menu.gamePaused);
        ASSERT_EQ(engine->time().timeScale, 0.0f);
        game().menu.pauseMenu_Selected = entry;
        // The time scale is 0 at this point, so menu input has to be handled in frames whose
        // scaled time is zero. If it relied on scaled time, a paused game could not be resumed.
        game().controls.control_Confirm = true;
        Frames();
        EXPECT_FALSE(game().menu.gamePaused);
        EXPECT_FALSE(Shown(&M::pauseMenu));
        EXPECT_EQ(engine->time().timeScale, 1.0f);
        // Both entries lift the pause and restore the time scale; entry 1 also ends the round.
        EXPECT_EQ(game().player.forceEndRound, entry == 1.0f);
    }
}

}  // namespace
