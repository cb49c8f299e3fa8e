#include <gtest/gtest.h>

#include "game/reset_records.h"

#include <cmath>

#include "content/characters/character_effects.h"
#include "content/pickups/pickup_templates.h"
#include "game/game_context.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "round_fixture.h"

namespace {

class PlayerTest : public RoundFixture {
protected:
    engine::Rigidbody2D& Body(Player& player) { return *player.playerRB.Get(); }

    // Without gravity and drag, and with a mass of 1, the force of a fwump is 50 × the speed it gives.
    void MakeForceMeasurable(Player& player) {
        Body(player).SetGravityScale(0.0f);
        Body(player).SetLinearDrag(0.0f);
        Body(player).SetMass(1.0f);
        Body(player).SetVelocity({0.0f, 0.0f});
    }
    // Fwumps this frame with the aim straight ahead; returns the force, measured over the next step.
    float FwumpForce(Player& player) {
        const glm::vec2 before = Body(player).Velocity();
        player.playerRotation = 0.0f;
        game().controls.control_Confirm = true;
        Frames(3);
        return glm::length(Body(player).Velocity() - before) / engine::Time::kFixedDeltaTime;
    }
    int TrackChildrenNamed(const char* name) const {
        int count = 0;
        for (const engine::GameObject* child : track.Children()) count += child->name == name ? 1 : 0;
        return count;
    }
};

TEST_F(PlayerTest, GrowsInHeldStillThenShowsMeterAndAim) {
    Player& player = SpawnPlayer();
    engine::GameObject& object = player.gameObject();
    EXPECT_EQ(object.transform.localScale, glm::vec3(0.0f));
    EXPECT_FALSE(player.allBoostBarRelated->ActiveSelf());
    EXPECT_FALSE(player.directionAngle->ActiveSelf());
    EXPECT_FALSE(player.deathSpot->ActiveSelf());

    Frames(kGrowFrames - 1);
    EXPECT_TRUE(player.playerGrowing);
    EXPECT_FLOAT_EQ(object.transform.Position().y, -3.0f);  // held, not falling
    EXPECT_EQ(TrackChildrenNamed(kSpawnPreambleTemplate), 1);
    Frame();
    EXPECT_FALSE(player.playerGrowing);
    EXPECT_EQ(object.transform.localScale, glm::vec3(Player::kGrownScale));
    EXPECT_TRUE(Body(player).Simulated());
    EXPECT_EQ(TrackChildrenNamed(kGrowParticleTemplate), 1);
    Frame();
    EXPECT_TRUE(player.allBoostBarRelated->ActiveSelf());
    EXPECT_TRUE(player.directionAngle->ActiveSelf());
}

TEST_F(PlayerTest, TapsWhileGrowingAreDropped) {
    Player& player = SpawnPlayer();
    Frames(60);
    game().controls.control_Confirm = true;
    Frames(kGrowFrames - 60);
    EXPECT_FALSE(game().controls.control_Confirm);
    Frames(5);
    EXPECT_EQ(game().round.currentRoundFwumps, 0);
    EXPECT_FALSE(player.leaveBehind->ActiveSelf());
}

TEST_F(PlayerTest, NoFwumpWhilePausedOrWithTouchDisabled) {
    Player& player = GrownPlayer();
    for (bool MenuState::*lock : {&MenuState::gamePaused, &MenuState::disableTouch}) {
        game().menu.*lock = true;
        game().controls.control_Confirm = true;
        Frame();
        game().menu.*lock = false;
        game().controls.ControlReset();
    }
    EXPECT_EQ(game().round.currentRoundFwumps, 0);
    EXPECT_TRUE(PlayerAlive());
    (void)player;
}

TEST_F(PlayerTest, AimSwingsBetweenItsLimitsAndTurnsWithAPause) {
    struct Case {
        bool longActive;
        float step;
    };
    for (const Case c : {Case{false, 2.0f}, Case{true, 1.0f}}) {
        SCOPED_TRACE(c.longActive ? "long" : "normal");
        Player& player = GrownPlayer();
        game().round.powerUp_Long_active = c.longActive;
        player.rotatingLeft = true;
        player.playerRotation = 0.0f;
        Frame();
        EXPECT_FLOAT_EQ(player.playerRotation, c.step);
        player.playerRotation = 55.0f;
        Frame();
        EXPECT_FLOAT_EQ(player.playerRotation, 55.0f + c.step);  // overshoots by one step
        Frame();
        EXPECT_FLOAT_EQ(player.playerRotation, 55.0f + c.step);  // the turn costs a frame
        EXPECT_FALSE(player.rotatingLeft);
        Frame();
        EXPECT_FLOAT_EQ(player.playerRotation, 55.0f);
        EXPECT_FLOAT_EQ(player.playerRotationIndicator->transform.LocalEulerZ(), 55.0f);
        engine.scene().Destroy(player.gameObject());
    }
}

TEST_F(PlayerTest, MeterPulsesBetweenBottomAndTop) {
    Player& player = GrownPlayer();
    player.boostGoingUp = true;
    player.playerBoostCurrent = 0.99f;
    Frame();
    EXPECT_FLOAT_EQ(player.playerBoostCurrent, 1.02f);
    Frame();
    EXPECT_FLOAT_EQ(player.playerBoostCurrent, 1.0f);
    EXPECT_FALSE(player.boostGoingUp);
    player.playerBoostCurrent = 0.08f;
    Frame();
    EXPECT_FLOAT_EQ(player.playerBoostCurrent, 0.1f);
    EXPECT_TRUE(player.boostGoingUp);
    Frame();
    EXPECT_NEAR(player.playerBoostCurrent, 0.13f, 1e-6f);
    Frame();  // the fill shows the meter as it was before this frame's step
    EXPECT_NEAR(player.playerBoostBarCurrent->transform.localScale.y, (0.13f - 0.1f) / 0.9f, 1e-5f);
}

// A fwump at the meter's top pushes with 5; the meter restarts at 0.1 and moves one step in the
// same frame, so a fwump in the next frame pushes with 0.65 or 0.35. Both pushes may land in one
// physics step, so the second goes sideways to be told apart.
TEST_F(PlayerTest, FwumpForceFollowsTheMeter) {
    struct Case {
        bool goingUp;
        float meter;
        float firstForce;
        float secondForce;
    };
    for (const Case c : {Case{false, 1.0f, 5.0f, 0.35f}, Case{true, 0.97f, 4.85f, 0.65f}}) {
        SCOPED_TRACE(c.goingUp ? "going up" : "going down");
        Player& player = GrownPlayer();
        MakeForceMeasurable(player);
        player.boostGoingUp = c.goingUp;
        player.playerBoostCurrent = c.meter;
        player.playerRotation = 0.0f;
        game().controls.control_Confirm = true;
        Frame();
        player.playerRotation = 90.0f;  // the second fwump pushes toward -x
        game().controls.control_Confirm = true;
        Frames(3);
        const glm::vec2 velocity = Body(player).Velocity() / engine::Time::kFixedDeltaTime;
        EXPECT_NEAR(velocity.y, c.firstForce, 1e-3f);
        EXPECT_NEAR(-velocity.x, c.secondForce, 1e-3f);
        EXPECT_EQ(game().round.currentRoundFwumps, 2);
        game().round.currentRoundFwumps = 0;
        engine.scene().Destroy(player.gameObject());
    }
}

TEST_F(PlayerTest, PowerEffectHoldsTheMeterFullAndWeakensEveryFwump) {
    Player& player = GrownPlayer();
    MakeForceMeasurable(player);
    game().round.powerUp_Power_active = true;
    Frame();
    EXPECT_EQ(player.playerBoostCurrent, 1.0f);
    EXPECT_NEAR(FwumpForce(player), 3.75f, 1e-3f);
    EXPECT_NEAR(FwumpForce(player), 3.75f, 1e-3f);
}

TEST_F(PlayerTest, FwumpTurnsByTheAimAndPushesAlongTheNewHeading) {
    Player& player = GrownPlayer();
    MakeForceMeasurable(player);
    player.playerBoostCurrent = 1.0f;
    player.boostGoingUp = false;
    player.rotatingLeft = true;
    player.playerRotation = 30.0f;
    game().controls.control_Confirm = true;
    Frame();
    EXPECT_FLOAT_EQ(player.gameObject().transform.EulerZ(), 30.0f);
    EXPECT_NEAR(player.playerRotation, 2.0f, 1e-5f);  // from 0, one swing step
    EXPECT_FALSE(game().controls.control_Confirm);
    Frames(2);
    const glm::vec2 velocity = Body(player).Velocity();
    EXPECT_NEAR(velocity.x, -5.0f * std::sin(glm::radians(30.0f)) * engine::Time::kFixedDeltaTime, 1e-5f);
    EXPECT_NEAR(velocity.y, 5.0f * std::cos(glm::radians(30.0f)) * engine::Time::kFixedDeltaTime, 1e-5f);
}

TEST_F(PlayerTest, FirstFwumpLeavesTheMarkAndEffectsGoInTurn) {
    Player& player = GrownPlayer();
    player.boostParticle.resize(2);
    player.rotatingLeft = true;
    game().round.powerUp_Long_active = true;  // each fwump reverses the swing too
    for (int expected : {1, 0, 1}) {
        const bool swing = player.rotatingLeft;
        game().controls.control_Confirm = true;
        Frame();
        EXPECT_EQ(player.boostCurrent, expected);
        EXPECT_NE(player.rotatingLeft, swing);
    }
    EXPECT_TRUE(player.leaveBehind->ActiveSelf());
    EXPECT_EQ(player.leaveBehind->Parent(), &track);
    EXPECT_TRUE(player.boostGlow->ActiveSelf());
    Frames(60);
    EXPECT_FALSE(player.boostGlow->ActiveSelf());
    EXPECT_FALSE(player.boostGlowing);
}

// What every solid contact or trigger entry does, by the other side's tag.
TEST_F(PlayerTest, ContactTable) {
    struct Case {
        const char* tag;
        bool trigger;
        bool power;
        bool dies;
        bool wins;
    };
    const Case cases[] = {
        {"Enemy", false, false, true, false},      {"Enemy", false, true, false, false},
        {"KillPlayer", false, false, true, false}, {"KillPlayer", false, true, true, false},
        {"RearBarrier", true, false, true, false}, {"RearBarrier", true, true, true, false},
        {"FinishLine", false, false, false, true}, {"Untagged", false, false, false, false},
    };
    // With power on, the blade reaches the hazard too and leaves its hit effect.
    RegisterPickupTemplates(engine.scene());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " power " << c.power);
        Player& player = GrownPlayer();
        game().round.gameOn = true;
        game().round.powerUp_Power_active = c.power;
        engine::GameObject& other = engine.scene().CreateObject("Other");
        other.tag = c.tag;
        other.transform.localPosition = player.gameObject().transform.Position();
        other.AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f)).SetTrigger(c.trigger);
        // The power blade may destroy the hazard itself.
        const engine::ObjectHandle otherHandle = other.Handle();
        Frames(2);
        EXPECT_EQ(!PlayerAlive(), c.dies || c.wins);
        EXPECT_EQ(game().round.wonRound, c.wins);
        EXPECT_EQ(game().round.gameOn, !(c.dies || c.wins));
        if (PlayerAlive()) engine.scene().Destroy(player.gameObject());
        if (engine::GameObject* left = otherHandle.Get()) engine.scene().Destroy(*left);
        Frame();
        ResetRecords(game());
    }
}

