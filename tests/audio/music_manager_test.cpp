/*
 * Drives the music director frame by frame and checks the volume, filter cutoff, pitch and playing
 * state of its layers. Each test builds its own DirectorScene, starts a song or the menu music,
 * then writes the score, power-up flags or volume into the game context and lets frames pass. The
 * director reacts to those values during a frame, so most checks come after at least one frame;
 * those placed straight after a call check what that call does at once. Durations are measured by
 * counting frames of fixed length.
 */
#include "audio/music_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "director_scene.h"

namespace {

// A beat of 0.51725 s is about 31.04 frames of 1/60 s, and a beat can only be noticed on a whole
// frame. That is why the timing checks below allow a frame or two of slack.
constexpr float kFrame = DirectorScene::kFrame;
constexpr float kBeat = DirectorScene::kBeat;
using D = DirectorScene;

bool Has(const MusicLayers& layers, const std::string& prefix) {
    return std::ranges::any_of(layers, [&](const MusicLayer& layer) { return D::Name(layer).starts_with(prefix); });
}

// The eight layers are one starter, one bass, one major and five extras. The exact comparisons
// hold because waiting layers sit at their closed values and the first one opens without a fade.
TEST(MusicManagerTest, SurvivalSongStartsWithItsFirstLayerAndEveryOtherWaitingSilentAndMuffled) {
    D scene;
    scene.StartSurvival();
    scene.Frame();
    const MusicLayers& song = scene.music.currentTrack;
    ASSERT_EQ(song.size(), 8u);
    EXPECT_EQ(D::Name(song[0]), "starter_a");
    EXPECT_EQ(D::Name(song[1]), "bass_a");
    EXPECT_EQ(D::Name(song[2]), "major_a");
    EXPECT_EQ(D::Volume(song[0]), 1.0f);
    EXPECT_EQ(D::Cutoff(song[0]), MusicManager::kOpenCutoff);
    for (const MusicLayer& layer : scene.music.all_tracks) {
        EXPECT_TRUE(D::Source(layer).IsPlaying()) << D::Name(layer) << ": every layer runs, so all stay in step";
        if (D::Name(layer) == "starter_a") continue;
        EXPECT_EQ(D::Volume(layer), 0.0f) << D::Name(layer);
        EXPECT_EQ(D::Cutoff(layer), MusicManager::kClosedCutoff) << D::Name(layer);
    }
}

// The comparison is strict. For k = 3 the threshold is 1.25 * 9 = 11.25: a score of 11.25 leaves
// the song at layer 3, and 11.26 brings in layer 4 on the next beat.
TEST(MusicManagerTest, LayerKPlusOneComesInOnTheFirstBeatAfterTheScorePassesOnePointTwoFiveKSquared) {
    D scene;
    scene.StartSurvival();
    for (int k = 0; k < 7; ++k) {
        const float threshold = 1.25f * static_cast<float>(k * k);
        scene.game().round.currentRoundScore = threshold;
        // Three beats give the director several chances to raise the layer, so staying put shows
        // that the score held it back and not the timing.
        scene.Seconds(3 * kBeat);
        EXPECT_EQ(scene.music.currentLayer, k) << "a score of exactly " << threshold << " is not enough";
        scene.game().round.currentRoundScore = threshold + 0.01f;
        int frames = 0;
        // The cap of 60 frames, nearly two beats, ends the loop if the layer does not come in; the
        // check after it then fails instead of hanging.
        while (scene.music.currentLayer == k && frames < 60) {
            scene.Frame();
            ++frames;
        }
        EXPECT_EQ(scene.music.currentLayer, k + 1);
        // The timer reads exactly zero on the frame of a beat, so this ties the raise to that very
        // frame.
        EXPECT_EQ(scene.music.beatTimer, 0.0f) << "layer " << k + 1 << " came in off the beat";
        EXPECT_LE(static_cast<float>(frames) * kFrame, kBeat + kFrame);
    }
}

TEST(MusicManagerTest, ARaisedLayerFadesInAndOpensOverFourSeconds) {
    D scene;
    scene.StartSurvival();
    // A score of 0.5 is above the first threshold, 0, and below the second, 1.25, so exactly one
    // layer is raised however long the test runs on.
    scene.game().round.currentRoundScore = 0.5f;
    while (scene.music.currentLayer == 0) scene.Frame();
    const MusicLayer& layer = scene.music.currentTrack[1];
    scene.Seconds(2.0f);
    EXPECT_NEAR(D::Volume(layer), 0.5f, 0.01f);
    EXPECT_NEAR(D::Cutoff(layer), 5010.0f, 50.0f);
    // Together with the 2 s above this makes 4.05 s, three frames past the end of the fade.
    scene.Seconds(2.05f);
    EXPECT_EQ(D::Volume(layer), 1.0f);
    EXPECT_EQ(D::Cutoff(layer), MusicManager::kOpenCutoff);
}

TEST(MusicManagerTest, ARoundThatEndsMidFadeJumpsTheLayerToFull) {
    D scene;
    scene.StartSurvival();
    scene.game().round.currentRoundScore = 0.5f;
    while (scene.music.currentLayer == 0) scene.Frame();
    // One second into a four-second fade the layer is only about a quarter up, so full volume on
    // the next frame must be a jump.
    scene.Seconds(1.0f);
    scene.game().round.gameOn = false;
    scene.Frame();
    EXPECT_EQ(D::Volume(scene.music.currentTrack[1]), 1.0f);
    EXPECT_EQ(D::Cutoff(scene.music.currentTrack[1]), MusicManager::kOpenCutoff);
}

// Challenge 1 and 9 bring every layer in at once; 6 one every 1.5 beats, fading over 3 s; 7 one
// every quarter beat, fading over 12 s.
TEST(MusicManagerTest, ChallengeSchedulesRaiseTheirLayersOnRoundTime) {
    struct Case {
        int challenge;
        float secondsPerLayer;
        float fadeSeconds;
    };
    for (const Case c : {Case{1, 0.0f, 0.04f}, Case{9, 0.0f, 0.04f}, Case{6, 1.5f * kBeat, 3.0f},
                         Case{7, 0.25f * kBeat, 12.0f}}) {
        D scene;
        scene.StartChallenge(c.challenge);
        const size_t layers = scene.music.currentTrack.size();
        std::map<size_t, float> raisedAt;
        std::map<size_t, float> fullAt;
        // Eight intervals plus the fade and half a second outlast the song's last layer. For
        // challenge 6 that is about 9.7 s, while layer 5 is due at 3.9 s and fully open at 6.9 s.
        while (scene.game().round.currentRoundTime < 8 * c.secondsPerLayer + c.fadeSeconds + 0.5f) {
            scene.Frame();
            const float now = scene.game().round.currentRoundTime;
            // try_emplace keeps the first time seen for a key, so later frames on the same layer
            // do not overwrite the moment it was raised.
            raisedAt.try_emplace(static_cast<size_t>(scene.music.currentLayer), now);
            for (size_t p = 0; p < layers; ++p) {
                if (D::Cutoff(scene.music.currentTrack[p]) == MusicManager::kOpenCutoff) fullAt.try_emplace(p, now);
            }
        }
        // Asserted before the loop because operator[] on a map would quietly insert a zero time
        // for a layer that never opened.
        ASSERT_EQ(fullAt.size(), layers) << "challenge " << c.challenge;
        for (size_t p = 1; p < layers; ++p) {
            // At most one layer a frame.
            const float due = std::max(c.secondsPerLayer, kFrame) * static_cast<float>(p);
            EXPECT_NEAR(raisedAt[p], due, 2 * kFrame) << "challenge " << c.challenge << ", layer " << p;
            EXPECT_NEAR(fullAt[p] - raisedAt[p], c.fadeSeconds, 2 * kFrame) << "challenge " << c.challenge;
        }
    }
}

// The time effect wins when both are active: the pitch is 0.75, not 1.1 or a product of the two.
// It also stretches the beat to 0.51725 / 0.75, about 0.69 s, while power alone leaves the beat as
// it was.
TEST(MusicManagerTest, TimeAndPowerBendThePitchOfEveryLayerAndTheTimeEffectSlowsTheBeat) {
    struct Case {
        bool time;
        bool power;
        float pitch;
        float beatSeconds;
    };
    for (const Case c : {Case{false, false, 1.0f, kBeat}, Case{true, false, 0.75f, kBeat / 0.75f},
                         Case{false, true, 1.1f, kBeat}, Case{true, true, 0.75f, kBeat / 0.75f}}) {
        D scene;
        scene.StartSurvival();
        scene.game().round.powerUp_Time_active = c.time;
        scene.game().round.powerUp_Power_active = c.power;
        while (scene.music.beatTimer != 0.0f) scene.Frame();
        int frames = 0;
        // The timer is zero on entry because the loop above stopped on a beat. A plain while loop
        // would end at once and count no frames.
        do {
            scene.Frame();
            ++frames;
        } while (scene.music.beatTimer != 0.0f);
        for (const MusicLayer& layer : scene.music.all_tracks) EXPECT_EQ(D::Pitch(layer), c.pitch) << D::Name(layer);
        EXPECT_NEAR(static_cast<float>(frames) * kFrame, c.beatSeconds, kFrame) << c.time << c.power;
    }
}

TEST(MusicManagerTest, PauseGlidesToPitchZeroOnRealTimeAndResumeGlidesBackUp) {
    D scene;
    scene.StartSurvival();
    scene.Frames(10);
    scene.music.PauseMusic();
    // With the time scale at zero, a glide that ran on scaled time would never move. The pitch
    // falls by 1.5 a second, so it takes about 40 frames, and on resume it climbs by 3 a second in
    // about 20.
    scene.engine.SetTimeScale(0.0f);
    int frames = 0;
    for (; D::Pitch(scene.music.currentTrack[0]) > 0.0f && frames < 100; ++frames) scene.Frame();
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 1.0f / 1.5f, 2 * kFrame);
    scene.Frames(2);
    EXPECT_FALSE(scene.music.musicStarted);
    for (const MusicLayer& layer : scene.music.all_tracks) {
        EXPECT_EQ(D::Pitch(layer), 0.0f);
        EXPECT_TRUE(D::Source(layer).IsPlaying()) << "paused layers keep their place in step";
    }

