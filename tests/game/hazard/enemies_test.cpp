/*
 * Puts single hazards of kinds 2 to 5 on a track piece, runs a few frames or physics steps and
 * compares their turn, scale, sound position or push with worked values. Tables of cases run
 * inside one scene, where the hazards of earlier rows stay, so each row sets the round's factors
 * it depends on and the force tests keep their rows apart in height. The spin tests read
 * transforms after whole frames. The force tests read the velocity of a free body, either after
 * one report handed over by hand or after the template's own area has acted.
 */
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/particle_system.h"
#include "game/hazard/enemy_02.h"
#include "game/hazard/enemy_03.h"
#include "game/hazard/enemy_04.h"
#include "game/hazard/enemy_05.h"
#include "game/hazard/hazard_fixture.h"

namespace {

// Signed turn from one angle to another, in (-180, 180].
float TurnBetween(float from, float to) {
    // The remainder keeps the sign of the difference and lies within a full turn, so one
    // correction is enough. From 350 to 10 it is -340, which becomes 20; from 270 to 90 it is
    // -180, which becomes 180.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn <= -180.0f) turn += 360.0f;
    return turn;
}

using EnemySpinTest = HazardFixture;

// At time factor 1 a frame changes the scale by 0.002 and the angle by 4 degrees; at 0.4 these are
// 0.0008 and 1.6. The limit is judged before the step: 0.1999 still grows to 0.2019, and only the
// next frame finds it too large, sets it to 0.2 and turns to shrinking. The second and fourth rows
// start where the first and third end, so each pair follows a saw over one limit.
TEST_F(EnemySpinTest, SawSpinsAndBreathesJudgedByItsCurrentScale) {
    struct Case {
        float scale;
        bool growing;
        bool spinDirection;
        float timeSpeed;
        float scaleAfter;
        bool growingAfter;
        float turn;
    };
    for (const Case& c : {Case{0.1999f, true, true, 1.0f, 0.2019f, true, 4.0f},
                          Case{0.2019f, true, true, 1.0f, 0.2f, false, 4.0f},
                          Case{0.1001f, false, false, 1.0f, 0.0981f, false, -4.0f},
                          Case{0.0981f, false, false, 1.0f, 0.1f, true, -4.0f},
                          Case{0.15f, true, false, 0.4f, 0.1508f, true, -1.6f},
                          Case{0.15f, false, true, 0.4f, 0.1492f, false, 1.6f}}) {
        SCOPED_TRACE(testing::Message() << c.scale << (c.growing ? " growing" : " shrinking"));
        game().round.powerUp_TimeSpeed = c.timeSpeed;
        auto& saw = HazardComponent<Enemy_02>(kEnemy02Template);
        saw.transform().localScale = glm::vec3(c.scale);
        saw.enemyGrowing = c.growing;
        saw.spinDirection = c.spinDirection;
        // A known starting angle, whatever the template brings, for the turn to be measured from.
        saw.transform().SetLocalEulerZ(90.0f);
        Frame();
        EXPECT_NEAR(saw.transform().localScale.x, c.scaleAfter, 1e-6f);
        EXPECT_NEAR(saw.transform().localScale.z, c.scaleAfter, 1e-6f);
        EXPECT_EQ(saw.enemyGrowing, c.growingAfter);
        EXPECT_NEAR(TurnBetween(90.0f, saw.transform().LocalEulerZ()), c.turn, 1e-3f);
    }
}

// The bar turns one degree a frame at factor 1. The angle is first read after one frame, so the
// start-up is left out and three plain frames are measured: 1.2 degrees at factor 0.4.
TEST_F(EnemySpinTest, BarTurnsBySpinSpeedTimesTheTimeFactor) {
    struct Case {
        bool spinDirection;
        float timeSpeed;
        float turn;
    };
    for (const Case& c : {Case{true, 1.0f, 1.0f}, Case{false, 1.0f, -1.0f}, Case{true, 0.4f, 0.4f}}) {
        SCOPED_TRACE(testing::Message() << c.spinDirection << " " << c.timeSpeed);
        game().round.powerUp_TimeSpeed = c.timeSpeed;
        auto& bar = HazardComponent<Enemy_03>(kEnemy03Template);
        bar.spinDirection = c.spinDirection;
        Frame();
        const float before = bar.transform().LocalEulerZ();
        Frames(3);
        EXPECT_NEAR(TurnBetween(before, bar.transform().LocalEulerZ()), 3.0f * c.turn, 1e-3f);
    }
}

// Kinds 2, 3 and 5 keep their looping sound on the track's centre line under their parent.
TEST_F(EnemySpinTest, SoundEmitterMovesUnderTheParentAtTheCentreLine) {
    // The piece stands off the centre, so the centre line differs from the piece's own middle. A
    // hazard at (1.5, 2) on it is at (2, 12) in the world, and its emitter must end at (0, 12): x
    // is corrected, y is kept.
    piece.transform.localPosition = {0.5f, 10.0f, 0.0f};
    for (const char* kind : {kEnemy02Template, kEnemy03Template, kEnemy05Template}) {
        SCOPED_TRACE(kind);
        engine::GameObject& hazard = Hazard(kind, {1.5f, 2.0f, 0.0f});
        // The emitter must be found before the first frame, which moves it out from under the
        // hazard.
        engine::GameObject* emitter = hazard.FindChild("Sound Emitter");
        ASSERT_NE(emitter, nullptr);
        Frame();
        EXPECT_EQ(emitter->Parent(), &piece);
        EXPECT_NEAR(emitter->transform.Position().x, 0.0f, 1e-6f);
        EXPECT_NEAR(emitter->transform.Position().y, 12.0f, 1e-5f);
    }
}

// Pushes and pulls measured on a free body of mass 1: a force F over one step leaves F × 0.02.
class EnemyForceTest : public HazardFixture {
protected:
    // The flag and the factor are set together: weight 0 while active, 1 otherwise. A row without
    // the power-up thereby undoes the row before.
    void WithWeightPowerUp(bool active) {
        game().round.powerUp_Weight_active = active;
        game().round.powerUp_Weight = active ? 0.0f : 1.0f;
    }
    // Hands the hazard one physics-step report of the player in its area, then steps once.
    template <class T>
    glm::vec2 VelocityAfterOneReport(T& hazard, engine::GameObject& player) {
        // The callback is called directly, so the two need not touch. The player must carry a
        // circle collider and a body, as both are used without a null check.
        hazard.OnTriggerStay2D(*player.GetComponent<engine::CircleCollider2D>());
        PhysicsFrame();
        return player.GetComponent<engine::Rigidbody2D>()->Velocity();
    }
    static constexpr float kStep = engine::Time::kFixedDeltaTime;
};

// A push of 0.01 over one step of 0.02 s leaves a velocity of 0.0002, and at time factor 0.4 it
// leaves 0.00008. The tolerance of 1e-7 is far below both.
TEST_F(EnemyForceTest, RailPushesAlongItsDirectionUnlessWeightless) {
    struct Case {
        bool goingRight;
        float timeSpeed;
        bool weightless;
        float velocity;
    };
    int row = 0;
    for (const Case& c : {Case{true, 1.0f, false, 0.01f * kStep}, Case{false, 1.0f, false, -0.01f * kStep},
                          Case{true, 0.4f, false, 0.004f * kStep}, Case{false, 1.0f, true, 0.0f}}) {
        SCOPED_TRACE(row);
        game().round.powerUp_TimeSpeed = c.timeSpeed;
        WithWeightPowerUp(c.weightless);
        // A bare rail with no area of its own, so only the report below pushes.
        engine::GameObject& object = engine.scene().CreateObject("Rail", &piece);
        auto& rail = object.AddComponent<Enemy_04>();
        rail.goingRight = c.goingRight;
        // Players of earlier rows stay in the scene, so each new one stands 30 units above the
        // last.
        engine::GameObject& player = PlayerStandIn({0.0f, 30.0f * float(++row), 0.0f});
        Frame();
        const glm::vec2 velocity = VelocityAfterOneReport(rail, player);
        EXPECT_NEAR(velocity.x, c.velocity, 1e-7f);
        EXPECT_NEAR(velocity.y, 0.0f, 1e-7f);
    }
}

// Here the whole template is used, so its own area must notice the player come and go. The arrows
// run at 1.5 while pushing, stand still under the player when weightless, and idle at 0.25 once
// the player has left, with the power-up or without.
TEST_F(EnemyForceTest, RailShowsItsPushWhileThePlayerIsOnIt) {
    for (bool weightless : {false, true}) {
        SCOPED_TRACE(weightless);
        WithWeightPowerUp(weightless);
        auto& rail = HazardComponent<Enemy_04>(kEnemy04Template, {0.0f, weightless ? 20.0f : 0.0f, 0.0f});
        rail.goingRight = false;
        engine::GameObject& player = PlayerStandIn(rail.transform().Position() + glm::vec3(0.0f, 0.3f, 0.0f));
        Frames(10);
        EXPECT_FALSE(rail.arrowsRight->ActiveSelf());
        ASSERT_TRUE(rail.arrowsLeft->ActiveSelf());
        const auto& arrows = *rail.arrowsLeft->GetComponent<engine::ParticleSystem>();
        EXPECT_TRUE(rail.activeRail->ActiveSelf());
        EXPECT_FLOAT_EQ(arrows.simulationSpeed, weightless ? 0.0f : 1.5f);
        const float vx = player.GetComponent<engine::Rigidbody2D>()->Velocity().x;
        if (weightless) {
            EXPECT_EQ(vx, 0.0f);
        } else {
            EXPECT_LT(vx, 0.0f);  // a left rail pushes left
        }
        // Far outside the area, so the rail must go back to idle.
        player.transform.localPosition = {0.0f, 100.0f, 0.0f};
        Frames(3);
        EXPECT_FALSE(rail.activeRail->ActiveSelf());
        EXPECT_FLOAT_EQ(arrows.simulationSpeed, 0.25f);
        engine.scene().Destroy(player);
    }
}

// The power rises evenly with distance and stops at 2 units. At 0.5 it is 0.01 + 0.02 × 0.25 =
// 0.015, at 1 it is 0.02, and at 3 it is held at 0.03, or 0.012 with time factor 0.4. A player
// below the centre is pulled up, so the sign follows the side.
TEST_F(EnemyForceTest, WellPullsTowardItsCentreHarderFartherOut) {
    struct Case {
        glm::vec3 player;
        float timeSpeed;
        bool weightless;
        glm::vec2 velocity;
    };
    // Powers 0.01 at the centre to 0.03 from 2 units out.
    for (const Case& c : {Case{{3.0f, 0.0f, 0.0f}, 1.0f, false, {-0.03f * kStep, 0.0f}},
                          Case{{1.0f, 0.0f, 0.0f}, 1.0f, false, {-0.02f * kStep, 0.0f}},
                          Case{{0.0f, -0.5f, 0.0f}, 1.0f, false, {0.0f, 0.015f * kStep}},
                          Case{{3.0f, 0.0f, 0.0f}, 0.4f, false, {-0.012f * kStep, 0.0f}},
                          Case{{3.0f, 0.0f, 0.0f}, 1.0f, true, {0.0f, 0.0f}}}) {
        SCOPED_TRACE(testing::Message() << c.player.x << " " << c.player.y << " " << c.timeSpeed);
        game().round.powerUp_TimeSpeed = c.timeSpeed;
        WithWeightPowerUp(c.weightless);
        // A bare well with no area of its own, far from the other rows.
        engine::GameObject& object = engine.scene().CreateObject("Well", &piece);
        // The well and the core of each row stay in the scene, so the object count grows and the
        // next well lies at least 20 units higher.
        object.transform.localPosition = {0.0f, float(engine.scene().ObjectCount()) * 10.0f, 0.0f};
        auto& well = object.AddComponent<Enemy_05>();
        // A well goes when its core does, so a bare one needs a core to point to.
        well.actualCollider = engine.scene().CreateObject("Core", &object).Handle();
        well.minPower = 0.01f;
        well.maxPower = 0.03f;
        well.maxDistance = 2.0f;
        engine::GameObject& player = PlayerStandIn(object.transform.Position() + c.player);
        Frame();
        const glm::vec2 velocity = VelocityAfterOneReport(well, player);
        EXPECT_NEAR(velocity.x, c.velocity.x, 1e-7f);
        EXPECT_NEAR(velocity.y, c.velocity.y, 1e-7f);
    }
}

// No report is handed over here: the template's own area must find the player 1.5 units to the
// right and pull it left.
TEST_F(EnemyForceTest, WellAreaPullsThePlayerIn) {
    auto& well = HazardComponent<Enemy_05>(kEnemy05Template);
    engine::GameObject& player = PlayerStandIn({1.5f, 0.0f, 0.0f});
    Frames(10);
    EXPECT_LT(player.GetComponent<engine::Rigidbody2D>()->Velocity().x, 0.0f);
    EXPECT_TRUE(well.actualCollider->CompareTag("Enemy"));
}

TEST_F(EnemyForceTest, WellGoesWithItsKillingCore) {
    auto& well = HazardComponent<Enemy_05>(kEnemy05Template);
    // The handle turns false when the object is gone, whereas the reference to the well must not
    // be used after that.
    const engine::ObjectHandle handle = well.gameObject().Handle();
    // The well must outlast these frames while its core lives. They also let the emitter move to
    // the piece, which is why it survives the well.
    Frames(3);
    ASSERT_TRUE(handle);
    engine.scene().Destroy(*well.actualCollider.Get());  // as a blade or a bomb does
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(piece.Children().size(), 1u);  // only its sound emitter stays on the piece
}

}  // namespace
