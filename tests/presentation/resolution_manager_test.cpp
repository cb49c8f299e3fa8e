/*
 * Tests the video settings from the menu's buttons and the keyboard down to the display. Start
 * launches the game with a fake device, builds a ResolutionManager with its label and marks, and
 * runs frames; tests then press menu methods or queue keys, run more frames and compare the saved
 * values, the label, the marks and the device. The menu and the manager meet in the shared game
 * context, so a change shows after the frames that follow it.
 */
#include "presentation/resolution_manager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/scene.h"
#include "engine/input/queued_input.h"
#include "engine/render/text_label.h"
#include "engine/storage/log_capture.h"
#include "ui/menu_scene_fixture.h"

namespace {

using engine::DisplayResolution;
using engine::KeyCode;

class ResolutionManagerTest : public MenuSceneFixture {
protected:
    ResolutionManagerTest() {
        // 1920x1080 is listed at two rates but makes one entry in the manager's list, so the
        // choices are 0 for 1280x720, 1 for 1920x1080 and 2 for 2560x1440.
        device.SetAvailableResolutions({{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 144}, {2560, 1440, 60}});
        // Begins small and windowed, so a start that picks the largest size in full screen is
        // visible on the device.
        device.SetResolution(1280, 720, false);
    }

    // Without a value, `launchFullscreen` stands for a command line that says nothing about the
    // screen. The run options and input source are set before the manager exists, so its first
    // frames already see them.
    ResolutionManager& Start(PlatformFlavour flavour = PlatformFlavour::Desktop,
                             std::optional<bool> launchFullscreen = std::nullopt) {
        Launch(flavour);
        game().runOptions.fullscreen = launchFullscreen;
        engine->SetInputSource(&keys);
        engine::Scene& scene = engine->scene();
        auto& video = scene.CreateObject("ResolutionManager").AddComponent<ResolutionManager>();
        video.resolutionText = &scene.CreateObject("Label").AddComponent<engine::TextLabel>();
        video.button_Apply = scene.CreateObject("Apply").Handle();
        video.button_Fullscreen = scene.CreateObject("FullscreenOn").Handle();
        video.button_Vsync = scene.CreateObject("VsyncOn").Handle();
        Frames();
        return video;
    }
    std::string Label(const ResolutionManager& video) const { return video.resolutionText->text; }
    bool Shown(const engine::ObjectHandle& mark) const { return mark->ActiveSelf(); }

    engine::test::QueuedInput keys;
    engine::test::LogCapture log;
};

TEST_F(ResolutionManagerTest, TheFirstStartTakesTheLargestSizeOnceWhateverItsRates) {
    ResolutionManager& video = Start();
    EXPECT_EQ(video.resolutions,
              (std::vector<DisplayResolution>{{1280, 720, 60}, {1920, 1080, 60}, {2560, 1440, 60}}));
    EXPECT_EQ(game().save.resolutionCustom, 2);
    EXPECT_EQ(device.CurrentResolution(), (DisplayResolution{2560, 1440, 60}));
    EXPECT_TRUE(device.IsFullscreen());
    EXPECT_TRUE(Shown(video.button_Fullscreen));
    EXPECT_EQ(Label(video), "2560x1440");
    EXPECT_FALSE(Shown(video.button_Apply));
}

// --windowed, --window-size and --fullscreen choose the launch's screen for this run alone.
TEST_F(ResolutionManagerTest, TheCommandLineChoosesTheLaunchScreenWithoutChangingTheSavedOne) {
    for (const bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen ? "--fullscreen" : "--windowed");
        // The device outlives each launch in the loop, so it is set back to the window that both
        // passes expect to start from.
        device.SetResolution(1280, 720, false);
        ResolutionManager& video = Start(PlatformFlavour::Desktop, fullscreen);
        EXPECT_EQ(device.IsFullscreen(), fullscreen);
        EXPECT_EQ(device.CurrentResolution().width, 1280) << "the window keeps the size it opened with";
        EXPECT_EQ(Shown(video.button_Fullscreen), fullscreen);
        EXPECT_EQ(game().save.fullscreen, 1) << "the saved setting stays as it was";
    }
}

