#include "controls/controls_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/state_records.h"
#include "engine/input/input_source.h"
#include "engine/render/sprite_renderer.h"
#include "game/round/gameplay_manager.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"
#include "ui/new_unlock.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::InputState;
using engine::KeyCode;

constexpr float kFrame = 1.0f / 60.0f;

int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

// Feeds queued events into the frame's input, after the engine's BeginFrame.
class QueuedInput : public engine::InputSource {
public:
    using Event = std::function<void(InputState&)>;

    engine::InputPollResult Poll(InputState& state) override {
        for (const Event& event : pending) event(state);
        pending.clear();
        return {};
    }

    std::vector<Event> pending;
};

// Stands in for a menu: counts and consumes every signal, as the menus do.
class SignalConsumer : public engine::Component {
public:
    void Update() override {
        using C = ControlsManager;
        const bool any = C::control_Left || C::control_Right || C::control_Up || C::control_Down ||
                         C::control_Confirm || C::control_B_button || C::control_Back || C::control_Start;
        ups += C::control_Up ? 1 : 0;
        if (any) C::ControlReset();
    }

    int ups = 0;
};

// Everything the controls read or write across components, so each test starts from the launch values.
struct SharedState {
    bool usingController = ControlsManager::usingController;
    bool usingTouch = ControlsManager::usingTouch;
    bool startedRoundWithController = ControlsManager::startedRoundWithController;
    float menuMovementDelayTimer = ControlsManager::menuMovementDelayTimer;
    bool mouseVisible = ControlsManager::mouseVisible;
    bool canEnterKCode = ControlsManager::canEnterKCode;
    bool splashBool = MenusManager::splashBool;
    bool gamePaused = MenusManager::gamePaused;
    bool disableTouch = MenusManager::disableTouch;
    bool platformAndroidTV = MenusManager::platform_androidTV;
    bool platformSwitch = MenusManager::platform_switch;
    bool platformSteam = MenusManager::platform_steam;
    bool platformEpic = MenusManager::platform_epic;
    bool pauseOnSteamOverlay = MenusManager::pauseOnSteamOverlay;
    bool gameOn = GameplayManager::gameOn;
    KeyCode fwumpButton = SaveManager::fwumpButton;
    int extraPlayersUnlocked = SaveManager::extraPlayersUnlocked;
    int allUnlocked = SaveManager::allUnlocked;
    int currentPlayer = SaveManager::currentPlayer;
    std::vector<int> players = Players();

    static std::vector<int*> PlayerFields() {
        using S = SaveManager;
        return {&S::player_01, &S::player_02, &S::player_03, &S::player_04, &S::player_05, &S::player_06,
                &S::player_07, &S::player_08, &S::player_09, &S::player_10, &S::player_11, &S::player_12};
    }

    static std::vector<int> Players() {
        std::vector<int> values;
        for (int* field : PlayerFields()) values.push_back(*field);
        return values;
    }

    void Restore() const {
        ControlsManager::ControlReset();
        ControlsManager::usingController = usingController;
        ControlsManager::usingTouch = usingTouch;
        ControlsManager::startedRoundWithController = startedRoundWithController;
        ControlsManager::menuMovementDelayTimer = menuMovementDelayTimer;
        ControlsManager::mouseVisible = mouseVisible;
        ControlsManager::canEnterKCode = canEnterKCode;
        MenusManager::splashBool = splashBool;
        MenusManager::gamePaused = gamePaused;
        MenusManager::disableTouch = disableTouch;
        MenusManager::platform_androidTV = platformAndroidTV;
        MenusManager::platform_switch = platformSwitch;
        MenusManager::platform_steam = platformSteam;
        MenusManager::platform_epic = platformEpic;
        MenusManager::pauseOnSteamOverlay = pauseOnSteamOverlay;
        GameplayManager::gameOn = gameOn;
        SaveManager::fwumpButton = fwumpButton;
        SaveManager::extraPlayersUnlocked = extraPlayersUnlocked;
        SaveManager::allUnlocked = allUnlocked;
        SaveManager::currentPlayer = currentPlayer;
        for (std::size_t i = 0; i < players.size(); ++i) *PlayerFields()[i] = players[i];
        NewUnlock::ResetRequests();
    }
};