TEST_F(PlayerTest, DeathLeavesTrailSpotAndEffectOnTheTrackAndEndsTheRound) {
    Player& player = GrownPlayer();
    game().round.gameOn = true;
    engine::GameObject* trail = player.trail.Get();
    engine::GameObject* spot = player.deathSpot.Get();
    engine::GameObject* effects = player.allBoostParticles.Get();
    player.PlayerDeath();
    EXPECT_FALSE(game().round.gameOn);
    EXPECT_TRUE(game().round.waitATick);
    EXPECT_TRUE(game().menu.disableTouch);
    Frame();
    EXPECT_FALSE(PlayerAlive());
    EXPECT_EQ(trail->Parent(), &track);
    EXPECT_EQ(effects->Parent(), trail);
    EXPECT_TRUE(spot->ActiveInHierarchy());
    EXPECT_EQ(TrackChildrenNamed(kDeathParticleTemplate), 1);
    EXPECT_TRUE(game().shake.shakeSmall);
    EXPECT_EQ(game().tutorial.roundsPlayedSinceOpened, 1);
    EXPECT_EQ(game().save.extraPlayersUnlocked, 0);
}

TEST_F(PlayerTest, PauseMenuEndRoundKillsInTheNextFrameEvenWhileGrowing) {
    SpawnPlayer();
    game().round.gameOn = true;
    Frames(10);
    game().player.forceEndRound = true;
    Frame();
    EXPECT_FALSE(game().player.forceEndRound);
    EXPECT_FALSE(PlayerAlive());
    EXPECT_FALSE(game().round.gameOn);
}

