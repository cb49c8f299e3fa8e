/*
 * Drives a ControlsManager through whole engine frames with scripted input and checks what it
 * leaves in the shared records. Input goes into the queue of source, the next frame applies it,
 * and the manager turns it into signals, an input mode and progress of the hidden sequence.
 * Signals stay set until something resets them, so tests either let SignalConsumer eat them or
 * disable it and call ControlReset themselves. Time passes only by running frames, so waits are
 * turned into counts of 1/60 s frames. HiddenSequenceTest builds on the same fixture and opens the
 * sequence for entry.
 */
#include "controls/controls_manager.h"
#include "game/game_context.h"

#include <gtest/gtest.h>

#include "game/reset_records.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/state_records.h"
#include "engine/input/queued_input.h"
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

// FramesFor assumes the same rate, so the 60 there and the 60 here have to change together.
constexpr float kFrame = 1.0f / 60.0f;

// Adding 0.5 rounds to the nearest frame. A product such as 0.3 * 60 may land just under 18, and
// plain truncation would then lose a frame. Meant for times that are not negative.
int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

// Reads the flags without clearing them, so a test can ask more than once. A new signal in
// ControlState has to be added here and in SignalConsumer, or the checks for silence will miss it.
bool AnySignalIn(const ControlState& c) {
    return c.control_Left || c.control_Right || c.control_Up || c.control_Down || c.control_Confirm ||
           c.control_B_button || c.control_Back || c.control_Start;
}

using engine::test::QueuedInput;

// Stands in for a menu: counts and consumes every signal, as the menus do.
class SignalConsumer : public GameComponent {
public:
    void Update() override {
        ControlState& c = controls();
        const bool any = c.control_Left || c.control_Right || c.control_Up || c.control_Down || c.control_Confirm ||
                         c.control_B_button || c.control_Back || c.control_Start;
        // Counted before the reset below wipes the flag. A signal adds at most one per frame, so
        // ups is the number of frames in which an up signal arrived.
        ups += c.control_Up ? 1 : 0;
        if (any) c.ControlReset();
    }

    int ups = 0;
};

class ControlsManagerTest : public ::testing::Test {
protected:
    // The bar object and its two renderers are wired by hand because no scene file is loaded. The
    // manager gets a handle to the object but plain pointers to the renderers.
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

    // Every record as at launch, past the splash as in most of the game.
    void ResetShared() {
        ResetRecords(game());
        // Set after the reset, which would overwrite it. With the splash flag on, confirm follows
        // other rules, as the lock test below shows.
        game().menu.splashBool = false;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    void Wait(float seconds) { Frames(FramesFor(seconds)); }

    // Applies `event` at the start of the next frame and runs that frame.
    void FrameWith(QueuedInput::Event event) {
        // Events only queue up here. Whatever is already pending is applied in the same frame, in
        // the order it was added.
        source.pending.push_back(std::move(event));
        Frames(1);
    }
    // Down and up fall in one frame, so the press is seen but the key is not held afterwards and
    // cannot repeat.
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
    // The key stays down over later frames until Release, which is what the repeat test needs.
    void Hold(KeyCode key) {
        FrameWith([key](InputState& in) { in.OnKeyDown(key); });
    }
    void Release(KeyCode key) {
        FrameWith([key](InputState& in) { in.OnKeyUp(key); });
    }

    bool AnySignal() { return AnySignalIn(game().controls); }

    // The bar grows by its horizontal scale, from 0 when empty towards 1 when the sequence is
    // complete.
    float BarProgress() const { return bars->transform.localScale.x; }

    // Declared before engine so that it is destroyed after it: the engine reads input through a
    // pointer to this object.
    QueuedInput source;
    GameContext& game() { return Game(engine); }
    engine::Engine engine;
    engine::GameObject* bars = nullptr;
    engine::SpriteRenderer* barL = nullptr;
    engine::SpriteRenderer* barR = nullptr;
    ControlsManager* controls = nullptr;
    SignalConsumer* menu = nullptr;
};

// --- signals ---

TEST_F(ControlsManagerTest, HeldDirectionRepeatsEveryMovementDelayAlsoWhilePaused) {
    // Both rounds share one fixture, so the count is set back to zero and the key is released at
    // the end of each.
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        // At a time scale of 0 no game time passes, so the paused round succeeds only if the
        // repeat delay is measured in unscaled time.
        engine.SetTimeScale(paused ? 0.0f : 1.0f);
        game().menu.gamePaused = paused;
        menu->ups = 0;
        Wait(0.5f);
        Hold(KeyCode::UpArrow);  // the delay has long passed: signals at once
        // Hold has already run one frame, so 65 more make 66 frames, or 1.1 s. Signals come at
        // about 0, 0.2, 0.4, 0.6, 0.8 and 1.0 s, which gives six. The next would be due at 1.2 s,
        // so a repeat that slips by a frame does not change the count.
        Wait(1.1f - kFrame);     // then once every 0.2 s
        Release(KeyCode::UpArrow);
        EXPECT_EQ(menu->ups, 6);
    }
}