const SharedState kLaunchState;

class ControlsManagerTest : public ::testing::Test {
protected:
    ControlsManagerTest() {
        ResetShared();
        engine.SetInputSource(&source);

        bars = &engine.scene().CreateObject("kCodeBars");
        barL = &bars->AddComponent<engine::SpriteRenderer>();
        barR = &bars->AddComponent<engine::SpriteRenderer>();
        controls = &engine.scene().CreateObject("controls").AddComponent<ControlsManager>();
        controls->kCodeBars = bars->Handle();
        controls->kCodeBarL = barL;
        controls->kCodeBarR = barR;
        menu = &engine.scene().CreateObject("menu").AddComponent<SignalConsumer>();
    }

    ~ControlsManagerTest() override { kLaunchState.Restore(); }

    static void ResetShared() {
        kLaunchState.Restore();
        // Past the splash, as in most of the game.
        MenusManager::splashBool = false;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    void Wait(float seconds) { Frames(FramesFor(seconds)); }

    // Applies `event` at the start of the next frame and runs that frame.
    void FrameWith(QueuedInput::Event event) {
        source.pending.push_back(std::move(event));
        Frames(1);
    }
    void Tap(KeyCode key) {
        FrameWith([key](InputState& in) {
            in.OnKeyDown(key);
            in.OnKeyUp(key);
        });
    }
    void TapPad(GamepadButton button) {
        FrameWith([button](InputState& in) {
            in.OnGamepadButton(0, button, true);
            in.OnGamepadButton(0, button, false);
        });
    }
    void Hold(KeyCode key) {
        FrameWith([key](InputState& in) { in.OnKeyDown(key); });
    }
    void Release(KeyCode key) {
        FrameWith([key](InputState& in) { in.OnKeyUp(key); });
    }

    static bool AnySignal() {
        using C = ControlsManager;
        return C::control_Left || C::control_Right || C::control_Up || C::control_Down || C::control_Confirm ||
               C::control_B_button || C::control_Back || C::control_Start;
    }

    float BarProgress() const { return bars->transform.localScale.x; }

    QueuedInput source;
    engine::Engine engine;
    engine::GameObject* bars = nullptr;
    engine::SpriteRenderer* barL = nullptr;
    engine::SpriteRenderer* barR = nullptr;
    ControlsManager* controls = nullptr;
    SignalConsumer* menu = nullptr;
};

// --- signals ---

TEST_F(ControlsManagerTest, HeldDirectionRepeatsEveryMovementDelayAlsoWhilePaused) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        engine.SetTimeScale(paused ? 0.0f : 1.0f);
        MenusManager::gamePaused = paused;
        menu->ups = 0;
        Wait(0.5f);
        Hold(KeyCode::UpArrow);  // the delay has long passed: signals at once
        Wait(1.1f - kFrame);     // then once every 0.2 s
        Release(KeyCode::UpArrow);
        EXPECT_EQ(menu->ups, 6);
    }
}

