/*
 * Tests how pointer presses become menu actions, with the same cases run for touch and for mouse.
 * A test queues input events for one frame, the engine polls them, and the InputManager finds the
 * box under the pointer, takes or releases the shared input lock, and reports a button's name
 * through a callback that the fixture records. The last test calls the hover lookup on its own,
 * without an engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/menus/menu_page_table.h"
#include "controls/controls_manager.h"
#include "game/game_context.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_source.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "ui/input_manager.h"
#include "ui/menus_manager.h"
#include "ui/new_unlock.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Feeds each frame the events a test queued for it.
struct QueuedInput : engine::InputSource {
    std::function<void(engine::InputState&)> next;
    engine::InputPollResult Poll(engine::InputState& state) override {
        // The function is taken out of `next` as it is called, so its events arrive in one frame
        // and a following frame without a Step of its own would get none.
        if (next) std::exchange(next, {})(state);
        return {};
    }
};

// The test parameter; it decides both the router's mode and the kind of events that Down, Move and
// Up send.
enum class Pointer { Touch, Mouse };

// A small menu: three buttons side by side, a gap between Options and Quit, and a panel that
// is hit by the query but is not a button.
struct PointerRoutingTest : ::testing::TestWithParam<Pointer> {
    // Puts the menu in front of a camera, replaces the real menu handler with a recorder, and runs
    // one frame before the test body starts.
    PointerRoutingTest() {
        game().menuPages = MenuPageTable();
        game().controls.usingTouch = true;
        game().controls.usingController = false;
        engine.SetInputSource(&queued);
        camera = &engine.scene().CreateObject("Camera").AddComponent<engine::Camera>();
        AddBox("Button_Retry", {-3.0f, 0.0f}, "Button");
        AddBox("Button_Options", {-1.0f, 0.0f}, "Button");
        AddBox("Button_Quit", {3.0f, 0.0f}, "Button");
        AddBox("Panel", {0.0f, 3.0f}, "Untagged");
        router = &engine.scene().CreateObject("Input").AddComponent<InputManager>();
        router->useTouch = GetParam() == Pointer::Touch;
        router->menusManager = [this](const std::string& name) { fired.push_back(name); };
        Step();
    }
    // Each box is 2 wide and 1 high around its position: Retry covers x from -4 to -2, Options -2
    // to 0 and Quit 2 to 4. Retry and Options therefore share an edge, and 0 to 2 is empty.
    void AddBox(const std::string& name, glm::vec2 at, const std::string& tag) {
        engine::GameObject& box = engine.scene().CreateObject(name);
        box.tag = tag;
        box.transform.localPosition = {at, 0.0f};
        box.AddComponent<engine::BoxCollider2D>(glm::vec2(2.0f, 1.0f));
    }
    // Events carry screen positions, so world positions go through the camera first.
    glm::vec2 ScreenOf(glm::vec2 world) const { return glm::vec2(camera->WorldToScreenPoint({world, 0.0f})); }
    glm::vec2 ScreenOf(const std::string& name) {
        return ScreenOf(glm::vec2(engine.scene().Find(name)->transform.Position()));
    }

    // Runs one frame with the given events, or with none. The events are handled before this
    // returns, so the callers' lambdas may capture by reference.
    void Step(std::function<void(engine::InputState&)> events = {}) {
        queued.next = std::move(events);
        engine.Frame(kFrame);
    }
    void Down(glm::vec2 at, int finger = 0) {
        Step([&, at, finger](engine::InputState& in) {
            if (router->useTouch) {
                in.OnTouchBegin(finger, at.x, at.y);
            } else {
                // The mouse has to be at the place before its button goes down, because the button
                // event carries no position. The finger number has no meaning here.
                in.OnMouseMove(at.x, at.y);
                in.OnMouseButton(0, true);
            }
        });
    }
    void Move(glm::vec2 at, int finger = 0) {
        Step([&, at, finger](engine::InputState& in) {
            if (router->useTouch) {
                in.OnTouchMove(finger, at.x, at.y);
            } else {
                in.OnMouseMove(at.x, at.y);
            }
        });
    }
    void Up(int finger = 0) {
        Step([&, finger](engine::InputState& in) {
            if (router->useTouch) {
                in.OnTouchEnd(finger);
            } else {
                in.OnMouseButton(0, false);
            }
        });
    }
    // Takes two frames, since a press and its release are sent in separate ones.
    void Tap(const std::string& name) {
        Down(ScreenOf(name));
        Up();
    }

    GameContext& game() { return Game(engine); }

    engine::Engine engine{3};
    QueuedInput queued;
    engine::Camera* camera = nullptr;
    InputManager* router = nullptr;
    std::vector<std::string> fired;
    using Names = std::vector<std::string>;
};

// The press takes the lock and the action waits for the release; the extra frame at the end shows
// that it does not fire again.
TEST_P(PointerRoutingTest, TapLocksInputWhileHeldAndFiresOnceOnRelease) {
    Down(ScreenOf("Button_Retry"));
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(game().menu.disableTouch);
    Step();  // held still
    EXPECT_TRUE(fired.empty());
    Up();
    EXPECT_EQ(fired, Names{"Button_Retry"});
    EXPECT_FALSE(game().menu.disableTouch);
    Step();
    EXPECT_EQ(fired, Names{"Button_Retry"});
}

TEST_P(PointerRoutingTest, SlidingOffCancelsAtOnceAndComingBackDoesNotRearm) {
    Down(ScreenOf("Button_Options"));
    // (-1, -3) lies straight below Options, clear of every box.
    Move(ScreenOf(glm::vec2(-1.0f, -3.0f)));
    EXPECT_FALSE(game().menu.disableTouch) << "unlocked as soon as it slides off";
    Move(ScreenOf("Button_Options"));
    Up();
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(game().menu.disableTouch);
}

// The button that was pressed is remembered, not the one under the pointer at the end: a press on
// Retry released over Options fires Retry.
TEST_P(PointerRoutingTest, SlidingStraightOntoANeighbourFiresTheFirstButton) {
    Down(ScreenOf("Button_Retry"));
    Move(ScreenOf("Button_Options"));  // the two boxes touch: no empty space crossed
    Up();
    EXPECT_EQ(fired, Names{"Button_Retry"});
}

// Pressing the panel takes the lock although it has nothing to fire, so the release must still
// give it back. The tap on Quit shows that no trace of the press remains.
TEST_P(PointerRoutingTest, APressOnSomethingThatIsNotAButtonUnlocksOnRelease) {
    Down(ScreenOf("Panel"));
    EXPECT_TRUE(game().menu.disableTouch);
    Up();
    EXPECT_FALSE(game().menu.disableTouch);
    EXPECT_TRUE(fired.empty());
    Tap("Button_Quit");
    EXPECT_EQ(fired, Names{"Button_Quit"});
}

TEST_P(PointerRoutingTest, EmptySpaceDoesNothing) {
    Down(ScreenOf(glm::vec2(1.0f, -3.0f)));
    EXPECT_FALSE(game().menu.disableTouch);
    Up();
    EXPECT_TRUE(fired.empty());
}

// The lock is one shared flag. A release may clear it only if the router's own press set it, or
// the tap here would unlock input in the middle of the transition.
TEST_P(PointerRoutingTest, NoPressWhileAnotherPartHoldsTheLockAndTheReleaseLeavesItSet) {
    game().menu.disableTouch = true;  // the transition cover runs
    Tap("Button_Retry");
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(game().menu.disableTouch);
    EXPECT_EQ(router->hit->gameObject().name, "Button_Retry") << "the button is still found";
}

TEST_P(PointerRoutingTest, TheUnlockNoticeSwallowsTapsUntilItIsTakenDown) {
    engine.scene().CreateObject("Notice").AddComponent<NewUnlock>();
    game().notice.playerUnlockParticle = true;
    // Lets the notice see its request and take the lock before the first tap.
    Step();
    // A tap takes 1/30 s, so 3.5 s are about 105 taps; more than 90 leaves some slack. The limit
    // of 300, ten seconds, keeps a lock that is never released from hanging the test.
    int taps = 0;  // two frames each
    while (game().menu.disableTouch && taps++ < 300) Tap("Button_Retry");
    EXPECT_TRUE(fired.empty());
    EXPECT_GT(taps, 90) << "locked through the lines, the linger and the fade (3.5 s)";
    Tap("Button_Retry");
    EXPECT_EQ(fired, Names{"Button_Retry"});
}

INSTANTIATE_TEST_SUITE_P(Pointers, PointerRoutingTest, ::testing::Values(Pointer::Touch, Pointer::Mouse),
                         [](const auto& info) { return info.param == Pointer::Touch ? "Touch" : "Mouse"; });

using TouchRoutingTest = PointerRoutingTest;

// The alias gives the fixture a second suite name, so these cases can be instantiated for touch
// alone.
TEST_P(TouchRoutingTest, ASecondFingerCannotPressWhileTheFirstHoldsAButton) {
    Down(ScreenOf("Button_Options"), 0);
    Down(ScreenOf("Button_Quit"), 1);
    // `hit` follows the latest query, while the pressed button stays with finger 0; that is why
    // lifting finger 1 neither fires nor unlocks.
    EXPECT_EQ(router->hit->gameObject().name, "Button_Quit") << "each touch is queried where it is";
    Up(1);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(game().menu.disableTouch) << "only the pressing finger lets go of the lock";
    Up(0);
    EXPECT_EQ(fired, Names{"Button_Options"});
    EXPECT_FALSE(game().menu.disableTouch);
}

// A cancelled touch never sends a normal end, so without its own handling the lock would stay set
// and block the menu.
TEST_P(TouchRoutingTest, ACancelledTouchReleasesTheLock) {
    Down(ScreenOf("Panel"));
    Step([](engine::InputState& in) { in.OnTouchCancel(0); });
    EXPECT_FALSE(game().menu.disableTouch);
}

INSTANTIATE_TEST_SUITE_P(Touch, TouchRoutingTest, ::testing::Values(Pointer::Touch));

using MouseRoutingTest = PointerRoutingTest;

TEST_P(MouseRoutingTest, HoverMovesTheSelectionOnlyAfterTheMouseWasUsed) {
    game().controls.usingTouch = false;  // the arrow keys were used last
    Move(ScreenOf("Button_Quit"));
    // Still the starting value: moving the mouse does not count while another input is in use.
    EXPECT_EQ(game().menu.mainMenu_Selected, 1.0f);

    Down(ScreenOf(glm::vec2(1.0f, -3.0f)));  // a click anywhere makes the mouse the input in use
    Up();
    EXPECT_TRUE(game().controls.usingTouch);
    Move(ScreenOf("Button_Quit"));
    // Quit is entry 4 of the main menu; the locked hover over Options below must leave this value
    // alone.
    EXPECT_EQ(game().menu.mainMenu_Selected, 4.0f);

    game().menu.disableTouch = true;
    Move(ScreenOf("Button_Options"));
    EXPECT_EQ(game().menu.mainMenu_Selected, 4.0f) << "no hover while input is locked";
}

INSTANTIATE_TEST_SUITE_P(Mouse, MouseRoutingTest, ::testing::Values(Pointer::Mouse));

TEST(InputManagerHover, EachButtonSetsItsMenusSelection) {
    struct Row {
        const char* name;
        float MenuState::*selection;
        float entry;
    };
    // Shared by all the rows and not reset between them, so a later row may overwrite an earlier
    // one. The 5 set by Credits is relied on further down.
    MenuState menu;
    const Row rows[] = {
        {"Button_Credits", &MenuState::mainMenu_Selected, 5},
        {"Button_PlayerSelect_Play", &MenuState::playerSelectMenu_Selected, 1},
        {"Button_Endround", &MenuState::pauseMenu_Selected, 1},
        {"Button_PrivacyPolicy", &MenuState::optionsMenu_Selected, 9},
        {"Button_Vsync", &MenuState::videoMenu_Selected, 3},
        {"Button_Default", &MenuState::controlsMenu_Selected, 2},
        {"Button_Sharescore", &MenuState::gameplayMenu_Selected, 1},
        {"Button_ThanksForPlaying", &MenuState::thanksMenu_Selected, 1},
        {"Button_LeaderToggle", &MenuState::leaderboardsMenu_Selected, 0},
        {"Button_Music_Left", &MenuState::optionsMenu_Selected, 3},
        {"Button_Resolution_Right", &MenuState::videoMenu_Selected, 1},
    };
    for (const Row& row : rows) {
        ApplyHover(MenuPageTable(), menu, row.name);
        EXPECT_EQ(menu.*row.selection, row.entry) << row.name;
    }

    // Several menus have a button of this name, so one hover sets the Back entry in each of them
    // at once, whichever menu is open.
    ApplyHover(MenuPageTable(), menu, "Button_Back");
    EXPECT_EQ(menu.playerSelectMenu_Selected, 2.0f);
    EXPECT_EQ(menu.challengeMenu_Selected, 2.0f);
    EXPECT_EQ(menu.optionsMenu_Selected, 8.0f);
    EXPECT_EQ(menu.videoMenu_Selected, 4.0f);
    EXPECT_EQ(menu.controlsMenu_Selected, 3.0f);
    EXPECT_EQ(menu.gameplayMenu_Selected, 4.0f);
    EXPECT_EQ(menu.leaderboardsMenu_Selected, 1.0f);
    EXPECT_EQ(menu.mainMenu_Selected, 5.0f) << "the main menu has no Back";

    // A name that is not in the table must leave the selection as it was.
    ApplyHover(MenuPageTable(), menu, "Button_Unknown");
    EXPECT_EQ(menu.mainMenu_Selected, 5.0f);
}

}  // namespace
