/*
 * Tests how raw key, mouse, touch, text, focus and gamepad events become the state a game reads
 * during a frame. BeginFrame, called through NextFrame, marks the border: it ends the one-frame
 * readings such as down, up, motion and typed text, and brings in releases held back from the
 * frame before. Events sent after it show at once in the current frame. Pads and mouse buttons
 * also feed key codes, and named buttons and axes are looked up through a configuration that can
 * be replaced.
 */
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The three readings of one key, compared together so that a test states the whole state and not
// just the part it expects to change.
struct KeyReading {
    bool held;
    bool down;
    bool up;
    bool operator==(const KeyReading&) const = default;
};

KeyReading Read(const InputState& input, KeyCode key) {
    return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

// Lets a failed comparison print the three readings instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const KeyReading& r) {
    return out << "{held " << r.held << ", down " << r.down << ", up " << r.up << "}";
}

class InputStateTest : public ::testing::Test {
protected:
    void NextFrame() { input.BeginFrame(); }

    InputState input;
};

TEST_F(InputStateTest, KeyPressHoldAndReleaseAcrossFrames) {
    NextFrame();
    input.OnKeyDown(KeyCode::Space);
    EXPECT_EQ(Read(input, KeyCode::Space), (KeyReading{true, true, false}));
    // By name, a key answers to both its short lower-case name and its exact code name.
    EXPECT_TRUE(input.GetKeyDown("space"));
    EXPECT_TRUE(input.GetKeyDown("Space"));
    EXPECT_TRUE(input.AnyKeyDown());

    NextFrame();
    input.OnKeyDown(KeyCode::Space);  // auto-repeat is not a new press
    EXPECT_EQ(Read(input, KeyCode::Space), (KeyReading{true, false, false}));
    EXPECT_FALSE(input.AnyKeyDown());

    NextFrame();
    input.OnKeyUp(KeyCode::Space);
    EXPECT_EQ(Read(input, KeyCode::Space), (KeyReading{false, false, true}));
    EXPECT_TRUE(input.GetKeyUp("space"));

    NextFrame();
    EXPECT_EQ(Read(input, KeyCode::Space), (KeyReading{false, false, false}));
}

TEST_F(InputStateTest, AFocusChangeIsSeenInTheFrameItArrivesOnly) {
    NextFrame();
    EXPECT_TRUE(input.HasFocus());
    EXPECT_FALSE(input.FocusChangedThisFrame());
    input.OnFocusChanged(false);
    EXPECT_FALSE(input.HasFocus());
    EXPECT_TRUE(input.FocusChangedThisFrame());

    NextFrame();
    EXPECT_FALSE(input.HasFocus());
    EXPECT_FALSE(input.FocusChangedThisFrame());

    // Away and back between two frames: nothing ran meanwhile.
    input.OnFocusChanged(true);
    // The flag compares focus with what it was when the frame began. It was already lost then, so
    // gaining and losing it again leaves no change.
    input.OnFocusChanged(false);
    EXPECT_FALSE(input.FocusChangedThisFrame());
}

TEST_F(InputStateTest, TapWithinOneFrameIsPressedThenReleasedNextFrame) {
    NextFrame();
    input.OnKeyDown(KeyCode::Return);
    input.OnKeyUp(KeyCode::Return);
    // The release is held back, so a tap shorter than a frame still reads as held and down; up
    // follows in the next frame.
    EXPECT_EQ(Read(input, KeyCode::Return), (KeyReading{true, true, false}));

    NextFrame();
    EXPECT_EQ(Read(input, KeyCode::Return), (KeyReading{false, false, true}));

    NextFrame();
    EXPECT_EQ(Read(input, KeyCode::Return), (KeyReading{false, false, false}));
}

TEST_F(InputStateTest, PressReleasePressWithinOneFrameStaysHeld) {
    NextFrame();
    input.OnKeyDown(KeyCode::W);
    input.OnKeyUp(KeyCode::W);
    // The second press cancels the release that was waiting. The key stays held, and the next
    // frame reports neither an up nor a second down.
    input.OnKeyDown(KeyCode::W);
    NextFrame();
    EXPECT_EQ(Read(input, KeyCode::W), (KeyReading{true, false, false}));
}

