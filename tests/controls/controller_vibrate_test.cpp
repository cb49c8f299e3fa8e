/*
 * Checks which vibrations reach the device when a player dies, a gamepad rumble runs out or the
 * option is toggled. Tests launch the game as a given platform flavour with a ControllerVibrate
 * component in the scene, then read back the calls recorded by the headless device.
 */
#include "controls/controller_vibrate.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "game/round/player.h"
#include "ui/menu_scene_fixture.h"
#include "ui/options_menu.h"

namespace {

using Vibration = engine::HeadlessDeviceServices::Vibration;

class ControllerVibrateTest : public MenuSceneFixture {
protected:
    void LaunchWithVibration(PlatformFlavour flavour) {
        Launch(flavour);
        engine->scene().CreateObject("ControllerVibrate").AddComponent<ControllerVibrate>();
    }
    void KillPlayer() { engine->scene().CreateObject("Player").AddComponent<Player>().PlayerDeath(); }
};

TEST_F(ControllerVibrateTest, DeathVibratesThePhoneOrGamepadOneWhenVibrationIsOn) {
    struct Case {
        PlatformFlavour flavour;
        int vibrate;
        std::vector<Vibration> expected;
    };
    const Case cases[] = {
        {PlatformFlavour::Desktop, 1, {{true, 1.0f, 1.0f, 0.25f}}},
        {PlatformFlavour::Console, 1, {{true, 1.0f, 1.0f, 0.25f}}},
        {PlatformFlavour::Android, 1, {{false, 1.0f, 1.0f, ControllerVibrate::kPhoneVibrationSeconds}}},
        {PlatformFlavour::Ios, 0, {}},
        {PlatformFlavour::Desktop, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PlatformFlavourName(c.flavour)));
        SCOPED_TRACE(c.vibrate);
        // Clears the vibrations recorded by the previous case, which would otherwise be compared
        // with this one's expected list.
        device = engine::HeadlessDeviceServices();
        LaunchWithVibration(c.flavour);
        // Set after the launch, which can store a value of its own, and before the death that
        // depends on it.
        game().save.vibrate = c.vibrate;
        KillPlayer();
        EXPECT_EQ(device.Vibrations(), c.expected);
    }
}

// Its first launch stores vibration off, and it offers no entry to switch it on.
TEST_F(ControllerVibrateTest, AnAndroidTelevisionNeverVibrates) {
    LaunchWithVibration(PlatformFlavour::AndroidTv);
    KillPlayer();
    EXPECT_TRUE(device.Vibrations().empty());
    EXPECT_FALSE(Shown(EntryOf{NavigatedMenu::Options, "Button_Vibrate"}));
}

TEST_F(ControllerVibrateTest, AGamepadRumbleStopsAfterItsLength) {
    LaunchWithVibration(PlatformFlavour::Desktop);
    ControllerVibrate::Vibrate(game(), true);
    // After 14 frames there must be no stop and after 16 exactly one, so the 0.25 second rumble
    // ends on frame 15 or 16. The stop is itself recorded, as a vibration of zero strength and
    // length.
    Frames(14);
    EXPECT_EQ(device.Vibrations().size(), 1u);
    EXPECT_EQ(device.Vibrations().front(), (Vibration{true, 0.3f, 0.55f, 0.25f}));
    Frames(2);
    ASSERT_EQ(device.Vibrations().size(), 2u);
    EXPECT_EQ(device.Vibrations().back(), (Vibration{true, 0.0f, 0.0f, 0.0f}));
}

TEST_F(ControllerVibrateTest, SwitchingVibrationOnGivesOneSampleAndOffNone) {
    LaunchWithVibration(PlatformFlavour::Android);
    auto& options = engine->scene().CreateObject("Options").AddComponent<OptionsMenu>();
    // Vibration is expected to be on after an Android launch, so the first toggle switches it off
    // and the second back on.
    options.VibrateToggle();
    EXPECT_EQ(game().save.vibrate, 0);
    EXPECT_TRUE(device.Vibrations().empty());
    options.VibrateToggle();
    EXPECT_EQ(game().save.vibrate, 1);
    EXPECT_EQ(device.Vibrations().size(), 1u);
}

}  // namespace