    scene.engine.SetTimeScale(1.0f);
    scene.music.UnPauseMusic();
    for (frames = 0; D::Pitch(scene.music.currentTrack[0]) < 1.0f && frames < 100; ++frames) scene.Frame();
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 1.0f / 3.0f, 2 * kFrame);
    scene.Frame();
    EXPECT_TRUE(scene.music.musicStarted);
    // Position 7 is the last of the eight layers, so the glide reached the whole song and not just
    // the layer watched in the loop.
    EXPECT_EQ(D::Pitch(scene.music.currentTrack[7]), 1.0f);
}

// The names are the other way round, and the game relies on it: death stops the song at once,
// a challenge won glides it down.
TEST(MusicManagerTest, SlowStopStopsAtOnceAndFullStopGlidesForASecond) {
    D dying;
    dying.StartSurvival();
    dying.Frames(5);
    dying.music.SlowStopMusic();
    dying.Frame();
    for (const MusicLayer& layer : dying.music.all_tracks) EXPECT_FALSE(D::Source(layer).IsPlaying());

    D winning;
    winning.StartChallenge(3);
    winning.Frames(5);
    winning.music.FullStopMusic();
    winning.Seconds(0.5f);
    EXPECT_NEAR(D::Pitch(winning.music.currentTrack[0]), 0.5f, 0.02f);
    EXPECT_TRUE(D::Source(winning.music.currentTrack[0]).IsPlaying());
    // This brings the glide to 1.05 s, just past its full second, when the layers stop as well as
    // reaching the bottom of their pitch.
    winning.Seconds(0.55f);
    for (const MusicLayer& layer : winning.music.all_tracks) EXPECT_FALSE(D::Source(layer).IsPlaying());
    EXPECT_FALSE(winning.music.musicStarted);
}