TEST_F(ResolutionManagerTest, TheArrowsWrapAndOnlyApplyChangesTheScreen) {
    ResolutionManager& video = Start();
    // The choice stands at 2, the last, so a step right wraps to 0. The two steps left below go
    // from 0 back to 2 and then to 1.
    menus->Video_Resolution_Right();
    Frames();
    EXPECT_EQ(Label(video), "1280x720");
    EXPECT_TRUE(Shown(video.button_Apply));
    // The label already shows the new choice while the device still has the old size.
    EXPECT_EQ(device.CurrentResolution().width, 2560);
    menus->Video_Resolution_Left();
    Frames();
    EXPECT_EQ(Label(video), "2560x1440");
    menus->Video_Resolution_Left();
    Frames();
    EXPECT_EQ(Label(video), "1920x1080");
    EXPECT_TRUE(game().arrows.resolution_Left);

    menus->Video_ResolutionApply();
    Frames();
    EXPECT_EQ(device.CurrentResolution().width, 1920);
    EXPECT_EQ(device.CurrentResolution().height, 1080);
    EXPECT_EQ(game().save.resolutionCustom, 1);
    EXPECT_FALSE(Shown(video.button_Apply));
}

TEST_F(ResolutionManagerTest, FullScreenAndVerticalSyncTakeEffectAtOnce) {
    ResolutionManager& video = Start();
    menus->Video_Fullscreen_Toggle();
    Frames(2);
    EXPECT_EQ(game().save.fullscreen, 0);
    EXPECT_FALSE(device.IsFullscreen());
    EXPECT_FALSE(Shown(video.button_Fullscreen));

    menus->Video_Vsync_Toggle();
    Frames(2);
    EXPECT_EQ(game().save.vSync, 1);
    EXPECT_TRUE(device.VSync());
    // While vertical sync is on, the frame rate is left to the platform; turning it off brings
    // back the limit of 60.
    EXPECT_EQ(device.TargetFrameRate(), engine::DisplayService::kPlatformDefaultFrameRate);
    EXPECT_TRUE(Shown(video.button_Vsync));
    menus->Video_Vsync_Toggle();
    Frames(2);
    EXPECT_FALSE(device.VSync());
    EXPECT_EQ(device.TargetFrameRate(), 60);
}

TEST_F(ResolutionManagerTest, F11AndAltReturnToggleFullScreen) {
    Start();
    // The start left the game in full screen, so this first toggle goes to a window and the second
    // one returns.
    keys.pending.push_back([](engine::InputState& in) { in.OnKeyDown(KeyCode::F11); });
    Frames(2);
    EXPECT_FALSE(device.IsFullscreen());
    // Both keys go down in one queued step, so the same frame sees Return together with Alt.
    keys.pending.push_back([](engine::InputState& in) {
        in.OnKeyDown(KeyCode::LeftAlt);
        in.OnKeyDown(KeyCode::Return);
    });
    Frames(2);
    EXPECT_TRUE(device.IsFullscreen());
    EXPECT_EQ(game().save.fullscreen, 1);
}

TEST_F(ResolutionManagerTest, AStoredChoiceTheDisplayNoLongerOffersFallsBackToTheNearest) {
    ResolutionManager& video = Start();
    // The list has entries 0 to 2, so 7 lies past its end and the nearest valid choice is 2. The
    // refresh flag makes the running manager look at the stored value again.
    game().save.resolutionCustom = 7;
    game().resolution.refreshAll = true;
    Frames();
    EXPECT_EQ(game().save.resolutionCustom, 2);
    EXPECT_EQ(Label(video), "2560x1440");
    EXPECT_TRUE(log.Contains("resolution 7 is not offered by this display (0 to 2); using 2560x1440"));
}

TEST_F(ResolutionManagerTest, NothingRunsOffTheDesktop) {
    // On Android the list stays empty, the stored choice stays at -1 and the device keeps the size
    // from the fixture, even with F11 pressed.
    ResolutionManager& video = Start(PlatformFlavour::Android);
    keys.pending.push_back([](engine::InputState& in) { in.OnKeyDown(KeyCode::F11); });
    Frames(2);
    EXPECT_TRUE(video.resolutions.empty());
    EXPECT_EQ(game().save.resolutionCustom, -1);
    EXPECT_EQ(device.CurrentResolution(), (DisplayResolution{1280, 720, 60}));
    EXPECT_FALSE(device.IsFullscreen());
}

}  // namespace
