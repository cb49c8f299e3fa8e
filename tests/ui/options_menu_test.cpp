#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "menu_scene_fixture.h"
#include "save/save_manager.h"
#include "ui/arrow_highlight.h"
#include "ui/menus_manager.h"
#include "ui/options_menu.h"
#include "ui/transition_manager.h"

namespace {

using S = SaveManager;

class OptionsMenuTest : public MenuSceneFixture {
protected:
    OptionsMenuTest() {
        ArrowHighlight::ResetRequests();
        Launch();
        OpenOnly(&M::optionsMenu);
        engine::Scene& scene = engine->scene();
        options = &scene.CreateObject("Options").AddComponent<OptionsMenu>();
        options->optionsMenu_Sound_Volume = scene.CreateObject("SoundBar").Handle();
        options->optionsMenu_Music_Volume = scene.CreateObject("MusicBar").Handle();
        options->choice_Text = &scene.CreateObject("Choice").AddComponent<engine::TextLabel>("?");
        options->optionsMenu_Vibrate_Text_On = scene.CreateObject("VibrateOn").Handle();
    }
    ~OptionsMenuTest() override { ArrowHighlight::ResetRequests(); }

    float BarScale(const engine::ObjectHandle& bar) const { return bar->transform.localScale.x; }
    const std::string& ChoiceText() const { return options->choice_Text->text; }