// Every layer up and faded in, then the score passes 80.
void PlayFullSongPastTheSwap(D& scene) {
    // Needs a song of eight layers. A score of 70 passes every threshold up to layer 7, the last
    // being 45, yet stays below the swap at 80. The final loop also watches the song's size,
    // because a song without majors may show the swap only by growing.
    scene.game().round.currentRoundScore = 70.0f;
    while (scene.music.currentLayer < 7) scene.Frame();
    scene.Seconds(4.1f);
    scene.game().round.currentRoundScore = 90.0f;
    while (!scene.music.loweringMajors && scene.music.currentTrack.size() == 8) scene.Frame();
}

TEST(MusicManagerTest, SwapFadesTheMajorOutAndThenRaisesMinorsUpToThreeMorePositions) {
    D scene;
    scene.StartSurvival();
    PlayFullSongPastTheSwap(scene);
    const MusicLayers& song = scene.music.currentTrack;
    ASSERT_EQ(song.size(), 11u);
    EXPECT_TRUE(std::all_of(song.begin() + 8, song.end(), [](const MusicLayer& l) { return D::Name(l).starts_with("minor"); }));
    // A copy of the handle, since song refers to the director's live list and the swap may change
    // what stands at position 2.
    const MusicLayer major = song[2];
    scene.Seconds(2.0f);
    EXPECT_NEAR(D::Volume(major), 0.5f, 0.02f);
    EXPECT_EQ(scene.music.currentLayer, 7) << "nothing is raised while the majors fade";
    scene.Seconds(2.1f);
    EXPECT_EQ(D::Volume(major), 0.0f);
    EXPECT_EQ(D::Cutoff(major), MusicManager::kClosedCutoff);
    // The score of 90 passes 1.25 * 49 = 61.25 and 1.25 * 64 = 80, which raises layers 8 and 9,
    // but not 1.25 * 81 = 101.25, which layer 10 needs.
    scene.Seconds(4 * kBeat);
    EXPECT_EQ(scene.music.currentLayer, 9) << "the next minor waits for a score above 101.25";
    scene.game().round.currentRoundScore = 101.5f;
    scene.Seconds(kBeat + kFrame);
    EXPECT_EQ(scene.music.currentLayer, 10);
}

