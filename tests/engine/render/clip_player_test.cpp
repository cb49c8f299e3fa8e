/*
 * Plays a one-second clip through test frames and checks its clock and what it draws. The clip's
 * drawFrame callback notes the time it was asked for and draws a rectangle and a circle; the tests
 * advance time with RunFrames and draw with Build. Thirty frames make half a second.
 */
#include "engine/render/clip_player.h"

#include <gtest/gtest.h>

#include "render_test_scene.h"

namespace engine {
namespace {

using testing::RenderTestScene;

class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayerTest() : clip(scene.engine.scene().CreateObject("splash").AddComponent<ClipPlayer>()) {
        clip.length = 1.0f;
        clip.drawFrame = [this](ClipCanvas& canvas, float seconds) {
            lastDrawnAt = seconds;
            canvas.Rectangle({0.0f, 0.0f}, canvas.Size(), colors::kBlack);
            canvas.Circle({seconds, 0.0f}, 0.5f, colors::kWhite);
        };
    }

    // Declared before clip, which refers to a component inside this scene.
    RenderTestScene scene;
    ClipPlayer& clip;
    float lastDrawnAt = -1.0f;
};

TEST_F(ClipPlayerTest, PlaysUntilItsLengthThenHoldsTheLastFrame) {
    clip.Play();
    scene.RunFrames(30);
    EXPECT_TRUE(clip.IsPlaying());
    EXPECT_NEAR(clip.CurrentTime(), 0.5f, 1e-4f);
    // 61 frames in all run to 61/60 s, past the end; the time is held at the length, so it can be
    // compared exactly.
    scene.RunFrames(31);
    EXPECT_FALSE(clip.IsPlaying());
    EXPECT_EQ(clip.CurrentTime(), 1.0f);
    scene.Build();
    EXPECT_EQ(lastDrawnAt, 1.0f);
}

TEST_F(ClipPlayerTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
    clip.looping = true;
    clip.Play();
    // 90 frames are 1.5 s, which wraps to 0.5 in a clip of length 1.
    scene.RunFrames(90);
    EXPECT_TRUE(clip.IsPlaying());
    EXPECT_NEAR(clip.CurrentTime(), 0.5f, 1e-3f);
}

TEST_F(ClipPlayerTest, PauseHoldsTimeAndPlayResumes) {
    clip.Play();
    scene.RunFrames(15);
    clip.Pause();
    scene.RunFrames(30);
    EXPECT_FALSE(clip.IsPlaying());
    EXPECT_NEAR(clip.CurrentTime(), 0.25f, 1e-4f);
    clip.Play();
    scene.RunFrames(15);
    EXPECT_NEAR(clip.CurrentTime(), 0.5f, 1e-4f);
}

TEST_F(ClipPlayerTest, RunsThroughAPausedGameUnlessToldOtherwise) {
    scene.engine.SetTimeScale(0.0f);
    clip.Play();
    scene.RunFrames(30);
    EXPECT_NEAR(clip.CurrentTime(), 0.5f, 1e-4f);
    // A clip runs on unscaled time by default; on scaled time a time scale of 0 holds it still.
    clip.useUnscaledTime = false;
    scene.RunFrames(30);
    EXPECT_NEAR(clip.CurrentTime(), 0.5f, 1e-4f);
}

TEST_F(ClipPlayerTest, DrawsIntoItsRectangleOnlyOnceStarted) {
    EXPECT_TRUE(scene.Build().Items().empty());
    clip.size = {4.0f, 2.0f};
    clip.transform().localPosition = {10.0f, 0.0f, 0.0f};
    clip.Play();
    const DrawList& list = scene.Build();
    ASSERT_EQ(list.Items().size(), 2u);
    float left = 1e9f;
    float right = -1e9f;
    for (const Vertex& vertex : list.VerticesOf(list.Items()[0])) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
    }
    // Four wide and centred on x = 10, the first item, the rectangle, spans 8 to 12.
    EXPECT_FLOAT_EQ(left, 8.0f);
    EXPECT_FLOAT_EQ(right, 12.0f);
    clip.Stop();
    EXPECT_TRUE(scene.Build().Items().empty());
    EXPECT_EQ(clip.CurrentTime(), 0.0f);
}

}  // namespace
}  // namespace engine
