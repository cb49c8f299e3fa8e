/*
 * Launches the game over saved volumes of 0.3 and 0.4 and checks how the start-up options act on
 * sound, music and the frame counter. Three engines take turns on one temporary folder: the
 * constructor's stores the volumes, Launch builds the game under test, and StoredAfterwards reads
 * what the folder then holds. The folder is what carries values between them.
 */
#include "app/game_setup.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/frame_counter.h"
#include "content/test_levels.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/storage/temp_folder.h"
#include "game/game_context.h"
#include "platform/headless/headless_device_services.h"

namespace {

// Different from each other and from zero, so a muted or swapped volume shows up in the
// comparisons.
constexpr float kStoredSound = 0.3f;
constexpr float kStoredMusic = 0.4f;

class GameSetupTest : public testing::Test {
protected:
    GameSetupTest() {
        // An earlier run left these volumes.
        engine::Engine earlier;
        Game(earlier).saveManager.SetDataFolder(folder.Path());
        Game(earlier).saveManager.LoadData();
        Game(earlier).save.soundVolume = kStoredSound;
        Game(earlier).save.musicVolume = kStoredMusic;
        Game(earlier).saveManager.SaveData();
    }

    // A run with `options` up to the menus, past the start-up load of the saved data.
    GameContext& Launch(app::AppOptions options) {
        options.dataDir = folder.Path();
        // Replaces the engine of an earlier Launch, so a reference which that call returned must
        // not be used from here on.
        run = std::make_unique<engine::Engine>(1);
        run->SetDeviceServices(&device);
        app::GameSetup::Build(*run, options, TestLevels(), nullptr);
        for (int frame = 0; frame < 60; ++frame) run->Frame(1.0f / 60.0f);
        return Game(*run);
    }

    // Reads through a new engine, so the values come from the folder and not from the run's
    // memory. They are returned as a copy because that engine ends with the call.
    SavedData StoredAfterwards() {
        engine::Engine later;
        Game(later).saveManager.SetDataFolder(folder.Path());
        Game(later).saveManager.LoadData();
        return Game(later).save;
    }

    engine::test::TempFolder folder;
    engine::HeadlessDeviceServices device;
    // Declared after device and folder so that it is destroyed first, while the services it points
    // to still exist.
    std::unique_ptr<engine::Engine> run;
};

TEST_F(GameSetupTest, WithoutSoundAndMusicTheRunIsSilentAndTheSavedVolumesStay) {
    app::AppOptions options;
    options.noSound = true;
    options.noMusic = true;
    GameContext& game = Launch(options);
    EXPECT_EQ(game.SoundVolume(), 0.0f);
    EXPECT_EQ(game.MusicVolume(), 0.0f);
    EXPECT_EQ(game.save.soundVolume, kStoredSound) << "the options menu still shows the saved volume";
    EXPECT_EQ(game.save.musicVolume, kStoredMusic);
    app::GameSetup::Finish(*run);

    const SavedData stored = StoredAfterwards();
    EXPECT_EQ(stored.soundVolume, kStoredSound);
    EXPECT_EQ(stored.musicVolume, kStoredMusic);
}

TEST_F(GameSetupTest, EachSilenceIsOnItsOwn) {
    app::AppOptions options;
    options.noMusic = true;
    const GameContext& withoutMusic = Launch(options);
    EXPECT_EQ(withoutMusic.SoundVolume(), kStoredSound);
    EXPECT_EQ(withoutMusic.MusicVolume(), 0.0f);

    options = {};
    options.noSound = true;
    const GameContext& withoutSound = Launch(options);
    EXPECT_EQ(withoutSound.SoundVolume(), 0.0f);
    EXPECT_EQ(withoutSound.MusicVolume(), kStoredMusic);
}

TEST_F(GameSetupTest, TheFrameCounterIsThereShownAsAsked) {
    for (const bool showFps : {false, true}) {
        app::AppOptions options;
        options.showFps = showFps;
        GameContext& game = Launch(options);
        // Expected with showFps false as well: the option decides what Shown answers, not whether
        // the object exists.
        engine::GameObject* object = game.engine.scene().Find("Frame Counter");
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->GetComponent<app::FrameCounter>(), nullptr);
        EXPECT_EQ(object->GetComponent<app::FrameCounter>()->Shown(), showFps);
    }
}

}  // namespace