TEST_F(ControlsManagerTest, EachInputRaisesItsSignal) {
    struct Case {
        const char* name;
        QueuedInput::Event press;
        // A pointer to member lets one loop check a different flag for each row.
        bool ControlState::*signal;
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
        {"w", key(KeyCode::W), &ControlState::control_Up},
        {"up arrow", key(KeyCode::UpArrow), &ControlState::control_Up},
        {"stick up", axis(GamepadAxis::LeftY, -1.0f), &ControlState::control_Up},
        {"dpad up", pad(GamepadButton::DpadUp), &ControlState::control_Up},
        {"s", key(KeyCode::S), &ControlState::control_Down},
        {"stick down", axis(GamepadAxis::LeftY, 1.0f), &ControlState::control_Down},
        {"dpad down", pad(GamepadButton::DpadDown), &ControlState::control_Down},
        {"a", key(KeyCode::A), &ControlState::control_Left},
        {"stick left", axis(GamepadAxis::LeftX, -1.0f), &ControlState::control_Left},
        {"dpad left", pad(GamepadButton::DpadLeft), &ControlState::control_Left},
        {"right arrow", key(KeyCode::RightArrow), &ControlState::control_Right},
        {"stick right", axis(GamepadAxis::LeftX, 1.0f), &ControlState::control_Right},
        {"dpad right", pad(GamepadButton::DpadRight), &ControlState::control_Right},
        {"space", key(KeyCode::Space), &ControlState::control_Confirm},
        {"return", key(KeyCode::Return), &ControlState::control_Confirm},
        {"pad A", pad(GamepadButton::A), &ControlState::control_Confirm},
        {"custom key", key(KeyCode::F), &ControlState::control_Confirm},
        {"escape", key(KeyCode::Escape), &ControlState::control_Back},
        {"pad B", pad(GamepadButton::B), &ControlState::control_B_button},
        {"pad Start", pad(GamepadButton::Start), &ControlState::control_Start},
    };
    // A new engine for each row keeps a key or stick still held from the previous row out of the
    // result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine fresh;
        QueuedInput input;
        fresh.SetInputSource(&input);
        fresh.scene().CreateObject("controls").AddComponent<ControlsManager>();
        GameContext& state = Game(fresh);
        state.save.fwumpButton = KeyCode::F;
        state.menu.splashBool = false;
        // Puts the timer well past the 0.2 s movement delay, so a direction may signal in the very
        // first frame. Without it the direction rows would depend on the timer's starting value.
        state.controls.menuMovementDelayTimer = 1.0f;
        input.pending.push_back(c.press);
        fresh.Frame(kFrame);
        EXPECT_TRUE(state.controls.*c.signal);
        // Clearing the expected flag and then asking for any other proves that the input raised
        // this signal alone. Pad B, for example, must not raise control_Back as well.
        state.controls.*c.signal = false;
        EXPECT_FALSE(AnySignalIn(state.controls));
    }
}

TEST_F(ControlsManagerTest, ABoundAxisFwumpsOncePerPushAndAltReturnDoesNot) {
    // With the consumer off, a signal survives the frame and can be read by the test.
    menu->SetEnabled(false);
    game().save.fwumpButtonAxis = "JoyAxis6";
    const auto trigger = [](float value) {
        return [value](InputState& in) {
            in.OnGamepadConnected(0, true);
            in.OnGamepadAxis(0, GamepadAxis::RightTrigger, value);
        };
    };
    // The bound name JoyAxis6 is answered by the right trigger of the pad.
    FrameWith(trigger(1.0f));
    EXPECT_TRUE(game().controls.control_Confirm);
    game().controls.ControlReset();
    // A held trigger must not confirm again, so the manager has to remember that the axis was
    // already pushed.
    Frames(3);  // still held
    EXPECT_FALSE(game().controls.control_Confirm);
    // Letting the axis fall back to 0 arms it again. The second push stops at 0.8 to show that
    // full travel is not needed.
    FrameWith(trigger(0.0f));
    FrameWith(trigger(0.8f));
    EXPECT_TRUE(game().controls.control_Confirm);
    game().controls.ControlReset();

    // Alt stays down while Return is tapped, and that combination must not count as a confirm.
    Hold(KeyCode::LeftAlt);
    Tap(KeyCode::Return);
    EXPECT_FALSE(game().controls.control_Confirm);
}

