/*
 * Tests how a new input is bound from the controls menu, using the launched menu scene with
 * scripted input. Choosing Custom starts the binding, and a guard of about a second passes in
 * which presses are not taken. The next usable press is then held in tempCustom and written to the
 * save record two frames later. Tests follow that path through the label, the menu selection, the
 * Back entry and finally the stored preferences.
 */
#include "controls/custom_controls_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/input/queued_input.h"
#include "engine/render/text_label.h"
#include "engine/storage/preferences_store.h"
#include "ui/menu_scene_fixture.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::InputState;
using engine::KeyCode;
using Event = engine::test::QueuedInput::Event;

// One more than the 60 frames of a second at 60 frames per second, so the guard has surely run
// out.
constexpr int kGuardFrames = 61;

class CustomControlsManagerTest : public MenuSceneFixture {
protected:
    CustomControlsManagerTest() {
        // Has to come first, since the lines after it reach the input and the scene through
        // engine.
        Launch();
        engine->SetInputSource(&input);
        OpenOnly(&M::controlsMenu);
        engine::Scene& scene = engine->scene();
        binding = &Object(&M::controlsMenu).AddComponent<CustomControlsManager>();
        binding->PressToSetButton01 = &scene.CreateObject("Label").AddComponent<engine::TextLabel>();
        binding->display_DefaultControls = scene.CreateObject("DefaultPicture").Handle();
        binding->display_CustomControls = scene.CreateObject("CustomPicture").Handle();
        binding->button_Custom = scene.CreateObject("CustomOn").Handle();
        binding->button_Default = scene.CreateObject("DefaultOn").Handle();
        binding->button_back = menus->EntryButton(NavigatedMenu::Controls, "Button_Back");
    }

    // Starts a binding from the menu's Custom entry and waits out the guard.
    void StartBinding() {
        // Each binding starts a new guard, so the wait is needed every time and not only for the
        // first.
        menus->Controls_Custom();
        Frames(kGuardFrames);
    }
    // Runs one frame and leaves the input down. A later event has to release it before it can
    // count as a new press.
    void Press(Event event) {
        input.pending.push_back(std::move(event));
        Frames();
    }
    std::string Label() const { return binding->PressToSetButton01->text; }

    engine::test::QueuedInput input;
    CustomControlsManager* binding = nullptr;
};

TEST_F(CustomControlsManagerTest, APressTakenAfterTheGuardIsStoredTwoFramesLater) {
    menus->Controls_Custom();
    Frames();
    EXPECT_TRUE(game().customControls.customizing);
    EXPECT_EQ(game().save.customControls, 1);
    // While the binding waits, the selection rests on 0 and Back is hidden. Both change again once
    // the input is stored.
    EXPECT_EQ(game().menu.controlsMenu_Selected, 0);
    EXPECT_FALSE(Shown(EntryOf{NavigatedMenu::Controls, "Button_Back"}));
    EXPECT_EQ(Label(), CustomControlsManager::kPressInput);

    Press([](InputState& in) { in.OnKeyDown(KeyCode::Return); });  // within the first second: not taken
    Press([](InputState& in) { in.OnKeyUp(KeyCode::Return); });
    Frames(kGuardFrames);
    // The early press is dropped, not kept for later: nothing has been taken even after the guard
    // has ended.
    EXPECT_EQ(binding->tempCustom, CustomControlsManager::kNoInput);

    Press([](InputState& in) { in.OnKeyDown(KeyCode::Return); });
    // One frame after the press the binding is still open. The store follows in the next, so code
    // that needs the new key must not read it right after the press.
    Frames();
    EXPECT_TRUE(game().customControls.customizing);
    Frames();
    EXPECT_FALSE(game().customControls.customizing);
    EXPECT_EQ(game().save.fwumpButton, KeyCode::Return);
    EXPECT_EQ(Label(), "Return");
    EXPECT_EQ(game().menu.controlsMenu_Selected, 3);
    EXPECT_TRUE(Shown(EntryOf{NavigatedMenu::Controls, "Button_Back"}));
}