TEST(MusicManagerTest, CharacterTwelvePlaysTheSpecialPairInsteadOfAMajorAndStillSwapsInMinors) {
    std::set<std::string> seenAtPositionTwo;
    // The order of the pair is drawn at random, so several seeds are needed to see both orders;
    // fixed seeds keep the outcome repeatable.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        D scene(seed);
        scene.StartSurvival(12);
        const MusicLayers& song = scene.music.currentTrack;
        ASSERT_GE(song.size(), 4u);
        seenAtPositionTwo.insert(D::Name(song[2]));
        const std::set<std::string> pair{D::Name(song[2]), D::Name(song[3])};
        EXPECT_EQ(pair, (std::set<std::string>{"special_a", "special_b"}));
        EXPECT_FALSE(Has(song, "major"));
        PlayFullSongPastTheSwap(scene);
        EXPECT_TRUE(scene.music.major_tracks.empty());
        EXPECT_EQ(song.size(), 11u) << "three minor positions on top of the song";
        scene.Frame();
        EXPECT_FALSE(scene.music.loweringMajors) << "nothing to fade out";
    }
    EXPECT_EQ(seenAtPositionTwo.size(), 2u) << "the pair comes in either order";
}

TEST(MusicManagerTest, MusicVolumeReachesTheMenuAtOnceAndARoundsLayersAsTheyAreRaised) {
    D menus;
    menus.music.StartMenuMusic();
    menus.game().save.musicVolume = 0.5f;
    menus.music.MusicReset();
    for (const MusicLayer& layer : menus.music.menuMusic) EXPECT_EQ(D::Volume(layer), 0.5f);

    D round;
    round.game().save.musicVolume = 0.4f;
    round.StartSurvival();
    EXPECT_EQ(D::Volume(round.music.currentTrack[0]), 0.4f);
    // Layer 0 is already up and keeps the 0.4 it started with; only layer 1, raised after the
    // change, takes 0.8.
    round.game().save.musicVolume = 0.8f;
    round.game().round.currentRoundScore = 0.5f;
    while (round.music.currentLayer == 0) round.Frame();
    round.Seconds(4.1f);
    EXPECT_EQ(D::Volume(round.music.currentTrack[0]), 0.4f);
    EXPECT_EQ(D::Volume(round.music.currentTrack[1]), 0.8f);

    D muted;
    muted.game().runOptions.musicOff = true;
    muted.StartSurvival();
    EXPECT_EQ(D::Volume(muted.music.currentTrack[0]), 0.0f);
    EXPECT_EQ(muted.game().save.musicVolume, 1.0f) << "the saved volume stays";
}