TEST_F(InputStateTest, UnknownKeyNamesReadAsNotPressed) {
    // A is really held, so the name with a trailing space would read true if names were trimmed.
    input.OnKeyDown(KeyCode::A);
    EXPECT_FALSE(input.GetKey("no such key"));
    EXPECT_FALSE(input.GetKey("A "));
    EXPECT_FALSE(input.GetKeyDown(""));
}

TEST_F(InputStateTest, MouseButtonsPositionAndMotion) {
    input.SetScreenSize(800, 400);
    NextFrame();
    // This move and the frame after it set the starting point; the motion below is measured from
    // here.
    input.OnMouseMove(100.0f, 100.0f);
    NextFrame();
    input.OnMouseMove(200.0f, 300.0f);
    input.OnMouseMove(210.0f, 300.0f);  // two moves in one frame add up
    input.OnMouseButton(0, true);
    input.OnMouseButton(0, false);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Mouse0));
    // Motion runs from the position at the start of the frame: 210 - 100 = 110 across and 300 -
    // 100 = 200 down.
    EXPECT_EQ(input.MouseDelta(), glm::vec2(110.0f, 200.0f));
    // The viewport counts y from the bottom: 1 - 300 / 400 = 0.25.
    EXPECT_EQ(input.MouseViewportPosition(), glm::vec2(210.0f / 800.0f, 0.25f));
    EXPECT_GT(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_LT(input.GetAxis("Mouse Y"), 0.0f);  // moved down the screen

    NextFrame();
    // The button was pressed and released within one frame, so its up is reported here, as with
    // keys.
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0.0f);
}

TEST_F(InputStateTest, TypedTextLastsOneFrame) {
    NextFrame();
    input.OnText("q");
    input.OnText("é");
    EXPECT_EQ(input.Text(), "qé");
    NextFrame();
    EXPECT_EQ(input.Text(), "");
}

TEST_F(InputStateTest, TouchPhasesAdvanceFrameByFrame) {
    NextFrame();
    input.OnTouchBegin(3, 10.0f, 20.0f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);

    NextFrame();
    // A finger that sends no event turns from Began to Stationary when the next frame starts.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.OnTouchMove(3, 15.0f, 20.0f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(5.0f, 0.0f));
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(15.0f, 20.0f));

    NextFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0.0f));
    input.OnTouchEnd(3);
    // An ended touch stays in the list for the rest of its frame, so that the end can be read, and
    // goes at the next BeginFrame.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    NextFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

// A whole touch inside one frame is spread over two: first Began, already at its latest position,
// then Ended or Canceled. The third frame drops it, which lets the second pass of the loop reuse
// finger 1.
TEST_F(InputStateTest, TouchBeganAndFinishedInOneFrameIsSeenInBothPhases) {
    for (const bool cancel : {false, true}) {
        NextFrame();
        input.OnTouchBegin(1, 5.0f, 5.0f);
        input.OnTouchMove(1, 6.0f, 5.0f);
        cancel ? input.OnTouchCancel(1) : input.OnTouchEnd(1);
        ASSERT_EQ(input.TouchCount(), 1);
        EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(input.GetTouch(0).position, glm::vec2(6.0f, 5.0f));

        NextFrame();
        ASSERT_EQ(input.TouchCount(), 1);
        EXPECT_EQ(input.GetTouch(0).phase, cancel ? TouchPhase::Canceled : TouchPhase::Ended);

        NextFrame();
        EXPECT_EQ(input.TouchCount(), 0);
    }
}

TEST_F(InputStateTest, TwoFingersAreTrackedApartAndStrayEventsIgnored) {
    NextFrame();
    input.OnTouchBegin(0, 1.0f, 1.0f);
    input.OnTouchBegin(1, 2.0f, 2.0f);
    NextFrame();
    input.OnTouchEnd(0);
    input.OnTouchMove(7, 9.0f, 9.0f);
    input.OnTouchEnd(7);
    // Finger 7 never began, so its move and end add nothing. Finger 0 keeps its place until the
    // frame is over, so finger 1 is still at index 1.
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    NextFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    // An index is not a finger id: once finger 0 is gone, finger 1 moves down to index 0.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
}