TEST_F(ControlsManagerTest, EachInputRaisesItsSignal) {
    SaveManager::fwumpButton = KeyCode::F;
    struct Case {
        const char* name;
        QueuedInput::Event press;
        bool* signal;
    };
    const auto key = [](KeyCode code) { return [code](InputState& in) { in.OnKeyDown(code); }; };
    const auto pad = [](GamepadButton button) { return [button](InputState& in) { in.OnGamepadButton(0, button, true); }; };
    const auto axis = [](GamepadAxis which, float value) {
        return [which, value](InputState& in) {
            in.OnGamepadConnected(0, true);  // sticks of unplugged pads read 0
            in.OnGamepadAxis(0, which, value);
        };
    };
    using C = ControlsManager;
    const std::vector<Case> cases{
        {"w", key(KeyCode::W), &C::control_Up},
        {"up arrow", key(KeyCode::UpArrow), &C::control_Up},
        {"stick up", axis(GamepadAxis::LeftY, -1.0f), &C::control_Up},
        {"dpad up", pad(GamepadButton::DpadUp), &C::control_Up},
        {"s", key(KeyCode::S), &C::control_Down},
        {"stick down", axis(GamepadAxis::LeftY, 1.0f), &C::control_Down},
        {"dpad down", pad(GamepadButton::DpadDown), &C::control_Down},
        {"a", key(KeyCode::A), &C::control_Left},
        {"stick left", axis(GamepadAxis::LeftX, -1.0f), &C::control_Left},
        {"dpad left", pad(GamepadButton::DpadLeft), &C::control_Left},
        {"right arrow", key(KeyCode::RightArrow), &C::control_Right},
        {"stick right", axis(GamepadAxis::LeftX, 1.0f), &C::control_Right},
        {"dpad right", pad(GamepadButton::DpadRight), &C::control_Right},
        {"space", key(KeyCode::Space), &C::control_Confirm},
        {"return", key(KeyCode::Return), &C::control_Confirm},
        {"pad A", pad(GamepadButton::A), &C::control_Confirm},
        {"custom key", key(KeyCode::F), &C::control_Confirm},
        {"escape", key(KeyCode::Escape), &C::control_Back},
        {"pad B", pad(GamepadButton::B), &C::control_B_button},
        {"pad Start", pad(GamepadButton::Start), &C::control_Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine fresh;
        QueuedInput input;
        fresh.SetInputSource(&input);
        fresh.scene().CreateObject("controls").AddComponent<ControlsManager>();
        ControlsManager::ControlReset();
        ControlsManager::menuMovementDelayTimer = 1.0f;
        input.pending.push_back(c.press);
        fresh.Frame(kFrame);
        EXPECT_TRUE(*c.signal);
        *c.signal = false;
        EXPECT_FALSE(AnySignal());
    }
}

TEST_F(ControlsManagerTest, LockBlocksEverySignalButTheSplashConfirm) {
    MenusManager::disableTouch = true;
    GameplayManager::gameOn = true;
    menu->SetEnabled(false);
    Wait(0.5f);
    FrameWith([](InputState& in) {
        for (KeyCode key : {KeyCode::UpArrow, KeyCode::A, KeyCode::Space, KeyCode::Escape}) in.OnKeyDown(key);
        for (GamepadButton b : {GamepadButton::A, GamepadButton::B, GamepadButton::Start}) in.OnGamepadButton(0, b, true);
        in.OnMouseButton(0, true);
    });
    Wait(0.5f);
    EXPECT_FALSE(AnySignal());

    MenusManager::splashBool = true;
    const std::vector<QueuedInput::Event> splashConfirms{
        [](InputState& in) { in.OnKeyDown(KeyCode::Return); },
        [](InputState& in) { in.OnGamepadButton(0, GamepadButton::A, true); },
        [](InputState& in) { in.OnMouseButton(0, true); },
        [](InputState& in) { in.OnTouchBegin(1, 10, 10); },
    };
    for (std::size_t i = 0; i < splashConfirms.size(); ++i) {
        SCOPED_TRACE(i);
        FrameWith([](InputState& in) {
            in.OnKeyUp(KeyCode::Return);
            in.OnGamepadButton(0, GamepadButton::A, false);
            in.OnMouseButton(0, false);
            in.OnTouchEnd(1);
        });
        Frames(1);
        ControlsManager::ControlReset();
        FrameWith(splashConfirms[i]);
        EXPECT_TRUE(ControlsManager::control_Confirm);
    }
}

TEST_F(ControlsManagerTest, PointerConfirmsOnlyInAnUnpausedRound) {
    struct Case {
        bool gameOn;
        bool paused;
        bool confirms;
    };
    menu->SetEnabled(false);
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "gameOn " << c.gameOn << " paused " << c.paused);
        GameplayManager::gameOn = c.gameOn;
        MenusManager::gamePaused = c.paused;
        ControlsManager::ControlReset();
        FrameWith([](InputState& in) {
            in.OnMouseButton(0, true);
            in.OnMouseButton(0, false);
        });
        EXPECT_EQ(ControlsManager::control_Confirm, c.confirms);
        ControlsManager::ControlReset();
        FrameWith([](InputState& in) {
            in.OnTouchBegin(1, 10, 10);
            in.OnTouchEnd(1);
        });
        EXPECT_EQ(ControlsManager::control_Confirm, c.confirms);
        Frames(1);
    }
}

