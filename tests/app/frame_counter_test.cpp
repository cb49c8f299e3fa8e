/*
 * Runs the frame counter inside a headless engine and checks its text, its F9 switch, its place on
 * screen and its absence from some screenshots. Make adds a counter to the scene, Play steps
 * frames with scripted keys, and DrawnLine then builds a draw list and looks for the counter's
 * line in it.
 */
#include "app/frame_counter.h"

#include <gtest/gtest.h>

#include "app/script.h"
#include "app/scripted_input.h"
#include "app_test_engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"

namespace {

using app::FrameCounter;

class FrameCounterTest : public AppTestEngine {
protected:
    FrameCounter& Make(bool shownAtStart) {
        return engine.scene().CreateObject("Frame Counter").AddComponent<FrameCounter>(shownAtStart);
    }

    // Plays `seconds` of frames of `frameTime` with the script's key presses.
    void Play(const std::string& script, double seconds, double frameTime = kFrameTime) {
        // A failed assertion here leaves Play only; the calling test carries on.
        auto parsed = app::Script::Parse(script);
        ASSERT_TRUE(parsed.script) << parsed.error;
        app::ScriptedInput input(engine, std::move(*parsed.script));
        engine.SetInputSource(&input);
        // The margin absorbs rounding in the repeated sum, which could otherwise add a frame at
        // the end. Time starts at 0 in each call, so "0 key F9" presses in the first frame every
        // time.
        for (double at = 0.0; at < seconds - 1e-9; at += frameTime) {
            input.BeginFrame(at);
            engine.Frame(static_cast<float>(frameTime));
        }
        // The input is a local, so the engine must let go of it before it is destroyed.
        engine.SetInputSource(nullptr);
    }

    // The counter's line in the frame's draw list, or null when it draws nothing.
    const engine::TextItem* DrawnLine() {
        // Starts empty so items of an earlier build are not found again. The returned pointer
        // points into this member and lasts until the next call.
        list = engine::DrawList();
        engine.render().BuildDrawList(list);
        for (const engine::TextItem& text : list.Texts()) {
            if (text.text.find("fps") != std::string::npos) return &text;
        }
        return nullptr;
    }

    engine::DrawList list;
};

TEST_F(FrameCounterTest, ShowsFramesPerSecondAndFrameTimeOfTheLastHalfSecond) {
    FrameCounter& counter = Make(true);
    Play("", 1.0, 1.0 / 50.0);
    EXPECT_EQ(counter.text, "50 fps  20.0 ms");
    // A full second at the new rate pushes the 50 fps frames out of the half-second window; 1000 /
    // 60 rounds to 16.7.
    Play("", 1.0, 1.0 / 60.0);
    EXPECT_EQ(counter.text, "60 fps  16.7 ms");
}

TEST_F(FrameCounterTest, F9ShowsAndHidesIt) {
    FrameCounter& counter = Make(false);
    Play("", 0.2);
    EXPECT_FALSE(counter.Shown());
    EXPECT_EQ(DrawnLine(), nullptr);
    Play("0 key F9\n", 0.2);
    EXPECT_TRUE(counter.Shown());
    EXPECT_NE(DrawnLine(), nullptr);
    Play("0 key F9\n", 0.2);
    EXPECT_FALSE(counter.Shown());
}

TEST_F(FrameCounterTest, DrawsInTheTopLeftCornerAboveEverything) {
    Make(true);
    Play("", 0.1);
    const engine::TextItem* line = DrawnLine();
    ASSERT_NE(line, nullptr);
    const glm::vec3 viewport = list.View().WorldToViewport({line->placement.origin, 0.0f});
    EXPECT_LT(viewport.x, 0.05f);
    // Viewport y grows upwards, so the top edge is 1.
    EXPECT_GT(viewport.y, 0.9f);
    EXPECT_LT(viewport.y, 1.0f);
    EXPECT_EQ(list.Items().back().kind, engine::DrawItem::Kind::Text) << "something draws over the counter";
}

// A screenshot leaves out a counter shown with F9, and keeps one the run was started with.
TEST_F(FrameCounterTest, ScreenshotsCarryItOnlyWhenTheRunStartedWithIt) {
    for (const bool shownAtStart : {false, true}) {
        FrameCounter& counter = Make(shownAtStart);
        Play(shownAtStart ? "" : "0 key F9\n", 0.1);
        ASSERT_TRUE(counter.Shown());
        // Requested before DrawnLine, so that the list is built with the screenshot pending.
        engine.render().RequestScreenshot(testing::TempDir() + "frame_counter.png");
        EXPECT_EQ(DrawnLine() != nullptr, shownAtStart) << "shown at start: " << shownAtStart;
        // DrawnLine takes the first text with "fps", so the old counter has to be gone before the
        // second pass.
        engine.scene().Destroy(counter.gameObject());
        Play("", 0.1);
    }
}

}  // namespace