TEST_F(ControlsManagerTest, LockBlocksEverySignalButTheSplashConfirm) {
    game().menu.disableTouch = true;
    // A running round is where a mouse press would normally confirm, so the silence checked below
    // is due to the lock and not to the missing round.
    game().round.gameOn = true;
    menu->SetEnabled(false);
    // Lets the movement delay pass first. Otherwise the directions could stay silent for that
    // reason alone.
    Wait(0.5f);
    FrameWith([](InputState& in) {
        for (KeyCode key : {KeyCode::UpArrow, KeyCode::A, KeyCode::Space, KeyCode::Escape}) in.OnKeyDown(key);
        for (GamepadButton b : {GamepadButton::A, GamepadButton::B, GamepadButton::Start}) in.OnGamepadButton(0, b, true);
        in.OnMouseButton(0, true);
    });
    // The inputs are still held, so this also covers repeats that would come due during the half
    // second.
    Wait(0.5f);
    EXPECT_FALSE(AnySignal());

    // The lock stays on. Only the splash flag changes, and with it a confirm gets through.
    game().menu.splashBool = true;
    const std::vector<QueuedInput::Event> splashConfirms{
        [](InputState& in) { in.OnKeyDown(KeyCode::Return); },
        [](InputState& in) { in.OnGamepadButton(0, GamepadButton::A, true); },
        [](InputState& in) { in.OnMouseButton(0, true); },
        [](InputState& in) { in.OnTouchBegin(1, 10, 10); },
    };
    // Each way of confirming needs a fresh press, so whatever is still down from before is
    // released first. The reset just ahead of the press makes sure that the confirm read
    // afterwards comes from this event and not from an earlier round of the loop.
    for (std::size_t i = 0; i < splashConfirms.size(); ++i) {
        SCOPED_TRACE(i);
        FrameWith([](InputState& in) {
            in.OnKeyUp(KeyCode::Return);
            in.OnGamepadButton(0, GamepadButton::A, false);
            in.OnMouseButton(0, false);
            in.OnTouchEnd(1);
        });
        Frames(1);
        game().controls.ControlReset();
        FrameWith(splashConfirms[i]);
        EXPECT_TRUE(game().controls.control_Confirm);
    }
}

TEST_F(ControlsManagerTest, PointerConfirmsOnlyInAnUnpausedRound) {
    struct Case {
        bool gameOn;
        bool paused;
        bool confirms;
    };
    menu->SetEnabled(false);
    // The rows are no round, a running round and a paused round. Only the middle one may confirm,
    // and mouse and touch have to agree in each.
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "gameOn " << c.gameOn << " paused " << c.paused);
        game().round.gameOn = c.gameOn;
        game().menu.gamePaused = c.paused;
        game().controls.ControlReset();
        // A complete click in a single frame: the press itself has to count, as the button is
        // already up when the frame ends.
        FrameWith([](InputState& in) {
            in.OnMouseButton(0, true);
            in.OnMouseButton(0, false);
        });
        EXPECT_EQ(game().controls.control_Confirm, c.confirms);
        // Clears the mouse result so that the touch check cannot pass on a leftover confirm.
        game().controls.ControlReset();
        FrameWith([](InputState& in) {
            in.OnTouchBegin(1, 10, 10);
            in.OnTouchEnd(1);
        });
        EXPECT_EQ(game().controls.control_Confirm, c.confirms);
        Frames(1);
    }
}

// --- input modes ---