// A win is no death: its own mark stays on the track, and the character flies off instead of bursting.
TEST_F(PlayerTest, AWinLeavesItsOwnMarkAndExitNotADeaths) {
    game().menu.playingChallenge = true;
    Player& player = GrownPlayer(3);
    engine::GameObject* deathMark = player.deathSpot.Get();
    engine::GameObject* winMark = player.winSpot.Get();
    EXPECT_FALSE(winMark->ActiveSelf());
    player.PlayerWin();
    Frame();
    EXPECT_TRUE(winMark->ActiveInHierarchy());
    EXPECT_FALSE(deathMark->ActiveSelf());
    EXPECT_EQ(TrackChildrenNamed(kDeathParticleTemplate), 0);
    EXPECT_EQ(TrackChildrenNamed("PlayerExit"), 1);
}

// Winning challenge 12 a second time raises no unlock notice.
TEST_F(PlayerTest, WinningAChallengeUnlocksItsCharacterOnce) {
    game().menu.playingChallenge = true;
    struct Win {
        int challenge;
        bool notice;
    };
    for (const Win win : {Win{5, true}, Win{12, true}, Win{12, false}}) {
        SCOPED_TRACE(win.challenge);
        game().notice.playerUnlockParticle = false;
        Player& player = GrownPlayer(win.challenge);
        player.PlayerWin();
        Frame();
        // The win is recorded as the challenge's time; the statistics then clear the flag.
        EXPECT_FLOAT_EQ(game().save.bestChallengeTimes[win.challenge - 1], game().round.currentRoundTime);
        EXPECT_EQ(game().save.extraPlayersUnlocked, 1);
        EXPECT_EQ(game().notice.playerUnlockParticle, win.notice);
    }
    EXPECT_EQ(game().save.player_05, 1);
    EXPECT_EQ(game().save.player_12, 1);
    EXPECT_EQ(game().save.player_04, 0);
}