    OptionsMenu* options = nullptr;
};

constexpr auto kPressSoundDown = [](OptionsMenu& menu) { menu.SoundDown(); };
constexpr auto kPressSoundUp = [](OptionsMenu& menu) { menu.SoundUp(); };
constexpr auto kPressMusicDown = [](OptionsMenu& menu) { menu.MusicDown(); };
constexpr auto kPressMusicUp = [](OptionsMenu& menu) { menu.MusicUp(); };

struct VolumeCase {
    const char* name;
    float* volume;
    void (*press)(OptionsMenu&);
    float start;
    int presses;
    float expected;
    bool* arrow;
};

TEST_F(OptionsMenuTest, VolumesStepByATenthAndLandExactlyOnTheirEnds) {
    const VolumeCase cases[] = {
        {"ten sound downs from 1", &S::soundVolume, kPressSoundDown, 1.0f, 10, 0.0f, &ArrowHighlight::sound_Left},
        {"sound down at 0", &S::soundVolume, kPressSoundDown, 0.0f, 1, 0.0f, &ArrowHighlight::sound_Left},
        {"ten sound ups from 0", &S::soundVolume, kPressSoundUp, 0.0f, 10, 1.0f, &ArrowHighlight::sound_Right},
        {"music up at 1", &S::musicVolume, kPressMusicUp, 1.0f, 1, 1.0f, &ArrowHighlight::music_Right},
        {"ten music ups from 0", &S::musicVolume, kPressMusicUp, 0.0f, 10, 1.0f, &ArrowHighlight::music_Right},
        {"ten music downs from 1", &S::musicVolume, kPressMusicDown, 1.0f, 10, 0.0f, &ArrowHighlight::music_Left},
        {"one sound down", &S::soundVolume, kPressSoundDown, 0.5f, 1, 0.4f, &ArrowHighlight::sound_Left},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ArrowHighlight::ResetRequests();
        *c.volume = c.start;
        for (int i = 0; i < c.presses; ++i) c.press(*options);
        EXPECT_EQ(*c.volume, c.expected);
        EXPECT_TRUE(*c.arrow) << "the arrow lights even when the value cannot move";
        const engine::ObjectHandle& bar =
            c.volume == &S::soundVolume ? options->optionsMenu_Sound_Volume : options->optionsMenu_Music_Volume;
        EXPECT_EQ(BarScale(bar), c.expected);
        EXPECT_EQ(M::optionsMenu_Selected, c.volume == &S::soundVolume ? 2.0f : 3.0f);
    }
}

TEST_F(OptionsMenuTest, ChoiceCyclesZeroOneNbBothWays) {
    S::choice = 0;
    for (const char* expected : {"1", "NB", "0", "1"}) {
        options->ChoiceRight();
        EXPECT_EQ(ChoiceText(), expected);
    }
    EXPECT_EQ(S::choice, 1);
    for (const char* expected : {"0", "NB", "1", "0"}) {
        options->ChoiceLeft();
        EXPECT_EQ(ChoiceText(), expected);
    }
    EXPECT_EQ(S::choice, 0);
    EXPECT_TRUE(ArrowHighlight::choice_Left && ArrowHighlight::choice_Right);
    EXPECT_EQ(M::optionsMenu_Selected, 4.0f);
}

TEST_F(OptionsMenuTest, LanguageWrapsAtBothEnds) {
    S::language = 10;
    options->LangRight();
    EXPECT_EQ(S::language, 0);
    options->LangLeft();
    EXPECT_EQ(S::language, 10);
    options->LangLeft();
    EXPECT_EQ(S::language, 9);
    EXPECT_TRUE(ArrowHighlight::language_Left && ArrowHighlight::language_Right);
    EXPECT_EQ(M::optionsMenu_Selected, 1.0f);
}

TEST_F(OptionsMenuTest, VibrateTogglesTheSettingAndItsOnLabel) {
    S::vibrate = 1;
    options->VibrateToggle();
    EXPECT_EQ(S::vibrate, 0);
    EXPECT_FALSE(options->optionsMenu_Vibrate_Text_On->ActiveSelf());
    options->VibrateToggle();
    EXPECT_EQ(S::vibrate, 1);
    EXPECT_TRUE(options->optionsMenu_Vibrate_Text_On->ActiveSelf());
    S::vibrate = 7;
    options->VibrateToggle();
    EXPECT_EQ(S::vibrate, 1);
    EXPECT_EQ(M::optionsMenu_Selected, 5.0f);
}

TEST_F(OptionsMenuTest, VideoAndControlsOpenTheirMenusBehindTheCover) {
    options->VideoMenuOpen();
    EXPECT_EQ(M::optionsMenu_Selected, 6.0f);
    EXPECT_EQ(M::videoMenu_Selected, 4.0f);
    EXPECT_TRUE(TransitionManager::startTransition);
    EXPECT_TRUE(menus->optionsToVideo);

    TransitionManager::startTransition = false;
    options->ControlsMenuOpen();
    EXPECT_EQ(M::optionsMenu_Selected, 7.0f);
    EXPECT_EQ(M::controlsMenu_Selected, 3.0f);
    EXPECT_TRUE(TransitionManager::startTransition);
    EXPECT_TRUE(menus->optionsToControls);
}

TEST_F(OptionsMenuTest, ButtonsActByNameUnlessInputIsLocked) {
    S::soundVolume = 1.0f;
    EXPECT_TRUE(options->Press("Button_Sound_Left"));
    EXPECT_FLOAT_EQ(S::soundVolume, 0.9f);
    M::disableTouch = true;
    EXPECT_TRUE(options->Press("Button_Sound_Left"));
    EXPECT_FLOAT_EQ(S::soundVolume, 0.9f);
    EXPECT_FALSE(options->Press("Button_Back"));
}

TEST_F(OptionsMenuTest, SwitchingInRefreshesEveryDisplayOnceAndLeavesOnlyTheSelectedHighlight) {
    S::soundVolume = 0.3f;
    S::musicVolume = 0.7f;
    S::choice = 2;
    S::vibrate = 0;
    // Left over from the last visit: the highlight step alone keeps a shown selection as it is.
    for (Screen button : {&M::optionsMenu_Button_Language, &M::optionsMenu_Button_Sound, &M::optionsMenu_Button_Video,
                          &M::optionsMenu_Button_Back}) {
        Object(button).Children().front()->SetActive(true);
    }
    Object(&M::optionsMenu_Button_Sound_Arrows).SetActive(true);
    M::optionsMenu_Selected = 8;
    menus->initializeOptions = true;
    Frames(2);

    EXPECT_FALSE(menus->initializeOptions);
    EXPECT_FLOAT_EQ(BarScale(options->optionsMenu_Sound_Volume), 0.3f);
    EXPECT_FLOAT_EQ(BarScale(options->optionsMenu_Music_Volume), 0.7f);
    EXPECT_EQ(ChoiceText(), "NB");
    EXPECT_FALSE(options->optionsMenu_Vibrate_Text_On->ActiveSelf());
    EXPECT_FALSE(Shown(&M::optionsMenu_Button_Sound_Arrows));
    EXPECT_TRUE(HighlightShown(&M::optionsMenu_Button_Back));
    for (Screen button : {&M::optionsMenu_Button_Language, &M::optionsMenu_Button_Sound, &M::optionsMenu_Button_Video}) {
        EXPECT_FALSE(HighlightShown(button));
    }

    // Nothing is refreshed again until the next switch asks for it.
    S::choice = 0;
    Frames(1);
    EXPECT_EQ(ChoiceText(), "NB");
}

}  // namespace