TEST(MusicManagerTest, BestScoreLayerIsHeardMuffledUntilTheNextSong) {
    D scene;
    scene.StartSurvival();
    scene.music.StartBestScore();
    EXPECT_EQ(D::Volume(scene.music.special[0]), 1.0f);
    EXPECT_EQ(D::Cutoff(scene.music.special[0]), MusicManager::kBestScoreCutoff);
    // Three seconds would have opened a raised layer most of the way, so an unchanged cutoff shows
    // that this one is not being faded.
    scene.Seconds(3.0f);
    EXPECT_EQ(D::Cutoff(scene.music.special[0]), MusicManager::kBestScoreCutoff);
    scene.music.StartMusic();
    EXPECT_EQ(D::Volume(scene.music.special[0]), 0.0f);
}

TEST(MusicManagerTest, MenuMusicDrawsEachLayerFromItsOwnClipsAndGlidesOutAndBackIn) {
    D scene;
    std::vector<std::set<std::string>> drawn(3);
    // The eight clips are split three, three and two. Thirty draws make it very unlikely that a
    // clip is missed, and the scene's fixed seed makes the result the same on each run.
    for (int draw = 0; draw < 30; ++draw) {
        scene.music.StartMenuMusic();
        for (size_t i = 0; i < 3; ++i) drawn[i].insert(D::Source(scene.music.menuMusic[i]).clip->Name());
    }
    EXPECT_EQ(drawn[0], (std::set<std::string>{"menu_clip_0", "menu_clip_1", "menu_clip_2"}));
    EXPECT_EQ(drawn[1], (std::set<std::string>{"menu_clip_3", "menu_clip_4", "menu_clip_5"}));
    EXPECT_EQ(drawn[2], (std::set<std::string>{"menu_clip_6", "menu_clip_7"}));

    scene.Frame();
    scene.music.StopMenuMusic();
    scene.Seconds(0.5f);
    EXPECT_NEAR(D::Pitch(scene.music.menuMusic[2]), 0.5f, 0.02f);
    scene.Seconds(0.55f);
    EXPECT_FALSE(D::Source(scene.music.menuMusic[0]).IsPlaying());

    scene.music.StartMenuMusic();
    scene.Seconds(0.5f);
    EXPECT_TRUE(D::Source(scene.music.menuMusic[0]).IsPlaying());
    EXPECT_NEAR(D::Pitch(scene.music.menuMusic[0]), 0.5f, 0.02f) << "back from a round it glides up";
    scene.Seconds(0.55f);
    EXPECT_EQ(D::Pitch(scene.music.menuMusic[1]), 1.0f);
}

}  // namespace
