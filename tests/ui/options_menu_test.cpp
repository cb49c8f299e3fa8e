/*
 * Drives an OptionsMenu component through its press methods and checks what each leaves behind:
 * the saved setting, the bar or label showing it, the arrow request and the number of the selected
 * entry. The fixture opens the options screen and adds a component wired to its own bars and
 * labels. Nearly all tests call that component directly and run no frames. The last one raises a
 * flag on the menus manager and lets frames carry out the refresh. Save, arrow and menu state
 * carries over between presses within a test, so leftovers are reset wherever they could satisfy a
 * later check.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "game/game_context.h"
#include "engine/render/text_label.h"
#include "menu_scene_fixture.h"
#include "save/save_manager.h"
#include "ui/arrow_highlight.h"
#include "ui/menus_manager.h"
#include "ui/options_menu.h"
#include "ui/transition_manager.h"

namespace {


class OptionsMenuTest : public MenuSceneFixture {
protected:
    OptionsMenuTest() {
        Launch();
        OpenOnly(&M::optionsMenu);
        engine::Scene& scene = engine->scene();
        // The scene holds the component; options only borrows its address for the length of the
        // test.
        options = &scene.CreateObject("Options").AddComponent<OptionsMenu>();
        options->optionsMenu_Sound_Volume = scene.CreateObject("SoundBar").Handle();
        options->optionsMenu_Music_Volume = scene.CreateObject("MusicBar").Handle();
        // The text starts as "?", which no test expects, so a match with "0", "1" or "NB" means
        // the menu wrote it.
        options->choice_Text = &scene.CreateObject("Choice").AddComponent<engine::TextLabel>("?");
        options->optionsMenu_Vibrate_Text_On = scene.CreateObject("VibrateOn").Handle();
    }

    float BarScale(const engine::ObjectHandle& bar) const { return bar->transform.localScale.x; }
    const std::string& ChoiceText() const { return options->choice_Text->text; }

    OptionsMenu* options = nullptr;
};

// These lambdas must stay without captures, because only then do they convert to the plain
// function pointer in VolumeCase::press.
constexpr auto kPressSoundDown = [](OptionsMenu& menu) { menu.SoundDown(); };
constexpr auto kPressSoundUp = [](OptionsMenu& menu) { menu.SoundUp(); };
constexpr auto kPressMusicDown = [](OptionsMenu& menu) { menu.MusicDown(); };
constexpr auto kPressMusicUp = [](OptionsMenu& menu) { menu.MusicUp(); };

// One row of the volume table. The member pointers choose the saved field and the arrow flag, so a
// single loop serves sound and music; expected is both the saved value and the bar's x scale.
struct VolumeCase {
    const char* name;
    float SavedData::*volume;
    void (*press)(OptionsMenu&);
    float start;
    int presses;
    float expected;
    bool ArrowRequests::*arrow;
};

// EXPECT_EQ gives floats no tolerance. Adding 0.1f ten times in plain float arithmetic ends near
// 1.0000001, so the full runs pass only if the menu lands on the end value itself.
TEST_F(OptionsMenuTest, VolumesStepByATenthAndLandExactlyOnTheirEnds) {
    const VolumeCase cases[] = {
        {"ten sound downs from 1", &SavedData::soundVolume, kPressSoundDown, 1.0f, 10, 0.0f, &ArrowRequests::sound_Left},
        {"sound down at 0", &SavedData::soundVolume, kPressSoundDown, 0.0f, 1, 0.0f, &ArrowRequests::sound_Left},
        {"ten sound ups from 0", &SavedData::soundVolume, kPressSoundUp, 0.0f, 10, 1.0f, &ArrowRequests::sound_Right},
        {"music up at 1", &SavedData::musicVolume, kPressMusicUp, 1.0f, 1, 1.0f, &ArrowRequests::music_Right},
        {"ten music ups from 0", &SavedData::musicVolume, kPressMusicUp, 0.0f, 10, 1.0f, &ArrowRequests::music_Right},
        {"ten music downs from 1", &SavedData::musicVolume, kPressMusicDown, 1.0f, 10, 0.0f, &ArrowRequests::music_Left},
        {"one sound down", &SavedData::soundVolume, kPressSoundDown, 0.5f, 1, 0.4f, &ArrowRequests::sound_Left},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, the arrow lit by the first row would satisfy the second row, which
        // checks the same flag.
        game().arrows = {};
        game().save.*c.volume = c.start;
        for (int i = 0; i < c.presses; ++i) c.press(*options);
        EXPECT_EQ(game().save.*c.volume, c.expected);
        EXPECT_TRUE(game().arrows.*c.arrow) << "the arrow lights even when the value cannot move";
        // Comparing member pointers tells which volume the row is about, and so which bar to read.
        const engine::ObjectHandle& bar =
            c.volume == &SavedData::soundVolume ? options->optionsMenu_Sound_Volume : options->optionsMenu_Music_Volume;
        EXPECT_EQ(BarScale(bar), c.expected);
        EXPECT_EQ(game().menu.optionsMenu_Selected, c.volume == &SavedData::soundVolume ? 2.0f : 3.0f);
    }
}

TEST_F(OptionsMenuTest, ChoiceCyclesZeroOneNbBothWays) {
    game().save.choice = 0;
    // From 0 the stored number goes 1, 2, 0, 1, and 2 is displayed as "NB". The fourth press shows
    // that stepping goes on normally after the wrap.
    for (const char* expected : {"1", "NB", "0", "1"}) {
        options->ChoiceRight();
        EXPECT_EQ(ChoiceText(), expected);
    }
    EXPECT_EQ(game().save.choice, 1);
    // Continues from the 1 left by the first loop: 0, then back round to 2 ("NB"), 1, 0.
    for (const char* expected : {"0", "NB", "1", "0"}) {
        options->ChoiceLeft();
        EXPECT_EQ(ChoiceText(), expected);
    }
    EXPECT_EQ(game().save.choice, 0);
    // Nothing clears the arrows between the loops, so one check covers both directions.
    EXPECT_TRUE(game().arrows.choice_Left && game().arrows.choice_Right);
    EXPECT_EQ(game().menu.optionsMenu_Selected, 4.0f);
}

TEST_F(OptionsMenuTest, LanguageWrapsAtBothEnds) {
    // 10 is the highest language number: right from it gives 0, left from 0 gives 10 again, and
    // one more left is an ordinary step to 9.
    game().save.language = 10;
    options->LangRight();
    EXPECT_EQ(game().save.language, 0);
    options->LangLeft();
    EXPECT_EQ(game().save.language, 10);
    options->LangLeft();
    EXPECT_EQ(game().save.language, 9);
    EXPECT_TRUE(game().arrows.language_Left && game().arrows.language_Right);
    EXPECT_EQ(game().menu.optionsMenu_Selected, 1.0f);
}

TEST_F(OptionsMenuTest, VibrateTogglesTheSettingAndItsOnLabel) {
    game().save.vibrate = 1;
    options->VibrateToggle();
    EXPECT_EQ(game().save.vibrate, 0);
    EXPECT_FALSE(options->optionsMenu_Vibrate_Text_On->ActiveSelf());
    options->VibrateToggle();
    EXPECT_EQ(game().save.vibrate, 1);
    EXPECT_TRUE(options->optionsMenu_Vibrate_Text_On->ActiveSelf());
    // A stored value that is neither 0 nor 1 counts as off here, so toggling 7 gives 1.
    game().save.vibrate = 7;
    options->VibrateToggle();
    EXPECT_EQ(game().save.vibrate, 1);
    EXPECT_EQ(game().menu.optionsMenu_Selected, 5.0f);
}

// Each call records the entry left behind (6 or 7), preselects one in the menu being opened (4 or
// 3) and requests the transition. No frame runs, so these checks cover the request and not the
// finished switch.
TEST_F(OptionsMenuTest, VideoAndControlsOpenTheirMenusBehindTheCover) {
    options->VideoMenuOpen();
    EXPECT_EQ(game().menu.optionsMenu_Selected, 6.0f);
    EXPECT_EQ(game().menu.videoMenu_Selected, 4.0f);
    EXPECT_TRUE(game().transition.startTransition);
    EXPECT_TRUE(menus->optionsToVideo);

    // Cleared by hand, otherwise the flag from the video call would make the controls check pass.
    game().transition.startTransition = false;
    options->ControlsMenuOpen();
    EXPECT_EQ(game().menu.optionsMenu_Selected, 7.0f);
    EXPECT_EQ(game().menu.controlsMenu_Selected, 3.0f);
    EXPECT_TRUE(game().transition.startTransition);
    EXPECT_TRUE(menus->optionsToControls);
}

TEST_F(OptionsMenuTest, ButtonsActByNameUnlessInputIsLocked) {
    game().save.soundVolume = 1.0f;
    EXPECT_TRUE(options->Press("Button_Sound_Left"));
    EXPECT_FLOAT_EQ(game().save.soundVolume, 0.9f);
    game().menu.disableTouch = true;
    // The result says whether the name belongs to this menu, not whether the press took effect: it
    // is still true under the lock while the volume stays at 0.9.
    EXPECT_TRUE(options->Press("Button_Sound_Left"));
    EXPECT_FLOAT_EQ(game().save.soundVolume, 0.9f);
    EXPECT_FALSE(options->Press("Button_Back"));
}

TEST_F(OptionsMenuTest, SwitchingInRefreshesEveryDisplayOnceAndLeavesOnlyTheSelectedHighlight) {
    game().save.soundVolume = 0.3f;
    game().save.musicVolume = 0.7f;
    game().save.choice = 2;
    game().save.vibrate = 0;
    // Left over from the last visit: the highlight step alone keeps a shown selection as it is.
    for (EntryOf button : {EntryOf(NavigatedMenu::Options, "Option_Language"), EntryOf(NavigatedMenu::Options, "Option_Sound"), EntryOf(NavigatedMenu::Options, "Button_Video"),
                          EntryOf(NavigatedMenu::Options, "Button_Back")}) {
        // The first child of an entry is its highlight. front() needs at least one child, so each
        // entry listed must have one.
        Object(button).Children().front()->SetActive(true);
    }
    Object(&M::optionsMenu_Button_Sound_Arrows).SetActive(true);
    // Entry 8 is Button_Back, so its highlight must survive while the other three and the sound
    // arrows go out.
    game().menu.optionsMenu_Selected = 8;
    menus->initializeOptions = true;
    // The refresh happens inside these frames, so the saved values and the flag have to be set
    // before them.
    Frames(2);

    EXPECT_FALSE(menus->initializeOptions);
    EXPECT_FLOAT_EQ(BarScale(options->optionsMenu_Sound_Volume), 0.3f);
    EXPECT_FLOAT_EQ(BarScale(options->optionsMenu_Music_Volume), 0.7f);
    EXPECT_EQ(ChoiceText(), "NB");
    EXPECT_FALSE(options->optionsMenu_Vibrate_Text_On->ActiveSelf());
    EXPECT_FALSE(Shown(&M::optionsMenu_Button_Sound_Arrows));
    EXPECT_TRUE(HighlightShown(EntryOf(NavigatedMenu::Options, "Button_Back")));
    for (EntryOf button : {EntryOf(NavigatedMenu::Options, "Option_Language"), EntryOf(NavigatedMenu::Options, "Option_Sound"), EntryOf(NavigatedMenu::Options, "Button_Video")}) {
        EXPECT_FALSE(HighlightShown(button));
    }

    // Nothing is refreshed again until the next switch asks for it.
    game().save.choice = 0;
    // The save now holds 0 but the label keeps "NB", which shows that the display is not reread
    // each frame.
    Frames(1);
    EXPECT_EQ(ChoiceText(), "NB");
}

}  // namespace