TEST_F(InputStateTest, TouchesBeyondTheCapAreIgnoredUntilAFingerLifts) {
    NextFrame();
    // The first fingers to arrive take the places, so the tracked ids run from 0 to kMaxTouches -
    // 1.
    for (int id = 0; id < 1000; ++id) input.OnTouchBegin(id, 1.0f, 1.0f);
    ASSERT_EQ(input.TouchCount(), engine::kMaxTouches);
    input.OnTouchEnd(engine::kMaxTouches);  // one that was never tracked
    EXPECT_EQ(input.GetTouch(engine::kMaxTouches - 1).fingerId, engine::kMaxTouches - 1);
    input.OnTouchBegin(0, 5.0f, 5.0f);  // a tracked finger may begin again
    EXPECT_EQ(input.TouchCount(), engine::kMaxTouches);
    // Beginning again replaces the old touch of finger 0 and puts it at the end of the list, with
    // the count unchanged.
    EXPECT_EQ(input.GetTouch(engine::kMaxTouches - 1).position, glm::vec2(5.0f));

    NextFrame();
    input.OnTouchEnd(1);
    // The place of finger 1 becomes free only when the frame after its end begins, so the new
    // finger must come after this call.
    NextFrame();
    input.OnTouchBegin(500, 2.0f, 2.0f);
    ASSERT_EQ(input.TouchCount(), engine::kMaxTouches);
    EXPECT_EQ(input.GetTouch(engine::kMaxTouches - 1).fingerId, 500);
}

TEST_F(InputStateTest, GamepadButtonAppearsAsNamedButtonAndKeyCodes) {
    input.OnGamepadConnected(0, true);
    NextFrame();
    input.OnGamepadButton(0, GamepadButton::A, true);
    EXPECT_TRUE(input.GetButtonDown("A Button"));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::JoystickButton0));
    // Pads are numbered from 0 in events but from 1 in key codes, so pad 0 presses
    // Joystick1Button0 as well as the code shared by all pads.
    EXPECT_TRUE(input.GetKeyDown("Joystick1Button0"));
    EXPECT_TRUE(input.GetGamepadButton(0, GamepadButton::A));
    EXPECT_FALSE(input.GetButtonDown("B Button"));

    NextFrame();
    input.OnGamepadButton(0, GamepadButton::Start, true);
    EXPECT_TRUE(input.GetButton("A Button"));
    EXPECT_TRUE(input.GetButtonDown("Start Button"));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Joystick1Button7));
    EXPECT_FALSE(input.GetButtonDown("No Such Button"));
}

TEST_F(InputStateTest, SecondPadUsesItsOwnCodesAndSharesTheAnyPadCode) {
    input.OnGamepadConnected(0, true);
    input.OnGamepadConnected(1, true);
    NextFrame();
    input.OnGamepadButton(0, GamepadButton::B, true);
    input.OnGamepadButton(1, GamepadButton::B, true);
    EXPECT_TRUE(input.GetKey(KeyCode::Joystick2Button1));
    NextFrame();
    input.OnGamepadButton(0, GamepadButton::B, false);
    // The shared button is up only when no pad holds it, so letting go on the first pad clears
    // just that pad's own code.
    EXPECT_TRUE(input.GetButton("B Button")) << "pad two still holds B";
    EXPECT_FALSE(input.GetKey(KeyCode::Joystick1Button1));
    NextFrame();
    input.OnGamepadButton(1, GamepadButton::B, false);
    EXPECT_TRUE(input.GetButtonUp("B Button"));
}

