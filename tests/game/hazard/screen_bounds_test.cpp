/*
 * Checks what depends on the edges of the camera's view: the markers set on them, the screen size
 * measure, and the objects and streaks that fade by where they stand in the view. The tests place
 * the view by moving the fixture's camera, run frames, and then read positions, scale and alpha. A
 * faded object is destroyed at the end, so tests keep a handle and ask it, rather than a
 * reference, whether the object still exists.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "content/pickups/incoming_marks.h"
#include "content/pickups/screen_bounds.h"
#include "engine/physics/edge_trigger_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazard/fade_once_in_screen.h"
#include "game/hazard/incoming_enemy_trail_fade.h"
#include "game/hazard/incoming_powerup_trail_fade.h"
#include "game/hazard/screen_size.h"
#include "pickup_fixture.h"

namespace {

class ScreenBoundsTest : public PickupFixture {
protected:
    // 1280 × 720: the view is 16 high and 28.44 wide.
    static constexpr float kHalfWidth = kHalfHeight * 16.0f / 9.0f;

    engine::Camera& View() { return *camera.GetComponent<engine::Camera>(); }
    ScreenBoundsDefine& BuildBounds() {
        return *BuildScreenBounds(engine.scene(), camera, View()).GetComponent<ScreenBoundsDefine>();
    }
    void MoveViewTo(float y) { camera.transform.localPosition.y = y; }
    // The scaler is the frame's length counted in 60 Hz frames: 1 for 1/60 s, 2 for 1/30 s. It is
    // set before the frame runs, so that code scaling by it works with this frame's length.
    void FrameAt(float dt) {
        game().menu.scaler = dt * 60.0f;
        engine.Frame(dt);
    }
    // An object that fades once in view, drawn half transparent.
    FadeOnceInScreen& Fader(glm::vec2 at, float delay) {
        engine::GameObject& object = engine.scene().CreateObject("Fader");
        object.transform.localPosition = {at, 0.0f};
        object.AddComponent<engine::SpriteRenderer>().color = engine::colors::kWhite.WithAlpha(0.5f);
        object.AddComponent<engine::EdgeTriggerBody>();
        auto& fade = object.AddComponent<FadeOnceInScreen>();
        fade.howLongBeforeFadeStarts = delay;
        return fade;
    }
    static float Alpha(const engine::GameObject& object) {
        return object.GetComponent<engine::SpriteRenderer>()->color.a;
    }
};

TEST_F(ScreenBoundsTest, MarkersSitOnTheViewEdgesAndMoveAgainOnlyOnRequest) {
    MoveViewTo(5.0f);
    ScreenBoundsDefine& bounds = BuildBounds();
    Frame();
    EXPECT_NEAR(bounds.screenLeft->transform.Position().x, -kHalfWidth, 1e-4f);
    EXPECT_NEAR(bounds.screenRight->transform.Position().x, kHalfWidth, 1e-4f);
    EXPECT_FLOAT_EQ(bounds.screenLeft->transform.Position().y, 5.0f);
    // With a half height of 8 and the view at 5, the top is 5 + 8 = 13 and the bottom 5 - 8 = -3.
    EXPECT_FLOAT_EQ(bounds.screenTop->transform.Position().y, 13.0f);
    EXPECT_FLOAT_EQ(bounds.screenBottom->transform.Position().y, -3.0f);
    EXPECT_FLOAT_EQ(bounds.screenTop->transform.Position().x, 0.0f);
    EXPECT_NEAR(bounds.emptyObject->transform.Position().x, -kHalfWidth, 1e-4f);
    EXPECT_FLOAT_EQ(bounds.emptyObject->transform.Position().y, -3.0f);
    for (const auto* marker : {&bounds.screenLeft, &bounds.screenRight, &bounds.screenTop, &bounds.screenBottom}) {
        EXPECT_TRUE((*marker)->CompareTag("ScreenBounds"));
    }

    // Children of the camera: they climb with it.
    MoveViewTo(25.0f);
    View().orthographicSize = 4.0f;
    Frame();
    // The smaller view alone moves nothing: the top marker keeps its old offset, 25 + 8 = 33.
    // After the refresh request below it is at 25 + 4 = 29.
    EXPECT_FLOAT_EQ(bounds.screenTop->transform.Position().y, 33.0f);
    game().screenBounds.screenBoundsRefresh = true;
    Frame();
    EXPECT_FALSE(game().screenBounds.screenBoundsRefresh);
    EXPECT_FLOAT_EQ(bounds.screenTop->transform.Position().y, 29.0f);
    EXPECT_FLOAT_EQ(bounds.screenBottom->transform.Position().y, 21.0f);
}

TEST_F(ScreenBoundsTest, ScreenSizeIsTwiceTheHeightOfTheViewTop) {
    // The result depends on where the camera stands: at y = 2 the top is at 10, which gives 20
    // although the view is still 16 high.
    for (auto [y, height] : {std::tuple{0.0f, 16.0f}, {2.0f, 20.0f}}) {
        MoveViewTo(y);
        EXPECT_FLOAT_EQ(ScreenSize::GetScreenToWorldHeight(View()), height) << y;
    }
}

TEST_F(ScreenBoundsTest, FaderStartsOnEnteringTheViewAndIsGoneAboutTwoSecondsLater) {
    BuildBounds();
    // At 20 the object is outside a view spanning -8 to 8, and inside once the view moves to 18
    // and spans 10 to 26.
    FadeOnceInScreen& fade = Fader({1.0f, 20.0f}, 1.0f);
    const engine::ObjectHandle object = fade.gameObject().Handle();
    Seconds(1.0f);
    EXPECT_FALSE(fade.startFade);
    EXPECT_FLOAT_EQ(Alpha(*object.Get()), 0.5f);  // untouched until seen

    MoveViewTo(18.0f);
    Frames(2);
    EXPECT_TRUE(fade.startFade);
    EXPECT_FALSE(fade.temp->Enabled());
    Seconds(1.5f);
    // One second of delay, then half of a one-second fade from full alpha. A fade down from the
    // object's own 0.5 would be near 0.25 here.
    EXPECT_NEAR(Alpha(*object.Get()), 0.5f, 0.05f);
    Seconds(0.45f);
    ASSERT_TRUE(object);
    Seconds(0.1f);
    EXPECT_FALSE(object);
}

TEST_F(ScreenBoundsTest, EnemyStreakStaysFullUntilBelowTheTopTenthThenFadesIn40Steps) {
    // The fade line is at 0.9 of the view: y = 6.4 with the view centred on 0.
    engine::GameObject& streak = engine.scene().Instantiate(kIncomingEnemyStreakTemplate, {0.0f, 6.5f, 0.0f});
    const engine::ObjectHandle handle = streak.Handle();
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(Alpha(streak), 1.0f);

    MoveViewTo(0.2f);
    // Moving the view up by 0.2 lifts the fade line to 6.6, above the streak at 6.5. Each frame
    // then takes 1/40 of the alpha, so 20 frames leave half.
    Frames(20);
    EXPECT_NEAR(Alpha(streak), 0.5f, 1e-3f);
    Frames(19);
    ASSERT_TRUE(handle);
    Frames(2);
    EXPECT_FALSE(handle);
}

TEST_F(ScreenBoundsTest, PickupStreakWidensPerFrameSettlesAtTenAndFadesInGameTime) {
    // Widening counts frames; fading counts game time.
    for (auto [dt, fadeFrames] : {std::tuple{1.0f / 60.0f, 40}, {1.0f / 30.0f, 20}}) {
        SCOPED_TRACE(fadeFrames);
        engine::GameObject& streak = engine.scene().Instantiate(kIncomingPowerupStreakTemplate, {0.0f, 2.0f, 0.0f});
        const engine::ObjectHandle handle = streak.Handle();
        for (int frame = 0; frame < 40; ++frame) FrameAt(dt);
        // Forty widening frames end at 15 for both frame lengths; the next frame sets 10, with
        // alpha still full.
        EXPECT_FLOAT_EQ(streak.transform.localScale.x, 15.0f);
        FrameAt(dt);
        EXPECT_FLOAT_EQ(streak.transform.localScale.x, 10.0f);
        EXPECT_FLOAT_EQ(Alpha(streak), 1.0f);
        // 40 frames of 1/60 s and 20 of 1/30 s are both two thirds of a second. One frame short of
        // that, the streak must still exist.
        for (int frame = 0; frame < fadeFrames - 1; ++frame) FrameAt(dt);
        ASSERT_TRUE(handle);
        EXPECT_FLOAT_EQ(streak.transform.localScale.y, 1.0f);
        FrameAt(dt);
        FrameAt(dt);
        EXPECT_FALSE(handle);
    }
}

TEST_F(ScreenBoundsTest, PickupsAndHazardsLeaveTheirStreaksOnTheTrack) {
    BuildBounds();
    engine.scene().Instantiate(kPowerupLongTemplate, {8.5f, 4.0f, 0.0f});
    engine::GameObject& hazard = StandInEnemy({2.0f, 30.0f});
    AnnounceIncomingEnemy(engine.scene(), hazard, 2.0f);
    Frame();
    const engine::GameObject* pickupStreak = TrackChildNamed(kIncomingPowerupStreakTemplate);
    ASSERT_NE(pickupStreak, nullptr);
    // The streak takes the pickup's height but lies at x = 0, not at the pickup's 8.5. The enemy
    // streak below keeps its hazard's x.
    EXPECT_EQ(pickupStreak->transform.Position(), glm::vec3(0.0f, 4.0f, 0.0f));
    const engine::GameObject* enemyStreak = TrackChildNamed(kIncomingEnemyStreakTemplate);
    ASSERT_NE(enemyStreak, nullptr);
    EXPECT_EQ(enemyStreak->transform.Position(), glm::vec3(2.0f, 30.0f, 0.0f));

    // The hazard's warning ring waits to be seen.
    const FadeOnceInScreen* ring = hazard.GetComponentInChildren<FadeOnceInScreen>();
    ASSERT_NE(ring, nullptr);
    Frames(3);
    EXPECT_FALSE(ring->startFade);
    MoveViewTo(27.0f);
    Frames(2);
    EXPECT_TRUE(ring->startFade);
}

}  // namespace