TEST_F(CustomControlsManagerTest, EachKindOfInputBindsAsItShould) {
    struct Case {
        const char* name;
        Event press;
        KeyCode key;
        const char* axis;
        const char* label;
    };
    // A binding is either a key code or a named axis, and the save record has a field for each.
    // Gamepad buttons are stored as key codes too, so button Y becomes Joystick1Button3.
    const Case cases[] = {
        {"gamepad button", [](InputState& in) { in.OnGamepadButton(0, GamepadButton::Y, true); },
         KeyCode::Joystick1Button3, "", "Joystick1Button3"},
        {"listed key", [](InputState& in) { in.OnKeyDown(KeyCode::RightShift); }, KeyCode::RightShift, "", "RightShift"},
        {"typed letter", [](InputState& in) { in.OnKeyDown(KeyCode::Q); in.OnText("q"); }, KeyCode::Q, "", "Q"},
        {"trigger", [](InputState& in) { in.OnGamepadAxis(0, GamepadAxis::RightTrigger, 1.0f); },
         CustomControlsManager::kNoInput, "JoyAxis6", "JoyAxis6"},
    };
    // An older axis is in place beforehand, so a button binding that left the axis field alone
    // would fail the first row.
    game().save.fwumpButtonAxis = "JoyAxis2";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBinding();
        // Queued ahead of the press and applied in the same frame, so the pad is already connected
        // when its button or trigger moves.
        input.pending.push_back([](InputState& in) { in.OnGamepadConnected(0, true); });
        Press(c.press);
        Frames(2);
        // The trigger row expects kNoInput here, which shows that the letter bound in the row
        // before does not survive an axis binding.
        EXPECT_EQ(game().save.fwumpButton, c.key);
        EXPECT_EQ(game().save.fwumpButtonAxis, c.axis);
        EXPECT_EQ(Label(), c.label);
        // Releases whatever any row pressed. An input still down would not give the next row a
        // fresh press.
        Press([](InputState& in) {
            in.OnGamepadAxis(0, GamepadAxis::RightTrigger, 0.0f);
            in.OnGamepadButton(0, GamepadButton::Y, false);
            in.OnKeyUp(KeyCode::RightShift);
            in.OnKeyUp(KeyCode::Q);
        });
    }
}

// Mouse buttons, the negative side of an axis and text that names no key are never taken.
TEST_F(CustomControlsManagerTest, InputsThatCannotBindLeaveTheBindingWaiting) {
    StartBinding();
    Press([](InputState& in) { in.OnMouseButton(0, true); });
    Press([](InputState& in) { in.OnGamepadConnected(0, true); in.OnGamepadAxis(0, GamepadAxis::LeftX, -1.0f); });
    // The digit key arrives together with the text of its shifted form, and no key goes by that
    // name.
    Press([](InputState& in) { in.OnKeyDown(KeyCode::Alpha1); in.OnText("!"); });
    // As long as a taken press would need to be stored, so the unchanged state is not just a
    // matter of timing.
    Frames(2);
    EXPECT_TRUE(game().customControls.customizing);
    EXPECT_EQ(binding->tempCustom, CustomControlsManager::kNoInput);
    EXPECT_EQ(Label(), CustomControlsManager::kPressInput);
}

TEST_F(CustomControlsManagerTest, TheMenuIgnoresItsSignalsWhileTheBindingWaits) {
    StartBinding();
    // Set directly in the record, without any key, so only the menu's reaction is tested. The flag
    // must still be up afterwards: the menu leaves it alone instead of consuming it.
    game().controls.control_Down = true;
    Frames();
    EXPECT_EQ(game().menu.controlsMenu_Selected, 0);
    EXPECT_TRUE(game().controls.control_Down);
}

TEST_F(CustomControlsManagerTest, DefaultKeepsTheBoundKeyAndBothAreStored) {
    StartBinding();
    Press([](InputState& in) { in.OnKeyDown(KeyCode::Tab); });
    Frames(2);
    menus->Controls_Default();
    Frames();
    // Going back to the default only changes the choice. The bound key stays in the record, ready
    // for the next switch to Custom.
    EXPECT_EQ(game().save.customControls, 0);
    EXPECT_EQ(game().save.fwumpButton, KeyCode::Tab);
    EXPECT_TRUE(binding->display_DefaultControls->ActiveSelf());
    EXPECT_FALSE(binding->display_CustomControls->ActiveSelf());

    game().saveManager.SaveData();
    // A second store opened on the same folder reads what was really written. The fallback of -1
    // differs from the expected 0, so a missing entry cannot pass for a saved one. The stored
    // names are not those of the record's fields.
    engine::PreferencesStore stored(dataFolder);
    EXPECT_EQ(stored.GetInt("customControls", -1), 0);
    EXPECT_EQ(stored.GetString("turnLeftCustom", ""), "Tab");
    EXPECT_EQ(stored.GetString("turnLeftCustomAxis", "?"), "");
}

}  // namespace
