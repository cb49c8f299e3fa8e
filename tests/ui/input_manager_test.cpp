#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/controls_manager.h"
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
        if (next) std::exchange(next, {})(state);
        return {};
    }
};

enum class Pointer { Touch, Mouse };

// A small menu: three buttons side by side, a gap between Options and Quit, and a panel that
// is hit by the query but is not a button.
struct PointerRoutingTest : ::testing::TestWithParam<Pointer> {
    PointerRoutingTest() {
        MenusManager::ResetRecord();
        NewUnlock::ResetRequests();
        ControlsManager::usingTouch = true;
        ControlsManager::usingController = false;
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
    ~PointerRoutingTest() override {
        MenusManager::ResetRecord();
        NewUnlock::ResetRequests();
        ControlsManager::usingTouch = true;
    }

    void AddBox(const std::string& name, glm::vec2 at, const std::string& tag) {
        engine::GameObject& box = engine.scene().CreateObject(name);
        box.tag = tag;
        box.transform.localPosition = {at, 0.0f};
        box.AddComponent<engine::BoxCollider2D>(glm::vec2(2.0f, 1.0f));
    }
    glm::vec2 ScreenOf(glm::vec2 world) const { return glm::vec2(camera->WorldToScreenPoint({world, 0.0f})); }
    glm::vec2 ScreenOf(const std::string& name) {
        return ScreenOf(glm::vec2(engine.scene().Find(name)->transform.Position()));
    }

    void Step(std::function<void(engine::InputState&)> events = {}) {
        queued.next = std::move(events);
        engine.Frame(kFrame);
    }
    void Down(glm::vec2 at, int finger = 0) {
        Step([&, at, finger](engine::InputState& in) {
            if (router->useTouch) {
                in.OnTouchBegin(finger, at.x, at.y);
            } else {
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
    void Tap(const std::string& name) {
        Down(ScreenOf(name));
        Up();
    }

    engine::Engine engine{3};
    QueuedInput queued;
    engine::Camera* camera = nullptr;
    InputManager* router = nullptr;
    std::vector<std::string> fired;
    using Names = std::vector<std::string>;
};

TEST_P(PointerRoutingTest, TapLocksInputWhileHeldAndFiresOnceOnRelease) {
    Down(ScreenOf("Button_Retry"));
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(MenusManager::disableTouch);
    Step();  // held still
    EXPECT_TRUE(fired.empty());
    Up();
    EXPECT_EQ(fired, Names{"Button_Retry"});
    EXPECT_FALSE(MenusManager::disableTouch);
    Step();
    EXPECT_EQ(fired, Names{"Button_Retry"});
}

TEST_P(PointerRoutingTest, SlidingOffCancelsAtOnceAndComingBackDoesNotRearm) {
    Down(ScreenOf("Button_Options"));
    Move(ScreenOf(glm::vec2(-1.0f, -3.0f)));
    EXPECT_FALSE(MenusManager::disableTouch) << "unlocked as soon as it slides off";
    Move(ScreenOf("Button_Options"));
    Up();
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(MenusManager::disableTouch);
}

TEST_P(PointerRoutingTest, SlidingStraightOntoANeighbourFiresTheFirstButton) {
    Down(ScreenOf("Button_Retry"));
    Move(ScreenOf("Button_Options"));  // the two boxes touch: no empty space crossed
    Up();
    EXPECT_EQ(fired, Names{"Button_Retry"});
}

TEST_P(PointerRoutingTest, APressOnSomethingThatIsNotAButtonUnlocksOnRelease) {
    Down(ScreenOf("Panel"));
    EXPECT_TRUE(MenusManager::disableTouch);
    Up();
    EXPECT_FALSE(MenusManager::disableTouch);
    EXPECT_TRUE(fired.empty());
    Tap("Button_Quit");
    EXPECT_EQ(fired, Names{"Button_Quit"});
}

TEST_P(PointerRoutingTest, EmptySpaceDoesNothing) {
    Down(ScreenOf(glm::vec2(1.0f, -3.0f)));
    EXPECT_FALSE(MenusManager::disableTouch);
    Up();
    EXPECT_TRUE(fired.empty());
}

TEST_P(PointerRoutingTest, NoPressWhileAnotherPartHoldsTheLockAndTheReleaseLeavesItSet) {
    MenusManager::disableTouch = true;  // the transition cover runs
    Tap("Button_Retry");
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(MenusManager::disableTouch);
    EXPECT_EQ(router->hit->gameObject().name, "Button_Retry") << "the button is still found";
}

TEST_P(PointerRoutingTest, TheUnlockNoticeSwallowsTapsUntilItIsTakenDown) {
    engine.scene().CreateObject("Notice").AddComponent<NewUnlock>();
    NewUnlock::playerUnlockParticle = true;
    Step();
    int taps = 0;  // two frames each
    while (MenusManager::disableTouch && taps++ < 300) Tap("Button_Retry");
    EXPECT_TRUE(fired.empty());
    EXPECT_GT(taps, 90) << "locked through the lines, the linger and the fade (3.5 s)";
    Tap("Button_Retry");
    EXPECT_EQ(fired, Names{"Button_Retry"});
}

INSTANTIATE_TEST_SUITE_P(Pointers, PointerRoutingTest, ::testing::Values(Pointer::Touch, Pointer::Mouse),
                         [](const auto& info) { return info.param == Pointer::Touch ? "Touch" : "Mouse"; });

using TouchRoutingTest = PointerRoutingTest;

TEST_P(TouchRoutingTest, ASecondFingerCannotPressWhileTheFirstHoldsAButton) {
    Down(ScreenOf("Button_Options"), 0);
    Down(ScreenOf("Button_Quit"), 1);
    EXPECT_EQ(router->hit->gameObject().name, "Button_Quit") << "each touch is queried where it is";
    Up(1);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(MenusManager::disableTouch) << "only the pressing finger lets go of the lock";
    Up(0);
    EXPECT_EQ(fired, Names{"Button_Options"});
    EXPECT_FALSE(MenusManager::disableTouch);
}

TEST_P(TouchRoutingTest, ACancelledTouchReleasesTheLock) {
    Down(ScreenOf("Panel"));
    Step([](engine::InputState& in) { in.OnTouchCancel(0); });
    EXPECT_FALSE(MenusManager::disableTouch);
}

INSTANTIATE_TEST_SUITE_P(Touch, TouchRoutingTest, ::testing::Values(Pointer::Touch));

using MouseRoutingTest = PointerRoutingTest;

TEST_P(MouseRoutingTest, HoverMovesTheSelectionOnlyAfterTheMouseWasUsed) {
    ControlsManager::usingTouch = false;  // the arrow keys were used last
    Move(ScreenOf("Button_Quit"));
    EXPECT_EQ(MenusManager::mainMenu_Selected, 1.0f);

    Down(ScreenOf(glm::vec2(1.0f, -3.0f)));  // a click anywhere makes the mouse the input in use
    Up();
    EXPECT_TRUE(ControlsManager::usingTouch);
    Move(ScreenOf("Button_Quit"));
    EXPECT_EQ(MenusManager::mainMenu_Selected, 4.0f);

    MenusManager::disableTouch = true;
    Move(ScreenOf("Button_Options"));
    EXPECT_EQ(MenusManager::mainMenu_Selected, 4.0f) << "no hover while input is locked";
}

INSTANTIATE_TEST_SUITE_P(Mouse, MouseRoutingTest, ::testing::Values(Pointer::Mouse));

TEST(InputManagerHover, EachButtonSetsItsMenusSelection) {
    MenusManager::ResetRecord();
    struct Row {
        const char* name;
        const float* selection;
        float entry;
    };
    using M = MenusManager;
    const Row rows[] = {
        {"Button_Credits", &M::mainMenu_Selected, 5},
        {"Button_PlayerSelect_Play", &M::playerSelectMenu_Selected, 1},
        {"Button_Endround", &M::pauseMenu_Selected, 1},
        {"Button_PrivacyPolicy", &M::optionsMenu_Selected, 9},
        {"Button_Vsync", &M::videoMenu_Selected, 3},
        {"Button_Default", &M::controlsMenu_Selected, 2},
        {"Button_Sharescore", &M::gameplayMenu_Selected, 1},
        {"Button_ThanksForPlaying", &M::thanksMenu_Selected, 1},
        {"Button_LeaderToggle", &M::leaderboardsMenu_Selected, 0},
    };
    for (const Row& row : rows) {
        InputManager::ApplyHover(row.name);
        EXPECT_EQ(*row.selection, row.entry) << row.name;
    }

    InputManager::ApplyHover("Button_Back");
    EXPECT_EQ(M::playerSelectMenu_Selected, 2.0f);
    EXPECT_EQ(M::challengeMenu_Selected, 2.0f);
    EXPECT_EQ(M::optionsMenu_Selected, 8.0f);
    EXPECT_EQ(M::videoMenu_Selected, 4.0f);
    EXPECT_EQ(M::controlsMenu_Selected, 3.0f);
    EXPECT_EQ(M::gameplayMenu_Selected, 4.0f);
    EXPECT_EQ(M::leaderboardsMenu_Selected, 1.0f);
    EXPECT_EQ(M::mainMenu_Selected, 5.0f) << "the main menu has no Back";

    InputManager::ApplyHover("Button_Unknown");
    EXPECT_EQ(M::mainMenu_Selected, 5.0f);
    MenusManager::ResetRecord();
}

}  // namespace
