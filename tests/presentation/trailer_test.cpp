/*
 * Plays the title sequence through the real game setup with no input and checks its timing frame
 * by frame. Tests first run frames until the character reaches a given state, then count or
 * compare from there. The character's fields tell where the sequence stands, and the title cards
 * are reached through it.
 */
#include "presentation/trailer.h"
#include "presentation/trailer_titles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "content/test_levels.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/storage/temp_folder.h"
#include "platform/headless/headless_device_services.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Thirty seconds of frames, a limit that ends a wait whose condition does not come true.
constexpr int kMostFrames = 60 * 30;

// The title sequence as `--start trailer` builds it, headless, nobody tapping.
class TrailerTest : public testing::Test {
protected:
    // The device services and the screen size are in place before Build creates the scene. The
    // temporary folder keeps the run's data away from real saves.
    TrailerTest() {
        app::AppOptions options;
        options.headless = true;
        options.start = app::StartRequest::Parse("trailer");
        options.dataDir = folder.Path();
        engine.SetDeviceServices(&device);
        engine.input().SetScreenSize(1280, 720);
        app::GameSetup::Build(engine, options, TestLevels(), nullptr);
    }
    ~TrailerTest() override { app::GameSetup::Finish(engine); }

    // Null while no object tagged Player exists or it has no Trailer, so wait conditions test the
    // pointer before reading a field.
    Trailer* Character() {
        engine::GameObject* object = engine.scene().FindWithTag("Player");
        return object ? object->GetComponent<Trailer>() : nullptr;
    }
    // Runs frames until `done` holds, at most kMostFrames; the number of frames run.
    template <class Condition>
    int FramesUntil(Condition done) {
        // The condition is tested before each frame, so one that already holds gives 0.
        int frames = 0;
        while (!done() && frames < kMostFrames) {
            engine.Frame(kFrame);
            ++frames;
        }
        return frames;
    }
    // An empty handle counts as not shown.
    bool Shown(const engine::ObjectHandle& card) const { return card && card->ActiveSelf(); }

    engine::test::TempFolder folder;
    engine::HeadlessDeviceServices device;
    engine::Engine engine{1};
};

TEST_F(TrailerTest, TheScriptedFwumpComesAfterOneFullTurnOfSweep) {
    FramesUntil([&] { return Character() && !Character()->playerGrowing; });
    Trailer& trailer = *Character();
    // The sweep must start from 0 for the count of steps below to make one full turn: 180 * 2 =
    // 360 degrees.
    EXPECT_EQ(trailer.rotationAngle, 0.0f);
    int swinging = 0;
    while (!trailer.boostNow && swinging < kMostFrames) {
        const float before = trailer.playerRotation;
        engine.Frame(kFrame);
        // The frame of the fwump sets the aim back to 0 after its last step.
        if (trailer.playerRotation != before || trailer.boostNow) ++swinging;
    }
    // 180 steps of 2 degrees; the two turns cost a frame each but sweep nothing.
    EXPECT_EQ(swinging, 180);
    EXPECT_TRUE(Game(engine).trailer.trailer_Destroy);
    EXPECT_EQ(Game(engine).round.currentRoundFwumps, 1);
    // The flag is raised in the fwump's frame; the curtain is gone after one more.
    engine.Frame(kFrame);
    EXPECT_FALSE(engine.scene().Find("TrailerCurtain"));
}

TEST_F(TrailerTest, TheTitleCardsComeInTimedOrder) {
    FramesUntil([&] { return Character() && Character()->boostNow; });
    Trailer& trailer = *Character();
    const TrailerTitles& cards = *trailer.titles.Get();
    const int untilFirst = FramesUntil([&] { return Shown(cards.title); });
    // Each wait starts where the one before it ended, so the earlier frames are added to measure
    // every card from the fwump.
    const int untilSecond = FramesUntil([&] { return Shown(cards.title2); }) + untilFirst;
    const int untilThird = FramesUntil([&] { return Shown(cards.title3); }) + untilSecond;
    // Two frames of tolerance, about 0.033 seconds, allow for time being counted in whole frames.
    EXPECT_NEAR(untilFirst * kFrame, 1.0f, 2 * kFrame);
    EXPECT_NEAR(untilSecond * kFrame, 4.18f, 2 * kFrame);
    EXPECT_NEAR(untilThird * kFrame, 8.26f, 2 * kFrame);
}

TEST_F(TrailerTest, AfterTheScriptedFwumpTheAimStandsStillAndTheMeterPulses) {
    FramesUntil([&] { return Character() && Character()->boostNow; });
    Trailer& trailer = *Character();
    // Taken after the fwump has set the aim back, so every later frame must match it exactly.
    const float aim = trailer.playerRotationIndicator->transform.LocalEulerZ();
    float lowestMeter = trailer.playerBoostCurrent;
    float highestMeter = trailer.playerBoostCurrent;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame(kFrame);
        lowestMeter = std::min(lowestMeter, trailer.playerBoostCurrent);
        highestMeter = std::max(highestMeter, trailer.playerBoostCurrent);
        EXPECT_EQ(trailer.playerRotationIndicator->transform.LocalEulerZ(), aim);
    }
    // The range over one second must exceed 0.5, which a meter standing still would fail.
    EXPECT_LT(lowestMeter, highestMeter - 0.5f);
}

}  // namespace
