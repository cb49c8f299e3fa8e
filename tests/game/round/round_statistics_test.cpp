#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/pickups/pickup_templates.h"
#include "content/round_display.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "presentation/expand_contract.h"
#include "round_fixture.h"

namespace {

// A round with the game's own display and no track, so the player can be set at any height.
class RoundStatisticsTest : public RoundFixture {
protected:
    // The manager, the button group and the share button are members with default initializers, so
    // they exist before this body runs.
    RoundStatisticsTest() {
        for (int number = 0; number < kCharacterCount; ++number) round.player.push_back(CharacterTemplateName(number));
        round.levelPiecesParent = track.Handle();
        BuildRoundDisplay(engine.scene(), round);
        // The end-of-round group and its share button belong to the menus' scene.
        round.menuButtons = menuButtons.Handle();
        round.share_Button = shareButton.Handle();
        menuButtons.SetActive(false);
        game().menu.playingSurvival = true;
        // With the tutorial on, distances below 2 get no mark; tests that need that turn it on
        // themselves.
        game().tutorial.tutorial = false;
    }

    void PlayChallenge(int challenge) {
        game().menu.playingSurvival = false;
        game().menu.playingChallenge = true;
        game().save.currentChallenge = challenge;
    }
    // The last round's player goes, as it would on its death.
    void StartCoveredRound() {
        // The handle is empty before the first round and after ScoreWithoutPlayer has removed the
        // player, hence the check.
        if (engine::GameObject* last = round.playerCurrent.Get()) engine.scene().Destroy(*last);
        game().round.restartRound = true;
        game().menu.transitionCovering = true;
        Frame();
        game().menu.transitionCovering = false;
    }
    // Holds the player this many score units above its start for one frame.
    void ClimbTo(float distance) {
        // One score unit is 4 world units, so a distance of 5 puts the player 20 above its start.
        // The body can still drift during the frame, so tests pick heights clearly short of a mark
        // or past it.
        round.playerCurrent->transform.localPosition.y = round.playerStartPosition + distance * 4.0f;
        Frame();
    }
    // The score as the round measured it, without a player whose body would drift.
    void ScoreWithoutPlayer(float distance) {
        engine.scene().Destroy(*round.playerCurrent.Get());
        // This frame completes the removal of the player. The score is written after it, and the
        // second frame brings it to the label.
        Frame();
        game().round.currentRoundScore = distance;
        Frame();
    }
    void EndAndWaitForTheEndScreen() {
        GameplayManager::EndRound(game());
        // The end screen follows EndRound with a delay; 1.3 s, or 78 frames, is long enough for it
        // to be up.
        Seconds(1.3f);
    }
    int Count(const std::string& name) const {
        int count = 0;
        // Looks at direct children of the track, which is where the bursts are placed.
        for (const engine::GameObject* child : track.Children()) count += child->name == name;
        return count;
    }
    // An empty handle counts as not shown, and so does an active object under a hidden parent.
    static bool Shown(const engine::ObjectHandle& handle) { return handle && handle->ActiveInHierarchy(); }
    static bool Shown(const GameplayManager::Label& label) { return label && label->gameObject().ActiveInHierarchy(); }
    // Unlike Shown, this needs a label that is set.
    static std::string Text(const GameplayManager::Label& label) { return label->text; }