TEST_F(ControlsManagerTest, OnlyLeftOrDownStickKeysAndButtonsSwitchToController) {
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
    // The first three rows raise direction signals yet must leave the mode alone: W does not
    // switch although the up arrow does, and the stick switches only to the left or down.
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
    // The mode outlasts the press that set it, so reusing an engine would let one switching row
    // decide all the rows after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine fresh;
        QueuedInput input;
        fresh.SetInputSource(&input);
        fresh.scene().CreateObject("controls").AddComponent<ControlsManager>();
        GameContext& state = Game(fresh);
        state.save.fwumpButton = KeyCode::F;
        state.menu.splashBool = false;
        input.pending.push_back(c.press);
        fresh.Frame(kFrame);
        EXPECT_EQ(state.controls.usingController, c.switches);
        // The two mode flags are opposites here, and the cursor follows pointer mode. A row that
        // does not switch therefore also confirms the starting state: touch mode with a visible
        // cursor.
        EXPECT_EQ(state.controls.usingTouch, !c.switches);
        EXPECT_EQ(fresh.input().CursorVisible(), !c.switches);
    }
}

TEST_F(ControlsManagerTest, CursorHidesAfterSixIdleSecondsAndMotionBringsPointerModeBack) {
    // Starts from controller mode, so that the mouse movement has something to switch back. The
    // assertion stops the test if that start is not reached.
    Tap(KeyCode::DownArrow);
    ASSERT_TRUE(game().controls.usingController);
    FrameWith([](InputState& in) { in.OnMouseMove(5, 5); });
    EXPECT_TRUE(game().controls.usingTouch);
    EXPECT_FALSE(game().controls.usingController);
    EXPECT_TRUE(engine.input().CursorVisible());

    // The two waits enclose the limit: at 5.9 s the cursor is still there, at 6.1 s it is gone.
    // The margin of 0.1 s on each side is six frames.
    Wait(5.9f);
    EXPECT_TRUE(game().controls.mouseVisible);
    EXPECT_TRUE(engine.input().CursorVisible());
    Wait(0.2f);
    EXPECT_FALSE(game().controls.mouseVisible);
    EXPECT_FALSE(engine.input().CursorVisible());

    // The position differs from the last one, so this is real motion, and it restarts the idle
    // time.
    FrameWith([](InputState& in) { in.OnMouseMove(9, 5); });
    EXPECT_TRUE(game().controls.mouseVisible);
    EXPECT_TRUE(engine.input().CursorVisible());
}

TEST_F(ControlsManagerTest, TelevisionAndSwitchStayInControllerModeWithTheCursorShown) {
    for (bool MenuState::*platform : {&MenuState::platform_androidTV, &MenuState::platform_switch}) {
        // Clears the platform flag of the previous round, so only one platform is set at a time.
        ResetShared();
        game().menu.*platform = true;
        // Elsewhere this movement brings pointer mode back, as the test above shows.
        FrameWith([](InputState& in) { in.OnMouseMove(3, 3); });
        EXPECT_TRUE(game().controls.usingController);
        EXPECT_FALSE(game().controls.usingTouch);
        // On other platforms this key hides the cursor when it switches to controller mode.
        Tap(KeyCode::DownArrow);
        EXPECT_TRUE(engine.input().CursorVisible());
    }
}

TEST_F(ControlsManagerTest, LosingTheGamepadInARoundAsksForOnePauseOnDesktopServices) {
    struct Case {
        const char* name;
        bool MenuState::*platform;
        bool pauses;
    };
    for (const Case& c : {Case{"steam", &MenuState::platform_steam, true},
                          Case{"epic", &MenuState::platform_epic, true}, Case{"phone", &MenuState::platform_android, false}}) {
        SCOPED_TRACE(c.name);
        ResetShared();
        game().menu.*c.platform = true;
        FrameWith([](InputState& in) { in.OnGamepadConnected(0, true); });
        // Called before the round begins, while the pad is connected. It notes that the round
        // starts with a controller, and the phone row shows that it does so only for the desktop
        // services.
        ControlsManager::SetIsControllerConnected(game());
        EXPECT_EQ(game().controls.startedRoundWithController, c.pauses);
        game().round.gameOn = true;
        // The loss is noticed in this one frame. The request is just a flag, which the test then
        // takes back in place of the menus.
        FrameWith([](InputState& in) { in.OnGamepadConnected(0, false); });
        EXPECT_EQ(game().menu.pauseOnSteamOverlay, c.pauses);

        // What the menus do with the request: pause, and show the pause menu from then on.
        game().menu.pauseOnSteamOverlay = false;
        game().menu.gamePaused = true;
        // The pad is still missing for these 30 frames, so a manager that looked at the connection
        // alone would ask again.
        Wait(0.5f);
        EXPECT_FALSE(game().menu.pauseOnSteamOverlay);
    }
}

