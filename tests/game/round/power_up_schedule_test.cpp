/*
 * Runs a survival round frame by frame at 60 frames per second and checks when pickups appear,
 * which kind comes next, and how running effects hold the schedule up and end. The manager gets
 * its character names, pickup kinds, track and time countdown by hand in the constructor. A test
 * first calls StartClimbingRound, then works through the shared round state: it raises effect
 * flags itself, or lets SecondsUntilPickup count frames until powerupPresent goes up. The mode has
 * to be chosen before the round starts, which is why the challenge test changes it first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/text_label.h"
#include "round_fixture.h"

namespace {

// A survival round whose pickups are empty stand-ins, so only the schedule decides when they come.
class PowerUpScheduleTest : public RoundFixture {
protected:
    // The default initializers of round and timeGroup below have already run when this body
    // starts, so both can be used here.
    PowerUpScheduleTest() {
        for (int number = 0; number < kCharacterCount; ++number) round.player.push_back(CharacterTemplateName(number));
        round.levelPiecesParent = track.Handle();
        for (const char* kind : {"PickupA", "PickupB", "PickupC"}) {
            // The lambda copies the pointer in kind, because the loop variable is gone by the time
            // the template is built.
            engine.scene().RegisterTemplate(kind, [kind](engine::Scene& scene) -> engine::GameObject& {
                return scene.CreateObject(kind);
            });
            round.powerUps_All.push_back(kind);
        }
        TimeEffect().countdownParent = timeGroup.Handle();
        TimeEffect().countdownActual = &timeGroup.AddComponent<engine::TextLabel>();
        game().menu.playingSurvival = true;
    }

    GameplayManager::PowerUpTimer& TimeEffect() { return round.powerUps[IndexOf(PowerUpEffect::Time)]; }

    // A round already climbing: the clock, and with it the schedule, runs.
    void StartClimbingRound() {
        // The restart is requested while the transition covers the screen, and one frame carries
        // it out. playerStarted is then set by hand, so no fwump is needed.
        game().round.restartRound = true;
        game().menu.transitionCovering = true;
        Frame();
        game().menu.transitionCovering = false;
        game().round.playerStarted = true;
    }

    // Seconds of running until the next pickup appears (it is taken away at once, as if it crossed).
    float SecondsUntilPickup() {
        // Gives up after 3599 frames, just under a minute and well beyond the longest expected gap
        // of 30 s. The -1 then fails the caller's check.
        for (int frame = 1; frame < 60 * 60; ++frame) {
            Frame();
            if (game().round.powerupPresent) {
                game().round.powerupPresent = false;
                return frame * kFrame;
            }
        }
        return -1;
    }

    std::vector<std::string> PickupsOnStage() {
        std::vector<std::string> names;
        for (const engine::GameObject* object : engine.scene().Objects()) {
            // rfind with position 0 matches only at the start of the name, so this is a prefix
            // test.
            if (object->name.rfind("Pickup", 0) == 0 && !object->IsMarkedForDestruction()) names.push_back(object->name);
        }
        return names;
    }

    GameplayManager& round = engine.scene().CreateObject("GameplayManager").AddComponent<GameplayManager>();
    engine::GameObject& timeGroup = engine.scene().CreateObject("Time Countdown");
};

TEST_F(PowerUpScheduleTest, PickupsComeAfterTenThenTwentyTwentyFiveAndThirtySeconds) {
    StartClimbingRound();
    const float expected[] = {10.0f, 20.0f, 25.0f, 30.0f};
    // Each call starts where the last one stopped, so these are gaps: the pickups come at about
    // 10, 30, 55 and 85 s.
    for (const float seconds : expected) EXPECT_NEAR(SecondsUntilPickup(), seconds, 2 * kFrame);
}

TEST_F(PowerUpScheduleTest, TimeDuringAnEffectOrACrossingIsNotCounted) {
    StartClimbingRound();
    Seconds(9.0f);
    game().round.powerupPresent = true;  // something crosses for 5 s
    Seconds(5.0f);
    game().round.powerupPresent = false;
    game().round.powerUp_Stop_active = true;  // then an effect runs its 8 s
    Seconds(8.5f);
    EXPECT_FALSE(game().round.powerUp_Stop_active);
    EXPECT_TRUE(PickupsOnStage().empty());
    // 9 s before, about 0.5 s after the effect: 0.5 s of the 10 are left.
    EXPECT_NEAR(SecondsUntilPickup(), 0.5f, 3 * kFrame);
}

TEST_F(PowerUpScheduleTest, TheBagGivesEveryKindOnceBeforeAnyComesAgain) {
    StartClimbingRound();
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<std::string> kinds;
        for (int i = 0; i < 3; ++i) {
            // Stopping here on -1 also keeps back() below from being called on an empty list.
            ASSERT_GT(SecondsUntilPickup(), 0.0f);
            const std::vector<std::string> onStage = PickupsOnStage();
            kinds.insert(onStage.back());
        }
        EXPECT_EQ(kinds.size(), 3u) << "cycle " << cycle;
    }
}

TEST_F(PowerUpScheduleTest, NoPickupInAChallenge) {
    game().menu.playingSurvival = false;
    game().menu.playingChallenge = true;
    game().save.currentChallenge = 1;
    StartClimbingRound();
    Seconds(40.0f);
    EXPECT_TRUE(PickupsOnStage().empty());
    EXPECT_FALSE(game().round.powerupPresent);
}

TEST_F(PowerUpScheduleTest, CountdownShowsTheFullTimeFirstAndEndsAfterIt) {
    StartClimbingRound();
    game().round.powerUp_Time_active = true;
    Frame();
    EXPECT_EQ(TimeEffect().countdownActual->text, "8.00");
    EXPECT_TRUE(timeGroup.ActiveSelf());
    EXPECT_EQ(game().round.powerUp_TimeSpeed, 0.4f);
    // 480 frames use up the 8 s, and one more passes before the end is checked.
    Seconds(8.0f);
    Frame();
    EXPECT_FALSE(game().round.powerUp_Time_active);
    EXPECT_FALSE(timeGroup.ActiveSelf());
    EXPECT_EQ(TimeEffect().countdownActual->text, "");
    EXPECT_EQ(game().round.powerUp_TimeSpeed, 1.0f);
}

TEST_F(PowerUpScheduleTest, EffectsEndWhenTheRoundEnds) {
    StartClimbingRound();
    game().round.powerUp_Weight_active = true;
    game().round.powerUp_Time_active = true;
    Frame();
    EXPECT_EQ(game().round.powerUp_Weight, 0.0f);
    // EndRound leaves the clearing of the effects to the manager's next frame.
    GameplayManager::EndRound(game());
    Frame();
    EXPECT_FALSE(game().round.powerUp_Weight_active || game().round.powerUp_Time_active);
    EXPECT_EQ(game().round.powerUp_Weight, 1.0f);
    EXPECT_EQ(game().round.powerUp_TimeSpeed, 1.0f);
    // A full timer lets the next effect of this kind start from its whole length.
    EXPECT_EQ(TimeEffect().timer, TimeEffect().HowLong);
}

}  // namespace