    GameplayManager& round = engine.scene().CreateObject("GameplayManager").AddComponent<GameplayManager>();
    engine::GameObject& menuButtons = engine.scene().CreateObject("EndOfRoundButtons");
    // Has to be declared after menuButtons, since its initializer uses that object as the parent.
    engine::GameObject& shareButton = engine.scene().CreateObject("Button_Sharescore", &menuButtons);
};

// A running effect shows beside the score, under the same face as the pickup that started it.
TEST_F(RoundStatisticsTest, AnEffectsCountdownStandsBesideTheScoreUnderItsPickupsFace) {
    RegisterPickupTemplates(engine.scene());
    const glm::vec3 score = round.statsUI_CurrentScore->transform.localPosition;
    // The order has to match kPowerUpEffects, because one index picks both the pickup here and the
    // countdown in round.powerUps.
    const char* pickups[kPowerUpEffectCount] = {kPowerupTimeTemplate, kPowerupWeightTemplate, kPowerupPowerTemplate,
                                                kPowerupStopTemplate, kPowerupLongTemplate};
    for (size_t effect = 0; effect < kPowerUpEffectCount; ++effect) {
        SCOPED_TRACE(kPowerUpEffects[effect].name);
        const engine::GameObject& countdown = *round.powerUps[effect].countdownParent.Get();
        EXPECT_NEAR(countdown.transform.localPosition.y, score.y, 0.5f);
        EXPECT_LT(std::abs(countdown.transform.localPosition.x - score.x), 4.0f);
        const engine::GameObject* badge = countdown.FindChild("Badge");
        ASSERT_NE(badge, nullptr);
        const engine::GameObject& pickup = *engine.scene().Instantiate(pickups[effect], glm::vec3(0.0f)).FindChild("Pickup");
        for (const char* part : {"Rim", "Body"}) {
            const auto* shown = badge->FindChild(part)->GetComponent<engine::SpriteRenderer>();
            const auto* original = pickup.FindChild(part)->GetComponent<engine::SpriteRenderer>();
            EXPECT_EQ(shown->shape.kind, original->shape.kind) << part;
            EXPECT_EQ(shown->color, original->color) << part;
            // The badge belongs to the display, so it has to be drawn in screen space, unlike the
            // shape and colour, which are compared with the pickup's.
            EXPECT_TRUE(shown->screenSpace) << part;
        }
    }
}

TEST_F(RoundStatisticsTest, DistancesShowAHundredTimesRoundedHalfToEven) {
    struct Case {
        float distance;
        const char* shown;
    };
    // 12.125 and 12.375 are exact as floats, so they give true halves: 1212.5 goes down to the
    // even 1212 and 1237.5 up to the even 1238. Rounding halves up would show 1213 for the first.
    for (const Case c : {Case{12.125f, "1212"}, Case{12.375f, "1238"}, Case{0.25f, "25"}, Case{1.0f / 3.0f, "33"}}) {
        SCOPED_TRACE(c.shown);
        // Makes each case a new best. Otherwise 0.25, coming after 12.375, would leave 1238 in the
        // best label.
        game().save.furthestDistanceTravelled = 0;
        StartCoveredRound();
        ScoreWithoutPlayer(c.distance);
        EXPECT_EQ(Text(round.currentRoundScoreText), c.shown);
        EndAndWaitForTheEndScreen();
        EXPECT_EQ(Text(round.bestDistanceText), c.shown);
    }
}

TEST_F(RoundStatisticsTest, TheClockShowsTwoDecimalsInBothTimeLabelsAndFwumpsCount) {
    StartCoveredRound();
    // A rise of 0.1 score units, or 0.4 world units, is enough to count as started.
    ClimbTo(0.1f);  // the clock starts in the next frame
    EXPECT_FALSE(Shown(round.beatFlasher));
    game().round.currentRoundFwumps = 3;
    // 30 frames of 1/60 s make 0.5 s, and the frame inside ClimbTo adds nothing to it.
    Frames(30);
    EXPECT_NEAR(game().round.currentRoundTime, 0.5f, 1e-5f);
    EXPECT_EQ(Text(round.currentRoundTimeText), "0.50");
    EXPECT_EQ(Text(round.currentRoundTimeText_challenge), "0.50");
    EXPECT_EQ(Text(round.currentRoundFwumpsText), "3");
    EXPECT_TRUE(Shown(round.beatFlasher));
    GameplayManager::EndRound(game());
    Frame();
    EXPECT_FALSE(Shown(round.beatFlasher));
}

TEST_F(RoundStatisticsTest, MarksStandOnlyForDistancesWorthMarkingAndBurstOnlyThen) {
    struct Case {
        const char* name;
        bool tutorial;
        float last;
        float best;
        bool lastMarked;
        bool bestMarked;
    };
    // Each row gives the saved last and best distances and which of the two marks should stand. In
    // the final row both would stand at 3.0, so the best mark takes the place.
    const Case cases[] = {
        {"first round", false, 0.0f, 0.0f, false, false},
        {"tutorial hides short distances", true, 1.0f, 1.5f, false, false},
        {"tutorial marks from 2 on", true, 2.0f, 2.5f, true, true},
        {"without the tutorial short distances count", false, 1.0f, 1.5f, true, true},
        {"last equal to best: one mark", false, 3.0f, 3.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().tutorial.tutorial = c.tutorial;
        // Ending the previous case's round wrote its own distances to the save, so both are set
        // again before the start places the marks.
        game().save.lastRoundTravelled = c.last;
        game().save.furthestDistanceTravelled = c.best;
        StartCoveredRound();
        EXPECT_EQ(Shown(round.lastRoundIndicator), c.lastMarked);
        EXPECT_EQ(Shown(round.bestRoundIndicator), c.bestMarked);
        if (c.bestMarked) {
            EXPECT_FLOAT_EQ(round.bestRoundIndicator->transform.Position().y, c.best * 4.0f);
        }
        // 5 lies beyond the highest mark in the table, 3.0, so each mark that stands has to burst.
        ClimbTo(5.0f);
        EXPECT_EQ(round.beatLastScore, c.lastMarked);
        EXPECT_EQ(round.beatBestScore, c.bestMarked);
        // Two cases in a row expect exactly one burst, so those of an earlier round have to be
        // gone from the track by now.
        EXPECT_EQ(Count(kLastRoundBeatTemplate), c.lastMarked ? 1 : 0);
        EXPECT_EQ(Count(kBestRoundBeatTemplate), c.bestMarked ? 1 : 0);
        EXPECT_EQ(Shown(round.bestScoreFlasher), c.bestMarked);
        EndAndWaitForTheEndScreen();
    }
}

TEST_F(RoundStatisticsTest, TheLastMarkBurstsBeforeTheBestMarkEachOnce) {
    game().save.lastRoundTravelled = 2.5f;
    game().save.furthestDistanceTravelled = 5.0f;
    StartCoveredRound();
    // A last distance of 2.5 stands at 2.5 × 4 = 10.
    EXPECT_FLOAT_EQ(round.lastRoundIndicator->transform.Position().y, 10.0f);

    // 2.4 stays just short of the last mark at 2.5, while 3.0 passes it and is still below the
    // best at 5.
    ClimbTo(2.4f);
    EXPECT_FALSE(round.beatLastScore);
    ClimbTo(3.0f);
    EXPECT_TRUE(round.beatLastScore);
    EXPECT_FALSE(round.beatBestScore);
    EXPECT_FALSE(Shown(round.lastRoundIndicator));
    EXPECT_TRUE(Shown(round.bestRoundIndicator));
    EXPECT_FALSE(Shown(round.bestScoreFlasher));

    ClimbTo(6.0f);
    EXPECT_TRUE(round.beatBestScore);
    EXPECT_FALSE(Shown(round.bestRoundIndicator));
    EXPECT_TRUE(Shown(round.bestScoreFlasher));
    // Climbing on beyond both marks must not set off a second burst of either.
    ClimbTo(8.0f);
    EXPECT_EQ(Count(kLastRoundBeatTemplate), 1);
    EXPECT_EQ(Count(kBestRoundBeatTemplate), 1);
    // The burst stays at the height of the mark, 10, although the player had been placed 3.0 × 4 =
    // 12 above its start when it went off.
    EXPECT_FLOAT_EQ(track.FindChild(kLastRoundBeatTemplate)->transform.Position().y, 10.0f);
}

TEST_F(RoundStatisticsTest, SurvivalKeepsTheBestAndTheLastDistance) {
    game().save.furthestDistanceTravelled = 2.0f;
    StartCoveredRound();
    ScoreWithoutPlayer(3.0f);
    EndAndWaitForTheEndScreen();
    EXPECT_FLOAT_EQ(game().save.furthestDistanceTravelled, 3.0f);
    EXPECT_FLOAT_EQ(game().save.lastRoundTravelled, 3.0f);
    // A new best makes its figure pulse on the end screen.
    EXPECT_TRUE(round.statsUI_Best_Distance->GetComponent<ExpandContract>()->IsActiveAndEnabled());

    StartCoveredRound();
    EXPECT_FALSE(round.statsUI_Best_Distance->GetComponent<ExpandContract>()->Enabled());
    // The next start stops the pulse and also restores the scale, which could otherwise stay at
    // whatever size the pulse had reached.
    EXPECT_EQ(round.statsUI_Best_Distance->transform.localScale, glm::vec3(1.0f));
    // 1.0 is below the best of 3.0, so the best stays and there is no pulse, but the last distance
    // is still replaced.
    ScoreWithoutPlayer(1.0f);
    EndAndWaitForTheEndScreen();
    EXPECT_FLOAT_EQ(game().save.furthestDistanceTravelled, 3.0f);
    EXPECT_FLOAT_EQ(game().save.lastRoundTravelled, 1.0f);
    EXPECT_FALSE(round.statsUI_Best_Distance->GetComponent<ExpandContract>()->Enabled());
}

TEST_F(RoundStatisticsTest, AWonChallengeLowersOnlyABeatenBestButAlwaysPostsItsTime) {
    struct Case {
        float stored;
        float taken;
        bool won;
        float best;
        float posted;
    };
    // challenge_03_bestTime drops only for a faster win, while bestChallengeTimes takes the time
    // of each win, so 41.2 after 39 changes just the second. kNeverWon gives way to the first win,
    // and the lost round changes neither, though 20.0 is faster.
    const Case cases[] = {
        {39.0f, 41.2f, true, 39.0f, 41.2f},
        {39.0f, 35.5f, true, 35.5f, 35.5f},
        {kNeverWon, 41.2f, true, 41.2f, 41.2f},
        {39.0f, 20.0f, false, 39.0f, 39.0f},
    };
    PlayChallenge(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        game().save.challenge_03_bestTime = c.stored;
        // The array is indexed by challenge number minus one, so challenge 3 is at 2.
        game().save.bestChallengeTimes[2] = c.stored;
        game().round.currentRoundTime = c.taken;
        game().round.wonRound = c.won;
        GameplayManager::UpdateStats(game());
        EXPECT_FLOAT_EQ(game().save.challenge_03_bestTime, c.best);
        EXPECT_FLOAT_EQ(game().save.bestChallengeTimes[2], c.posted);
        // The flag is used up by the statistics, so a win cannot count again for the next round.
        EXPECT_FALSE(game().round.wonRound);
    }
    // The neighbouring challenge and the survival best have to stay untouched.
    EXPECT_EQ(game().save.challenge_02_bestTime, kNeverWon);
    EXPECT_EQ(game().save.furthestDistanceTravelled, 0.0f);
}

TEST_F(RoundStatisticsTest, TheEndScreenShowsTheBestTimeOrIncompleteForANeverWonChallenge) {
    PlayChallenge(5);
    StartCoveredRound();
    EXPECT_TRUE(Shown(round.statsUI_challenge_CurrentTime));
    EXPECT_FALSE(Shown(round.statsUI_challenge_Best_Time));
    EndAndWaitForTheEndScreen();
    EXPECT_TRUE(Shown(round.statsUI_challenge_TotalFwumps));
    EXPECT_TRUE(Shown(round.statsUI_challenge_Best_Time));
    EXPECT_FALSE(Shown(round.statsUI_CurrentScore));
    // Without a win there is no time to show: the time label is empty and the incomplete label
    // stands in for it.
    EXPECT_EQ(Text(round.besttimeText_challenge), "");
    EXPECT_TRUE(Shown(round.besttimeText_challengeIncomplete));

    StartCoveredRound();
    EXPECT_FALSE(Shown(round.statsUI_challenge_Best_Time));
    // The player has not climbed, so the clock stands still and the time set here is the one
    // recorded. It replaces the never-won value and shows as 39.00.
    game().round.currentRoundTime = 39.0f;
    game().round.wonRound = true;
    EndAndWaitForTheEndScreen();
    EXPECT_EQ(Text(round.besttimeText_challenge), "39.00");
    EXPECT_FALSE(Shown(round.besttimeText_challengeIncomplete));
}

TEST_F(RoundStatisticsTest, EveryEndedRoundJoinsTheLifetimeTotalsEvenWithoutAFwump) {
    game().save.roundsPlayed = 4;
    StartCoveredRound();
    GameplayManager::EndRound(game());
    // Checked without a frame in between: the totals are added inside EndRound.
    EXPECT_EQ(game().save.roundsPlayed, 5);
    EXPECT_EQ(game().save.totalFwumps, 0);

    // Lets the delayed end screen of the first round come up before the next one starts.
    Seconds(1.3f);
    StartCoveredRound();
    ScoreWithoutPlayer(2.0f);
    game().round.currentRoundFwumps = 6;
    game().round.currentRoundTime = 1.5f;
    GameplayManager::EndRound(game());
    // The first round added nothing but its count, so the sums equal this round's 6 fwumps, 1.5 s
    // and distance of 2.0.
    EXPECT_EQ(game().save.roundsPlayed, 6);
    EXPECT_EQ(game().save.totalFwumps, 6);
    EXPECT_FLOAT_EQ(game().save.totalTimeFwumping, 1.5f);
    EXPECT_FLOAT_EQ(game().save.totalDistanceTravelled, 2.0f);
}

TEST_F(RoundStatisticsTest, OnlyThePlayFigureShowsUntilTheRoundIsOver) {
    StartCoveredRound();
    EXPECT_TRUE(Shown(round.statsUI_CurrentScore));
    // The list holds pointers, so the loop looks at the manager's own handles and copies none of
    // them.
    for (const auto* group : {&round.statsUI_CurrentTime, &round.statsUI_TotalFwumps, &round.statsUI_Best_Distance,
                              &round.statsUI_challenge_CurrentTime, &round.menuButtons}) {
        EXPECT_FALSE(Shown(*group));
    }
    EndAndWaitForTheEndScreen();
    for (const auto* group : {&round.statsUI_CurrentScore, &round.statsUI_CurrentTime, &round.statsUI_TotalFwumps,
                              &round.statsUI_Best_Distance, &round.menuButtons}) {
        EXPECT_TRUE(Shown(*group));
    }
    // The end of a survival round must not bring up the challenge figures.
    EXPECT_FALSE(Shown(round.statsUI_challenge_Best_Time));
}

TEST_F(RoundStatisticsTest, TheShareButtonFollowsTheModeAndThePlatform) {
    struct Case {
        const char* name;
        bool MenuState::*platform;
        bool survival;
        bool shownAfter;  // starting from shown for the hiding cases, hidden for the rest
    };
    const Case cases[] = {
        {"steam", &MenuState::platform_steam, true, true},
        {"android", &MenuState::platform_android, true, true},
        {"ios", &MenuState::platform_ios, true, true},
        {"switch", &MenuState::platform_switch, true, false},
        {"android tv", &MenuState::platform_androidTV, true, false},
        {"challenge", &MenuState::platform_steam, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case names a MenuState flag by member pointer. It is cleared again at the end of the
        // pass, so one platform is on at a time.
        game().menu.*c.platform = true;
        game().menu.playingSurvival = c.survival;
        game().menu.playingChallenge = !c.survival;
        // Starting from the opposite state means a button that nobody touched fails the check.
        shareButton.SetActive(!c.shownAfter);
        Frame();
        // ActiveSelf is needed here, since the parent group is hidden outside the end screen and
        // Shown would be false in each case.
        EXPECT_EQ(shareButton.ActiveSelf(), c.shownAfter);
        game().menu.*c.platform = false;
    }
    // With no platform flag set, both starting states are tried, because one alone could match by
    // chance.
    for (const bool before : {true, false}) {  // another build keeps what the scene gave
        game().menu.playingSurvival = true;
        game().menu.playingChallenge = false;
        shareButton.SetActive(before);
        Frame();
        EXPECT_EQ(shareButton.ActiveSelf(), before);
    }
}

}  // namespace