// The character's physics: a full fwump straight up climbs about 8 and falls back in about 1.5 s.
// A full fwump lifts about 8 units, and the climb is held long enough for the aim and the
// meter, both restarted by the fwump, to line up for the next straight full one (~4.7 s).
TEST_F(PlayerTest, FullFwumpStraightUpRisesAndHoldsUntilTheNextOneLinesUp) {
    engine.scene().Instantiate(TestLevels().content.startingPiece, &track);
    Player& player = GrownPlayer();
    Frames(30);  // settle on the ledge
    const float rest = player.gameObject().transform.Position().y;
    player.playerBoostCurrent = 1.0f;
    player.boostGoingUp = false;
    player.playerRotation = 0.0f;
    game().controls.control_Confirm = true;
    Frames(2);
    // Clear of the ledge on the way down; moving the transform keeps the body's velocity.
    player.gameObject().transform.localPosition.x = 10.0f;
    float top = rest;
    constexpr int kNextStraightFwump = 283;
    for (int frame = 0; frame < kNextStraightFwump; ++frame) {
        top = std::max(top, player.gameObject().transform.Position().y);
        Frame();
    }
    EXPECT_GT(top - rest, 6.0f);
    EXPECT_LT(top - rest, 9.5f);
    EXPECT_GT(player.gameObject().transform.Position().y - rest, 7.0f);
}

}  // namespace
