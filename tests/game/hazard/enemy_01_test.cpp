/*
 * Drives sliding hazards along a track piece frame by frame and checks how they move, pause, turn,
 * give up when stuck and show their hint and wall effect. A wall makes a slider reverse at once
 * and then wait out a pause, while another slider only makes it reverse. The tests often write the
 * slider's state directly, such as its pause flag and timer, to begin at the moment of interest.
 * Frame counts stand for time at 60 frames a second, and the round's time factor scales both speed
 * and pause.
 */
#include "engine/core/scene.h"
#include "game/game_context.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "game/hazard/enemy_01.h"
#include "game/hazard/hazard_fixture.h"

namespace {

class Enemy01Test : public HazardFixture {
protected:
    Enemy_01& Slider(glm::vec3 position, bool goingLeft) {
        auto& slider = HazardComponent<Enemy_01>(kEnemy01Template, position);
        slider.goingLeft = goingLeft;
        return slider;
    }
    // The box is centred on its position, so a wall of the default size at x 2.5 has its left face
    // at 2.
    void Wall(glm::vec3 position, glm::vec2 size = {1.0f, 4.0f}) {
        engine::GameObject& wall = engine.scene().CreateObject("Wall", &piece);
        wall.tag = "KillPlayer";
        wall.transform.localPosition = position;
        wall.AddComponent<engine::BoxCollider2D>(size);
    }
    // Frames until `done` holds, at most `limit`.
    template <class Done>
    int FramesUntil(Done done, int limit = 600) {
        // Gives 0 if the condition holds already and the limit if it never does, so a caller must
        // still check the condition itself.
        int frames = 0;
        while (!done() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    static float X(const Enemy_01& slider) { return slider.transform().Position().x; }
};

// The step is 0.15 units a frame, or 0.06 at time factor 0.4. Turned by 90 degrees, the slider's
// right points up, so going left moves it down by 0.06.
TEST_F(Enemy01Test, SlidesAlongItsRightAxisAtItsSpeedTimesTheTimeFactor) {
    struct Case {
        float timeSpeed;
        bool goingLeft;
        float turn;
        glm::vec2 step;
    };
    int row = 0;
    for (const Case& c : {Case{1.0f, false, 0.0f, {0.15f, 0.0f}}, Case{1.0f, true, 0.0f, {-0.15f, 0.0f}},
                          Case{0.4f, false, 0.0f, {0.06f, 0.0f}}, Case{0.4f, true, 90.0f, {0.0f, -0.06f}}}) {
        SCOPED_TRACE(row);
        game().round.powerUp_TimeSpeed = c.timeSpeed;
        Enemy_01& slider = Slider({0.0f, 20.0f * float(++row), 0.0f}, c.goingLeft);
        slider.transform().SetLocalEulerZ(c.turn);
        Frame();
        const glm::vec3 before = slider.transform().Position();
        Frame();
        const glm::vec3 moved = slider.transform().Position() - before;
        EXPECT_NEAR(moved.x, c.step.x, 1e-5f);
        EXPECT_NEAR(moved.y, c.step.y, 1e-5f);
        EXPECT_FLOAT_EQ(slider.moveSpeedModified, 0.15f * c.timeSpeed);
    }
}

TEST_F(Enemy01Test, PauseLastsItsLengthOverTheTimeFactorWithTheIndicatorFilling) {
    for (float timeSpeed : {1.0f, 0.4f}) {
        SCOPED_TRACE(timeSpeed);
        game().round.powerUp_TimeSpeed = timeSpeed;
        Enemy_01& slider = Slider({0.0f, timeSpeed * 50.0f, 0.0f}, false);
        slider.stop = true;
        const float x = X(slider);
        const engine::GameObject& indicator = *slider.moveTimerObject.Get();
        const float seconds = 1.5f / timeSpeed;
        // Halfway, the indicator must be half of its full width of 0.87; it falls back to zero
        // width when the pause ends.
        const int half = FramesUntil([&] { return slider.stopTimer >= 0.75f; });
        EXPECT_NEAR(indicator.transform.localScale.x, 0.87f * 0.5f, 0.01f);
        EXPECT_FLOAT_EQ(indicator.transform.localScale.z, 0.125f);
        const int frames = half + FramesUntil([&] { return !slider.stop; });
        EXPECT_NEAR(float(frames) * kFrame, seconds, kFrame * 1.5f);
        EXPECT_EQ(X(slider), x);
        EXPECT_EQ(indicator.transform.localScale, glm::vec3(0.0f, 0.15f, 0.15f));
        EXPECT_EQ(slider.stopTimer, 0.0f);
        Frame();
        EXPECT_GT(X(slider), x);
    }
}

TEST_F(Enemy01Test, WallMakesItPauseThenLeaveTheOtherWay) {
    Wall({2.5f, 0.0f, 0.0f});
    Enemy_01& slider = Slider(glm::vec3(0.0f), false);
    FramesUntil([&] { return slider.stop; }, 60);
    ASSERT_TRUE(slider.stop);
    // The direction is already reversed when the pause begins; the pause only delays leaving.
    EXPECT_TRUE(slider.goingLeft);
    const float atWall = X(slider);
    EXPECT_GT(atWall, 1.3f);
    // 80 frames are 1.33 s, still inside the pause of 1.5 s. After 20 more, about ten frames of
    // movement have passed, or 1.5 units, which clears the margin of 1.
    Frames(80);
    EXPECT_EQ(X(slider), atWall);
    Frames(20);
    EXPECT_LT(X(slider), atWall - 1.0f);
    EXPECT_TRUE(slider.goingLeft);
}

// They close in by 0.3 units a frame from 2 units apart. Once turned they part at the same rate,
// 1.5 units in five frames, and by then both must be ready for the next slider again.
TEST_F(Enemy01Test, TwoSlidersThatTouchBothTurnWithoutPausing) {
    Enemy_01& left = Slider({-1.0f, 0.0f, 0.0f}, false);
    Enemy_01& right = Slider({1.0f, 0.0f, 0.0f}, true);
    FramesUntil([&] { return left.goingLeft; }, 30);
    EXPECT_TRUE(left.goingLeft);
    EXPECT_FALSE(right.goingLeft);
    EXPECT_FALSE(left.stop || right.stop);
    const float gap = X(right) - X(left);
    Frames(5);
    EXPECT_GT(X(right) - X(left), gap + 1.0f);
    EXPECT_FALSE(left.ignoreEnemy || right.ignoreEnemy);
}

// The first contact uses up ignoreTurn instead of turning the slider, so one placed against a wall
// keeps its direction.
TEST_F(Enemy01Test, WallContactBeforeItStartsIsIgnored) {
    Wall({2.5f, 0.0f, 0.0f});
    Enemy_01& slider = Slider({1.5f, 0.0f, 0.0f}, false);  // already overlapping the wall
    EXPECT_TRUE(slider.ignoreTurn);
    PhysicsFrame();  // the first contact comes in this step, before Start
    EXPECT_FALSE(slider.goingLeft);
    EXPECT_FALSE(slider.stop);
    EXPECT_FALSE(slider.ignoreTurn);
}

TEST_F(Enemy01Test, ReenabledSliderIgnoresWallsForTwoPhysicsSteps) {
    Enemy_01& slider = Slider(glm::vec3(0.0f), false);
    Frame();
    // Switching off and on sets ignoreTurn again on a slider that has already run a frame.
    slider.gameObject().SetActive(false);
    slider.gameObject().SetActive(true);
    EXPECT_TRUE(slider.ignoreTurn);
    PhysicsFrame();
    EXPECT_TRUE(slider.ignoreTurn);
    PhysicsFrame();
    EXPECT_FALSE(slider.ignoreTurn);
}

TEST_F(Enemy01Test, StuckOnAWallForFiveSecondsItIsRemoved) {
    Wall(glm::vec3(0.0f), {4.0f, 4.0f});
    Enemy_01& slider = Slider(glm::vec3(0.0f), false);
    // Without speed it cannot leave the wall, which covers it on all sides, so the contact lasts.
    slider.moveSpeed = 0;
    const engine::ObjectHandle handle = slider.gameObject().Handle();
    Frames(294);  // 4.9 s
    ASSERT_TRUE(handle);
    EXPECT_FALSE(Logged("Enemy01 got STUCK so despawned, womp womp"));
    Frames(18);  // 5.2 s
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Logged("Enemy01 got STUCK so despawned, womp womp"));
}

// The counter of hints shown stops at 2, so the third slider gets none, and it stays 0 with the
// tutorial off. Clearing the tutorial state lets each round count from zero.
TEST_F(Enemy01Test, HintShowsOnTheFirstTwoSlidersWhileTheTutorialIsOn) {
    for (bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial);
        game().tutorial = {};
        game().tutorial.tutorial = tutorial;
        std::vector<Enemy_01*> sliders;
        // The second round's sliders start 40 units higher, clear of the first three, which are
        // still in the scene.
        for (int i = 0; i < 3; ++i) sliders.push_back(&Slider({0.0f, 10.0f * float(i) + (tutorial ? 0 : 40), 0.0f}, true));
        Frame();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(sliders[size_t(i)]->instruct->ActiveSelf(), tutorial && i < 2) << i;
        EXPECT_EQ(game().tutorial.enemy01_tutorial, tutorial ? 2 : 0);
    }
}

// The view is 10 units high, so the effect is allowed from -5 - 2.5 = -7.5 up to 5 + 10 = 15. The
// cases lie half a unit to either side of both limits.
TEST_F(Enemy01Test, WallEffectOnlyFromAQuarterScreenBelowToAScreenAboveTheView) {
    engine::GameObject& cameraObject = engine.scene().CreateObject("Camera");
    cameraObject.transform.localPosition = {0.0f, 0.0f, -10.0f};
    cameraObject.AddComponent<engine::Camera>().orthographicSize = 5.0f;  // view from y -5 to 5
    const auto effects = [this] {
        int count = 0;
        for (const engine::GameObject* object : engine.scene().Objects()) count += object->name == kEnemy01HitWallTemplate;
        return count;
    };
    struct Case {
        float y;
        bool shown;
    };
    for (const Case& c : {Case{0.0f, true}, Case{-7.0f, true}, Case{-8.0f, false}, Case{14.5f, true},
                          Case{15.5f, false}}) {
        SCOPED_TRACE(c.y);
        Enemy_01& slider = Slider({0.0f, c.y, 0.0f}, false);
        slider.stop = true;
        // With the timer already full, the pause ends in the very next frame.
        slider.stopTimer = slider.howLongToStop;
        // Effects of earlier rows may still be in the scene, so only the difference counts.
        const int before = effects();
        Frame();  // the pause ends with the wall effect
        EXPECT_FALSE(slider.stop);
        EXPECT_EQ(effects() - before, c.shown ? 1 : 0);
    }
}

}  // namespace
