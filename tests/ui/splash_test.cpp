/*
 * Drives a real engine in fixed 1/60 s frames and checks two scene components against timelines
 * worked out by hand. SplashScene builds the objects a SplashSpecial needs and wires them up
 * before the first frame; the tests then raise flags in the shared GameContext, run to a moment
 * and read back what is shown. VideoStarterTest does the same for playlists of clips, recording
 * which video is active after each frame. Time only moves forward within one engine, so checks on
 * one scene must come in ascending order of time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/controls_manager.h"
#include "game/game_context.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/clip_player.h"
#include "engine/render/sprite_renderer.h"
#include "platform/headless/headless_device_services.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"
#include "ui/splash_timeline.h"
#include "ui/transition_manager.h"
#include "ui/video_starter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;


// The splash with its two screens, the logo's video and the fade sprite, at 60 frames a second.
struct SplashScene {
    SplashScene() {
        engine::GameObject& logo = engine.scene().CreateObject("Logo");
        logoVideo = &engine.scene().CreateObject("LogoSound", &logo).AddComponent<engine::ClipPlayer>();
        logoVideo->playOnAwake = true;
        // Far longer than the 3.5 s the logo stays, so the video cannot run out by itself: when it
        // is found disabled, the swap did it.
        logoVideo->length = 10.0f;
        engine::GameObject& second = engine.scene().CreateObject("Second");
        second.SetActive(false);
        fade = &engine.scene().CreateObject("Fade").AddComponent<engine::SpriteRenderer>();
        splash = &engine.scene().CreateObject("Splash").AddComponent<SplashSpecial>();
        splash->splashFadeTexture = fade;
        splash->splashUlvane = logo.Handle();
        splash->splashUlvaneSound = logoVideo->gameObject().Handle();
        splash->splashSecond = second.Handle();
    }

    // Continues from the engine's present time, so a moment already passed runs no frame. The
    // margin of 1e-6 keeps rounding in the summed frame times from adding one frame too many.
    void RunUntil(double seconds) {
        while (engine.time().time + 1e-6 < seconds) {
            game().menu.scaler = 1.0f;
            engine.Frame(kFrame);
        }
    }
    bool LogoShown() const { return splash->splashUlvane->ActiveSelf(); }
    bool SecondShown() const { return splash->splashSecond->ActiveSelf(); }
    // The hand-over counts only when all three flags agree: the transition is requested, the menu
    // is told where to go and the splash no longer runs.
    bool HandedOver() {
        return game().transition.startTransition && game().menu.splashToMainmenu && !game().menu.splashBool;
    }

    GameContext& game() { return Game(engine); }

    engine::Engine engine;
    // These point into the scene of the engine above and own nothing; they are valid only as long
    // as it lives.
    engine::ClipPlayer* logoVideo = nullptr;
    engine::SpriteRenderer* fade = nullptr;
    SplashSpecial* splash = nullptr;
};

TEST(SplashTest, RunsLogoFadeSecondScreenFadeThenHandsOver) {
    struct Row {
        double at;
        bool logo, second;
        float alpha;
        bool handedOver;
    };
    // Logo 3.5 s, cover in 1/3 s, reveal in 2/3 s, hold 1.5 s, cover in 1/3 s.
    const Row rows[] = {
        {0.10, true, false, 0.0f, false},  {3.45, true, false, 0.0f, false},  {3.60, true, false, 0.3f, false},
        {3.90, false, true, 0.92f, false}, {4.55, false, true, 0.0f, false},  {5.95, false, true, 0.0f, false},
        {6.10, false, true, 0.3f, false},  {6.40, false, true, 1.0f, true},
    };
    // One scene serves all rows, each running on from the last. The phases end at 3.5, 3.83, 4.5,
    // 6.0 and 6.33 s. At 3.60 s the cover is 0.1 s into its 1/3 s, so alpha is 0.3; at 3.90 s the
    // reveal has used 0.07 of its 2/3 s, which leaves about 0.9.
    SplashScene scene;
    for (const Row& row : rows) {
        if (row.handedOver) scene.game().controls.control_Confirm = true;  // left over from the splash
        scene.RunUntil(row.at);
        SCOPED_TRACE(testing::Message() << "at " << row.at << " s");
        EXPECT_EQ(scene.LogoShown(), row.logo);
        EXPECT_EQ(scene.SecondShown(), row.second);
        // One frame of a cover changes alpha by (1/60) / (1/3) = 0.05, so the tolerance allows the
        // fade to be one frame early or late, not two.
        EXPECT_NEAR(scene.fade->color.a, row.alpha, 0.06f);
        EXPECT_EQ(scene.HandedOver(), row.handedOver);
        EXPECT_EQ(scene.logoVideo->Enabled(), row.logo) << "the logo's video stops with the swap";
    }
    EXPECT_FALSE(scene.game().controls.control_Confirm) << "signals are consumed at the hand-over";
}

// A skip starts the next cover at once instead of jumping to the end. Skipped at 2.0 s, the logo
// is covered by 2.33, the second screen is revealed by 3.0 and held until 4.5, and the hand-over
// comes at 4.83 s: not yet at 4.70, done at 4.95.
TEST(SplashTest, ASkipCutsTheCurrentScreenShortButNotInTheFirstSecond) {
    struct Row {
        double skipAt;
        double checkAt;
        bool second;
        bool handedOver;
    };
    const Row rows[] = {
        {0.5, 3.40, false, false},  // dropped: the logo runs its full time
        {0.5, 6.20, true, false},
        {2.0, 2.45, true, false},   // logo cut short, then the full hold
        {2.0, 4.70, true, false},
        {2.0, 4.95, true, true},
        {4.0, 4.40, true, true},    // while the second screen is being revealed
        {5.0, 5.45, true, true},    // during the hold
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "skip at " << row.skipAt << " s, checked at " << row.checkAt << " s");
        // A fresh scene for each row, since the time and the phase reached by one skip would spoil
        // the next.
        SplashScene scene;
        scene.RunUntil(row.skipAt);
        scene.game().splash.skipSplash = true;
        scene.RunUntil(row.checkAt);
        // Cleared even when the skip is ignored. Were it kept until the first second is over, the
        // second screen would already show at 3.40 s in the first row.
        EXPECT_FALSE(scene.game().splash.skipSplash);
        EXPECT_EQ(scene.SecondShown(), row.second);
        EXPECT_EQ(scene.HandedOver(), row.handedOver);
    }
}

struct VideoStarterTest : ::testing::Test {
    VideoStarterTest() {
        engine.SetDeviceServices(&device);
    }

    // Adds one object per length, in playing order, so an index in the results is also the index
    // in this list. All videos start active; picking the one to show is left to the playlist.
    VideoStarter& AddPlaylist(const std::vector<float>& lengths) {
        VideoStarter& playlist = engine.scene().CreateObject("Playlist").AddComponent<VideoStarter>();
        for (float length : lengths) {
            auto& player = engine.scene().CreateObject("Video").AddComponent<engine::ClipPlayer>();
            player.playOnAwake = true;
            player.length = length;
            playlist.videos.push_back(player.gameObject().Handle());
        }
        return playlist;
    }
    // Which video is shown, frame by frame, squeezed to runs: index and frames shown.
    std::vector<std::pair<int, int>> Runs(const VideoStarter& playlist, int frames) {
        std::vector<std::pair<int, int>> runs;
        for (int frame = 0; frame < frames; ++frame) {
            engine.Frame(kFrame);
            // Stays -1 in a frame that shows no video, which makes a gap a run of its own. With
            // several active, the highest index wins.
            int shown = -1;
            for (std::size_t index = 0; index < playlist.videos.size(); ++index) {
                if (playlist.videos[index]->ActiveSelf()) shown = static_cast<int>(index);
            }
            // A new run starts at 0 because the line below counts the present frame: frames
            // showing 0, 0, 1 become {0, 2} and {1, 1}.
            if (runs.empty() || runs.back().first != shown) runs.emplace_back(shown, 0);
            ++runs.back().second;
        }
        return runs;
    }

    GameContext& game() { return Game(engine); }

    engine::Engine engine;
    engine::HeadlessDeviceServices device;
};

// The three videos take 30 + 15 + 60 = 105 frames. Running 150 leaves room for a few frames of
// delay at each change and still reaches the fourth run, which must be the first video again.
TEST_F(VideoStarterTest, PlaysEachVideoToItsEndInALoop) {
    VideoStarter& playlist = AddPlaylist({0.5f, 0.25f, 1.0f});
    const auto runs = Runs(playlist, 150);
    ASSERT_GE(runs.size(), 4u);
    const int expectedFrames[] = {30, 15, 60};
    for (std::size_t run = 0; run < 3; ++run) {
        EXPECT_EQ(runs[run].first, static_cast<int>(run));
        EXPECT_NEAR(runs[run].second, expectedFrames[run], 3) << "video " << run;
    }
    EXPECT_EQ(runs[3].first, 0);
}

TEST_F(VideoStarterTest, ASingleVideoReplaysAfterItEnds) {
    VideoStarter& playlist = AddPlaylist({0.25f});
    engine::ClipPlayer* player = playlist.videos[0]->GetComponent<engine::ClipPlayer>();
    int starts = 0;
    bool wasPlaying = false;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame(kFrame);
        EXPECT_TRUE(playlist.videos[0]->ActiveSelf()) << "frame " << frame;
        // Adds one only in a frame where playing begins, so a clip that keeps playing counts once.
        // In 60 frames a clip of 15 has time for about four starts; three are asked for, to allow
        // for pauses between them.
        starts += player->IsPlaying() && !wasPlaying;
        wasPlaying = player->IsPlaying();
    }
    EXPECT_GE(starts, 3);
}

TEST_F(VideoStarterTest, StartTurnsVerticalSyncOffAndSetsItsVolume) {
    device.SetVSync(true);
    game().save.soundVolume = 0.5f;
    VideoStarter& playlist = AddPlaylist({1.0f, 1.0f});
    // Added after the VideoStarter but before any frame, so the playlist has to find the source
    // when it starts running, not when it is created.
    auto& source = playlist.gameObject().AddComponent<engine::AudioSource>();
    engine.Frame(kFrame);
    EXPECT_FALSE(device.VSync());
    EXPECT_FLOAT_EQ(source.volume, 0.3f);
    EXPECT_TRUE(playlist.videos[0]->ActiveSelf());
    EXPECT_FALSE(playlist.videos[1]->ActiveSelf());
}

}  // namespace