TEST_F(InputStateTest, ConnectionStateAndDisconnectReleasesEverything) {
    EXPECT_FALSE(input.IsGamepadConnected(0));
    input.OnGamepadConnected(0, true);
    EXPECT_TRUE(input.IsGamepadConnected(0));
    EXPECT_FALSE(input.IsGamepadConnected(1));
    // A pad number past the end reads as not connected.
    EXPECT_FALSE(input.IsGamepadConnected(kMaxGamepads));

    NextFrame();
    input.OnGamepadButton(0, GamepadButton::X, true);
    input.OnGamepadAxis(0, GamepadAxis::LeftX, 1.0f);
    NextFrame();
    // Unplugging acts as a release: the held button reports its up in this frame, and the stick
    // returns to zero.
    input.OnGamepadConnected(0, false);
    EXPECT_FALSE(input.IsGamepadConnected(0));
    EXPECT_TRUE(input.GetButtonUp("X Button"));
    EXPECT_FALSE(input.GetKey(KeyCode::Joystick1Button2));
    EXPECT_EQ(input.GetAxis("Joystick Horizontal"), 0.0f);
}

TEST_F(InputStateTest, NamedAxesFollowTheirSigns) {
    input.OnGamepadConnected(0, true);
    NextFrame();
    input.OnGamepadAxis(0, GamepadAxis::LeftY, -1.0f);  // stick pushed up
    input.OnGamepadAxis(0, GamepadAxis::LeftX, 1.0f);
    input.OnGamepadAxis(0, GamepadAxis::RightX, -0.6f);
    input.OnGamepadButton(0, GamepadButton::DpadUp, true);
    input.OnGamepadButton(0, GamepadButton::DpadLeft, true);

    // The vertical stick axis keeps the sign of the event, so up is -1, while up on the d-pad is
    // +1.
    EXPECT_FLOAT_EQ(input.GetAxis("Joystick Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Joystick Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("VerticalDpad"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("HorizontalDpad"), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("JoyAxis2"), -1.0f);
    // The range beyond the dead zone is stretched back to full: (0.6 - 0.2) / (1 - 0.2) = 0.5,
    // with the sign kept.
    EXPECT_FLOAT_EQ(input.GetAxis("JoyAxis3"), -0.5f);  // past the 0.2 dead zone, rescaled
    EXPECT_FLOAT_EQ(input.GetAxis("JoyAxis8"), 1.0f);
    EXPECT_EQ(input.GetAxis("JoyAxis20"), 0.0f);
    EXPECT_EQ(input.GetAxis("No Such Axis"), 0.0f);
}

TEST_F(InputStateTest, RestingStickNoiseReadsZeroAndStrongestPadWins) {
    input.OnGamepadConnected(0, true);
    input.OnGamepadConnected(1, true);
    input.OnGamepadAxis(0, GamepadAxis::LeftTrigger, 0.05f);
    input.OnGamepadAxis(0, GamepadAxis::LeftX, 0.15f);
    input.OnGamepadAxis(1, GamepadAxis::LeftX, -1.0f);
    input.OnGamepadAxis(2, GamepadAxis::LeftX, 1.0f);  // pad three is not connected
    EXPECT_EQ(input.GetAxis("JoyAxis5"), 0.0f);
    // The 0.15 of the first pad lies inside the dead zone, and the event from the unconnected pad
    // is ignored, so the -1 of the second pad is what remains.
    EXPECT_FLOAT_EQ(input.GetAxis("Joystick Horizontal"), -1.0f);
}

TEST_F(InputStateTest, ConfigurationCanRebindNames) {
    InputConfiguration config = InputConfiguration::Standard();
    config.BindButton("A Button", KeyCode::Z);
    // The first key of the pair pulls the axis towards -1 and the second towards +1.
    config.BindAxis("Joystick Horizontal", KeyPairSource{KeyCode::LeftArrow, KeyCode::RightArrow});
    input.SetConfiguration(config);
    NextFrame();
    input.OnKeyDown(KeyCode::Z);
    input.OnKeyDown(KeyCode::RightArrow);
    EXPECT_TRUE(input.GetButtonDown("A Button"));
    EXPECT_FLOAT_EQ(input.GetAxis("Joystick Horizontal"), 1.0f);
}

TEST_F(InputStateTest, CursorVisibilityRequest) {
    EXPECT_TRUE(input.CursorVisible());
    input.SetCursorVisible(false);
    // The request is a lasting setting, so a new frame must not reset it.
    NextFrame();
    EXPECT_FALSE(input.CursorVisible());
}

}  // namespace
}  // namespace engine
