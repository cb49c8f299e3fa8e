/*
 * Checks how a looping hazard sound follows the round's music and the sound setting. A
 * DirectorScene supplies the beat, and the hum lives in the same engine, so both advance with the
 * same frames.
 */
#include "audio/sound_effect_volume_3d.h"

#include <gtest/gtest.h>

#include "director_scene.h"

namespace {

constexpr float kBeat = DirectorScene::kBeat;

// A hazard's hum beside the director: a looping sound at the scene's volume of 0.5.
class SoundEffectVolume3dTest : public testing::Test {
protected:
    // Nothing here calls Play: a tied hum has to be started by its component, while a test with an
    // untied one starts it itself.
    engine::AudioSource& AddHum(bool tiedToMusic = true) {
        engine::GameObject& object = scene.engine.scene().CreateObject("Hum");
        auto& source = object.AddComponent<engine::AudioSource>();
        source.clip = std::make_shared<const engine::AudioClip>("hum", std::vector<int16_t>(2 * 48000));
        source.loop = true;
        source.volume = 0.5f;
        object.AddComponent<SoundEffectVolume3d>().isNotTiedToMusic = !tiedToMusic;
        return source;
    }

    DirectorScene scene;
};

TEST_F(SoundEffectVolume3dTest, ATiedLoopNeverStartsWithoutRoundMusicAndThenOnlyOnABeat) {
    engine::AudioSource& hum = AddHum();
    scene.music.StartMenuMusic();
    scene.Seconds(3.0f);
    EXPECT_FALSE(hum.IsPlaying()) << "menu music has no beat for it";

    scene.StartSurvival();
    float waited = 0.0f;
    // The limit of 2 s is nearly four beats, so a hum that never starts fails the test instead of
    // hanging it.
    while (!hum.IsPlaying() && waited < 2.0f) {
        scene.Frame();
        waited += DirectorScene::kFrame;
        if (!hum.IsPlaying()) {
            EXPECT_FALSE(scene.game().music.allowAddSound);
        }
    }
    EXPECT_TRUE(hum.IsPlaying());
    EXPECT_NEAR(waited, kBeat, DirectorScene::kFrame) << "it starts on the first beat";

    scene.music.SlowStopMusic();
    scene.Frame();
    engine::AudioSource& late = AddHum();
    scene.Seconds(3.0f);
    EXPECT_FALSE(late.IsPlaying()) << "no beat once the round music has stopped";
}

TEST_F(SoundEffectVolume3dTest, ItsVolumeFollowsTheSoundSettingFromTheScenesVolume) {
    engine::AudioSource& logo = AddHum(false);
    logo.Play();
    scene.game().save.soundVolume = 0.5f;
    scene.Frames(2);
    // The scene's 0.5 times the setting's 0.5.
    EXPECT_FLOAT_EQ(logo.volume, 0.25f);

    engine::AudioSource& hum = AddHum();
    // Muted before the first beat, so the hum's very start is already covered by the setting.
    scene.game().save.soundVolume = 0.0f;
    scene.StartSurvival();
    scene.Seconds(kBeat + 0.05f);
    EXPECT_TRUE(hum.IsPlaying());
    EXPECT_EQ(hum.volume, 0.0f) << "started silent, not at the scene's volume for a frame";
}

}  // namespace