TEST_F(ControlsManagerTest, ControlStateIsInTheDumpUnderItsOwnFieldNames) {
    // No frame runs in this test, so the consumer cannot clear the flag before the dump is taken.
    game().controls.control_Start = true;
    const nlohmann::json record = engine.stateRecords().DumpAll().at("ControlsManager");
    // Adding or dropping a dumped field changes this count, so such a change has to be made here
    // too.
    EXPECT_EQ(record.size(), 19u);
    EXPECT_EQ(record.at("abutton"), "A Button");
    EXPECT_EQ(record.at("control_Start"), true);
    EXPECT_EQ(record.at("usingTouch"), true);
}

// --- hidden sequence ---

class HiddenSequenceTest : public ControlsManagerTest {
protected:
    HiddenSequenceTest() {
        game().controls.canEnterKCode = true;
        // The first input then comes later than the 0.2 s movement delay after the start.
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
            // Tap runs a frame of its own, so it is taken off the wait. With a gap of 0.3 s that
            // is 17 frames of waiting and one for the tap, 18 in all. The range is half open: (0,
            // 8) enters the eight directions, and last may be at most 11.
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
            // With the frame of the tap this puts the buttons about 0.27 s apart, above the
            // movement delay and well under the time at which the sequence starts over.
            Wait(0.25f);
        }
    }

    // True only if all of them hold the value. A mixed state is false for both 0 and 1, so a false
    // answer for 1 does not mean that everything is locked.
    bool AllPlayersAre(int value) {
        const SavedData& save = game().save;
        for (int character = 1; character <= kChallengeCount; ++character) {
            if (*save.CharacterUnlock(character) != value) return false;
        }
        return save.allUnlocked == value && save.extraPlayersUnlocked == value;
    }
};

TEST_F(HiddenSequenceTest, CompletingUnlocksEveryCharacterAndAgainLocksThemAll) {
    game().save.player_03 = 1;  // won in play: locked again too
    game().save.currentPlayer = 3;
    EnterKeys(0, 3);
    // The inputs are counted one by one, while the bar and the alpha of both its halves share one
    // progress value, which is 0.2 after three inputs.
    EXPECT_EQ(controls->step, 3);
    EXPECT_FLOAT_EQ(BarProgress(), 0.2f);
    EXPECT_FLOAT_EQ(barL->color.a, 0.2f);
    EXPECT_FLOAT_EQ(barR->color.a, 0.2f);
    // The eight directions are in now. From here until the end the manager holds the input lock,
    // because B, A and Return are also menu inputs.
    EnterKeys(3, 8);
    EXPECT_TRUE(game().menu.disableTouch) << "the last inputs must not press menu entries";
    EnterKeys(8, 11, 0.2f);
    EXPECT_TRUE(AllPlayersAre(1));
    EXPECT_TRUE(game().notice.playerUnlockParticle_kcode) << "the all-unlocked notice is asked for";
    EXPECT_FALSE(game().notice.playerUnlockParticle_relock);
    // The selection goes back to 0 on unlocking as well as on locking, which is why 3 and later 7
    // are set beforehand.
    EXPECT_EQ(game().save.currentPlayer, 0);
    EXPECT_EQ(controls->step, 0);
    EXPECT_FALSE(game().menu.disableTouch);
    EXPECT_EQ(BarProgress(), 0.0f);

    game().save.currentPlayer = 7;
    // Drops the flags of the first completion, so that the checks below see only what the second
    // one asks for.
    game().notice = {};
    EnterOnGamepad();
    EXPECT_TRUE(AllPlayersAre(0));
    EXPECT_TRUE(game().notice.playerUnlockParticle_relock) << "the relock notice is asked for";
    EXPECT_FALSE(game().notice.playerUnlockParticle_kcode);
    EXPECT_EQ(game().save.currentPlayer, 0);
}

TEST_F(HiddenSequenceTest, APauseTooLongStartsOver) {
    struct Case {
        int entered;
        float pause;
        bool startsOver;
    };
    // The limits lie between the paired rows: from 1.4 to 1.6 s among the directions, and from 0.9
    // to 1.1 s once all eight are in. The last row shows that the shorter limit also holds after
    // the ninth input.
    for (const Case c : {Case{3, 1.4f, false}, Case{3, 1.6f, true}, Case{8, 0.9f, false}, Case{8, 1.1f, true},
                         Case{9, 1.1f, true}}) {
        SCOPED_TRACE(testing::Message() << c.entered << " inputs, then " << c.pause << " s");
        EnterKeys(0, c.entered);
        EnterKeys(c.entered, c.entered + 1, c.pause);
        // After a restart these remaining inputs cannot complete anything, since the sequence
        // begins with Up and no Up is left. With three entered, for instance, the fourth input and
        // all that follow are ignored.
        EnterKeys(c.entered + 1, 11);
        EXPECT_EQ(AllPlayersAre(1), !c.startsOver);
        EXPECT_FALSE(game().menu.disableTouch);
        ResetShared();
        game().controls.canEnterKCode = true;
        // ResetShared restores the records but not the step kept in the component. Two seconds
        // exceed both limits, so a half-entered sequence has lapsed before the next row.
        Wait(2.0f);
    }
}