// --- input modes ---

TEST_F(ControlsManagerTest, OnlyLeftOrDownStickKeysAndButtonsSwitchToController) {
    SaveManager::fwumpButton = KeyCode::F;
    struct Case {
        const char* name;
        QueuedInput::Event press;
        bool switches;
    };
    const auto key = [](KeyCode code) { return [code](InputState& in) { in.OnKeyDown(code); }; };
    const auto pad = [](GamepadButton button) { return [button](InputState& in) { in.OnGamepadButton(0, button, true); }; };
    const auto axis = [](GamepadAxis which, float value) {
        return [which, value](InputState& in) {
            in.OnGamepadConnected(0, true);  // sticks of unplugged pads read 0
            in.OnGamepadAxis(0, which, value);
        };
    };
    const std::vector<Case> cases{
        {"stick right", axis(GamepadAxis::LeftX, 1.0f), false},
        {"stick up", axis(GamepadAxis::LeftY, -1.0f), false},
        {"w", key(KeyCode::W), false},
        {"stick left", axis(GamepadAxis::LeftX, -1.0f), true},
        {"stick down", axis(GamepadAxis::LeftY, 1.0f), true},
        {"up arrow", key(KeyCode::UpArrow), true},
        {"down arrow", key(KeyCode::DownArrow), true},
        {"pad A", pad(GamepadButton::A), true},
        {"pad B", pad(GamepadButton::B), true},
        {"custom key", key(KeyCode::F), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine fresh;
        QueuedInput input;
        fresh.SetInputSource(&input);
        fresh.scene().CreateObject("controls").AddComponent<ControlsManager>();
        ControlsManager::usingTouch = true;
        ControlsManager::usingController = false;
        input.pending.push_back(c.press);
        fresh.Frame(kFrame);
        EXPECT_EQ(ControlsManager::usingController, c.switches);
        EXPECT_EQ(ControlsManager::usingTouch, !c.switches);
        EXPECT_EQ(fresh.input().CursorVisible(), !c.switches);
    }
}

TEST_F(ControlsManagerTest, CursorHidesAfterSixIdleSecondsAndMotionBringsPointerModeBack) {
    Tap(KeyCode::DownArrow);
    ASSERT_TRUE(ControlsManager::usingController);
    FrameWith([](InputState& in) { in.OnMouseMove(5, 5); });
    EXPECT_TRUE(ControlsManager::usingTouch);
    EXPECT_FALSE(ControlsManager::usingController);
    EXPECT_TRUE(engine.input().CursorVisible());

    Wait(5.9f);
    EXPECT_TRUE(ControlsManager::mouseVisible);
    EXPECT_TRUE(engine.input().CursorVisible());
    Wait(0.2f);
    EXPECT_FALSE(ControlsManager::mouseVisible);
    EXPECT_FALSE(engine.input().CursorVisible());

    FrameWith([](InputState& in) { in.OnMouseMove(9, 5); });
    EXPECT_TRUE(ControlsManager::mouseVisible);
    EXPECT_TRUE(engine.input().CursorVisible());
}

TEST_F(ControlsManagerTest, TelevisionAndSwitchStayInControllerModeWithTheCursorShown) {
    for (bool* platform : {&MenusManager::platform_androidTV, &MenusManager::platform_switch}) {
        ResetShared();
        *platform = true;
        FrameWith([](InputState& in) { in.OnMouseMove(3, 3); });
        EXPECT_TRUE(ControlsManager::usingController);
        EXPECT_FALSE(ControlsManager::usingTouch);
        Tap(KeyCode::DownArrow);
        EXPECT_TRUE(engine.input().CursorVisible());
    }
}

TEST_F(ControlsManagerTest, LosingTheGamepadInARoundAsksForOnePauseOnDesktopServices) {
    struct Case {
        const char* name;
        bool* platform;
        bool pauses;
    };
    bool noService = false;
    for (const Case& c : {Case{"steam", &MenusManager::platform_steam, true},
                          Case{"epic", &MenusManager::platform_epic, true}, Case{"phone", &noService, false}}) {
        SCOPED_TRACE(c.name);
        ResetShared();
        *c.platform = true;
        FrameWith([](InputState& in) { in.OnGamepadConnected(0, true); });
        ControlsManager::SetIsControllerConnected();
        EXPECT_EQ(ControlsManager::startedRoundWithController, c.pauses);
        GameplayManager::gameOn = true;
        FrameWith([](InputState& in) { in.OnGamepadConnected(0, false); });
        EXPECT_EQ(MenusManager::pauseOnSteamOverlay, c.pauses);

        // What the menus do with the request: pause, and show the pause menu from then on.
        MenusManager::pauseOnSteamOverlay = false;
        MenusManager::gamePaused = true;
        Wait(0.5f);
        EXPECT_FALSE(MenusManager::pauseOnSteamOverlay);
    }
}

TEST_F(ControlsManagerTest, ControlStateIsInTheDumpUnderItsOwnFieldNames) {
    ControlsManager::control_Start = true;
    const nlohmann::json record = engine::StateRecords::DumpAll().at("ControlsManager");
    EXPECT_EQ(record.size(), 19u);
    EXPECT_EQ(record.at("abutton"), "A Button");
    EXPECT_EQ(record.at("control_Start"), true);
    EXPECT_EQ(record.at("usingTouch"), true);
}

// --- hidden sequence ---

class HiddenSequenceTest : public ControlsManagerTest {
protected:
    HiddenSequenceTest() {
        ControlsManager::canEnterKCode = true;
        Wait(0.3f);
    }

    // Enters inputs [first, last) of the keyboard form, each `gap` seconds after the one before.
    void EnterKeys(int first, int last, float gap = 0.3f) {
        static constexpr KeyCode kKeys[] = {
            KeyCode::UpArrow,   KeyCode::UpArrow,    KeyCode::DownArrow, KeyCode::DownArrow,
            KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
            KeyCode::B,         KeyCode::A,          KeyCode::Return,
        };
        for (int i = first; i < last; ++i) {
            Wait(gap - kFrame);
            Tap(kKeys[i]);
        }
    }

    void EnterOnGamepad() {
        static constexpr GamepadButton kButtons[] = {
            GamepadButton::DpadUp,   GamepadButton::DpadUp,    GamepadButton::DpadDown, GamepadButton::DpadDown,
            GamepadButton::DpadLeft, GamepadButton::DpadRight, GamepadButton::DpadLeft, GamepadButton::DpadRight,
            GamepadButton::B,        GamepadButton::A,         GamepadButton::Start,
        };
        for (GamepadButton button : kButtons) {
            TapPad(button);
            Wait(0.25f);
        }
    }

    static bool AllPlayersAre(int value) {
        for (int player : SharedState::Players()) {
            if (player != value) return false;
        }
        return SaveManager::allUnlocked == value && SaveManager::extraPlayersUnlocked == value;
    }
};

TEST_F(HiddenSequenceTest, CompletingUnlocksEveryCharacterAndAgainLocksThemAll) {
    SaveManager::player_03 = 1;  // won in play: locked again too
    SaveManager::currentPlayer = 3;
    EnterKeys(0, 3);
    EXPECT_EQ(controls->step, 3);
    EXPECT_FLOAT_EQ(BarProgress(), 0.2f);
    EXPECT_FLOAT_EQ(barL->color.a, 0.2f);
    EXPECT_FLOAT_EQ(barR->color.a, 0.2f);
    EnterKeys(3, 8);
    EXPECT_TRUE(MenusManager::disableTouch) << "the last inputs must not press menu entries";
    EnterKeys(8, 11, 0.2f);
    EXPECT_TRUE(AllPlayersAre(1));
    EXPECT_TRUE(NewUnlock::playerUnlockParticle_kcode) << "the all-unlocked notice is asked for";
    EXPECT_FALSE(NewUnlock::playerUnlockParticle_relock);
    EXPECT_EQ(SaveManager::currentPlayer, 0);
    EXPECT_EQ(controls->step, 0);
    EXPECT_FALSE(MenusManager::disableTouch);
    EXPECT_EQ(BarProgress(), 0.0f);

    SaveManager::currentPlayer = 7;
    NewUnlock::ResetRequests();
    EnterOnGamepad();
    EXPECT_TRUE(AllPlayersAre(0));
    EXPECT_TRUE(NewUnlock::playerUnlockParticle_relock) << "the relock notice is asked for";
    EXPECT_FALSE(NewUnlock::playerUnlockParticle_kcode);
    EXPECT_EQ(SaveManager::currentPlayer, 0);
}

TEST_F(HiddenSequenceTest, APauseTooLongStartsOver) {
    struct Case {
        int entered;
        float pause;
        bool startsOver;
    };
    for (const Case c : {Case{3, 1.4f, false}, Case{3, 1.6f, true}, Case{8, 0.9f, false}, Case{8, 1.1f, true},
                         Case{9, 1.1f, true}}) {
        SCOPED_TRACE(testing::Message() << c.entered << " inputs, then " << c.pause << " s");
        EnterKeys(0, c.entered);
        EnterKeys(c.entered, c.entered + 1, c.pause);
        EnterKeys(c.entered + 1, 11);
        EXPECT_EQ(AllPlayersAre(1), !c.startsOver);
        EXPECT_FALSE(MenusManager::disableTouch);
        ResetShared();
        ControlsManager::canEnterKCode = true;
        Wait(2.0f);
    }
}

TEST_F(HiddenSequenceTest, WrongInputsInBetweenAreIgnored) {
    EnterKeys(0, 2);
    Wait(0.3f);
    Tap(KeyCode::LeftArrow);
    Wait(0.3f);
    Tap(KeyCode::Space);
    EXPECT_EQ(controls->step, 2);
    EnterKeys(2, 11);
    EXPECT_TRUE(AllPlayersAre(1));
}

TEST_F(HiddenSequenceTest, OnlyCountsOnTheMainMenuInControllerMode) {
    ControlsManager::canEnterKCode = false;
    EnterKeys(0, 11);
    EXPECT_TRUE(AllPlayersAre(0));
    EXPECT_EQ(controls->step, 0);
}

TEST_F(HiddenSequenceTest, TouchFormCompletesAfterTwentySecondsHeldThenCoolsDown) {
    FrameWith([](InputState& in) { in.OnTouchBegin(1, 50, 50); });
    Wait(10.0f);
    EXPECT_NEAR(BarProgress(), 0.5f, 0.01f);
    EXPECT_NEAR(barL->color.a, 0.5f, 0.01f);
    Wait(10.1f);
    EXPECT_TRUE(AllPlayersAre(1));
    EXPECT_TRUE(controls->waitAfter);
    EXPECT_EQ(BarProgress(), 0.0f);

    Wait(4.7f);
    EXPECT_EQ(controls->unlockALL, 0.0f) << "held through the cool-down: nothing counts";
    Wait(0.4f);
    EXPECT_FALSE(controls->waitAfter);
    EXPECT_GT(controls->unlockALL, 0.0f);
}

TEST_F(HiddenSequenceTest, TouchFormEmptiesOnEarlyReleaseAndLeavesOtherLocksAlone) {
    FrameWith([](InputState& in) { in.OnMouseButton(0, true); });
    Wait(19.0f);
    FrameWith([](InputState& in) { in.OnMouseButton(0, false); });
    Frames(1);
    EXPECT_EQ(controls->unlockALL, 0.0f);
    EXPECT_EQ(BarProgress(), 0.0f);
    EXPECT_EQ(barR->color.a, 0.0f);
    EXPECT_TRUE(AllPlayersAre(0));

    // A running cover keeps input locked on the main menu.
    MenusManager::disableTouch = true;
    Frames(3);
    EXPECT_TRUE(MenusManager::disableTouch);
}

TEST_F(HiddenSequenceTest, MissingBarsAreSkipped) {
    engine.scene().Destroy(*bars);
    Frames(1);
    FrameWith([](InputState& in) { in.OnMouseButton(0, true); });
    Wait(1.0f);
    EXPECT_GT(controls->unlockALL, 0.9f);
    Tap(KeyCode::UpArrow);
    Wait(0.3f);
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(controls->step, 2);
}

}  // namespace