TEST_F(HiddenSequenceTest, WrongInputsInBetweenAreIgnored) {
    EnterKeys(0, 2);
    Wait(0.3f);
    Tap(KeyCode::LeftArrow);
    Wait(0.3f);
    Tap(KeyCode::Space);
    // The two wrong taps neither advance the step nor set it back. The next right input comes
    // about 0.93 s after the last one that counted, still inside the longer limit.
    EXPECT_EQ(controls->step, 2);
    EnterKeys(2, 11);
    EXPECT_TRUE(AllPlayersAre(1));
}

TEST_F(HiddenSequenceTest, OnlyCountsOnTheMainMenuInControllerMode) {
    // The arrow keys do switch to controller mode, so this flag is all that keeps the inputs from
    // counting.
    game().controls.canEnterKCode = false;
    EnterKeys(0, 11);
    EXPECT_TRUE(AllPlayersAre(0));
    EXPECT_EQ(controls->step, 0);
}

TEST_F(HiddenSequenceTest, TouchFormCompletesAfterTwentySecondsHeldThenCoolsDown) {
    FrameWith([](InputState& in) { in.OnTouchBegin(1, 50, 50); });
    Wait(10.0f);
    // The bar fills evenly over 20 s, so 10 s give one half. The tolerance of 0.01 stands for 0.2
    // s, or twelve frames.
    EXPECT_NEAR(BarProgress(), 0.5f, 0.01f);
    EXPECT_NEAR(barL->color.a, 0.5f, 0.01f);
    Wait(10.1f);
    EXPECT_TRUE(AllPlayersAre(1));
    EXPECT_TRUE(controls->waitAfter);
    EXPECT_EQ(BarProgress(), 0.0f);

    // Completion came about 0.1 s before the last wait ended, so this makes roughly 4.8 s of
    // cool-down, and the next wait brings it to 5.2 s. The finger is never lifted, so counting
    // resumes without a new press.
    Wait(4.7f);
    EXPECT_EQ(controls->unlockALL, 0.0f) << "held through the cool-down: nothing counts";
    Wait(0.4f);
    EXPECT_FALSE(controls->waitAfter);
    EXPECT_GT(controls->unlockALL, 0.0f);
}

TEST_F(HiddenSequenceTest, TouchFormEmptiesOnEarlyReleaseAndLeavesOtherLocksAlone) {
    FrameWith([](InputState& in) { in.OnMouseButton(0, true); });
    // One second short of completion, so the release has to throw away almost the whole bar.
    Wait(19.0f);
    FrameWith([](InputState& in) { in.OnMouseButton(0, false); });
    Frames(1);
    EXPECT_EQ(controls->unlockALL, 0.0f);
    EXPECT_EQ(BarProgress(), 0.0f);
    EXPECT_EQ(barR->color.a, 0.0f);
    EXPECT_TRUE(AllPlayersAre(0));

    // A running cover keeps input locked on the main menu.
    game().menu.disableTouch = true;
    // A few idle frames would expose a manager that clears the lock whenever no sequence is
    // running, instead of only the lock it set.
    Frames(3);
    EXPECT_TRUE(game().menu.disableTouch);
}

TEST_F(HiddenSequenceTest, MissingBarsAreSkipped) {
    engine.scene().Destroy(*bars);
    // Lets the destruction take effect before any input arrives. From here on the fixture's bars,
    // barL and barR must not be used, and neither must BarProgress.
    Frames(1);
    FrameWith([](InputState& in) { in.OnMouseButton(0, true); });
    Wait(1.0f);
    // The count grows by about one for each second held, whether or not there is a bar to show it.
    EXPECT_GT(controls->unlockALL, 0.9f);
    Tap(KeyCode::UpArrow);
    Wait(0.3f);
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(controls->step, 2);
}

}  // namespace
