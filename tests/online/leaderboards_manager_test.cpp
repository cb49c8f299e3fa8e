/*
 * Plays the leaderboards screen in the game scene against a scripted back end whose sign-in and
 * answers come when the test gives them. After the sign-in a visit sends a query, Answer delivers
 * the records, and the manager fills the rows and lets the transition go on. The recorded inits,
 * uploads and queries show what the manager asked for; the rows, the error message and the cover
 * show what the player gets. Seconds moves the game on where a retry or a time-out is due.
 */
#include "online/leaderboards_manager.h"

#include <gtest/gtest.h>

#include "online_scene_fixture.h"
#include "scripted_back_end.h"

namespace {

// The manager in the game scene, talking to a back end the test answers.
class LeaderboardsManagerTest : public OnlineSceneFixture {
protected:
    void SetUp() override {
        Launch();
        auto scripted = std::make_unique<ScriptedBackEnd>();
        backEnd = scripted.get();
        // The manager takes ownership here, after Launch has made the scene it lives in. backEnd
        // stays a plain pointer to the same object, valid only while the manager keeps this back
        // end.
        leaderboards().mLeaderboardAPI = std::move(scripted);
    }
    void SignInNow() {
        leaderboards().InitializeLeaderboards();
        backEnd->SignIn();
    }
    // As the menus do on the first covered frame of the switch.
    void Visit() {
        // Cleared first, so that a true seen afterwards was set during this visit. The tests read
        // it as the cover opening.
        game().transition.resumeTransition = false;
        if (leaderboards().GetScores()) menus().SwitchToLeaderboards();
    }
    // Relies on the screen being the first child of the manager's object, so reordering the
    // scene's children would break it.
    bool ScreenShown() { return leaderboards().gameObject().Children().front()->ActiveSelf(); }

    ScriptedBackEnd* backEnd = nullptr;
};

TEST_F(LeaderboardsManagerTest, SignsInOnceHoweverOftenAskedAndSetsTheUserAndTheMakersMark) {
    for (int call = 0; call < 5; ++call) leaderboards().InitializeLeaderboards();
    EXPECT_EQ(backEnd->inits, 1);
    // The mark stays at -1 until the sign-in, which puts the configured value in its place.
    EXPECT_EQ(game().leaderboards.OrvoScore, -1);
    backEnd->SignIn();
    EXPECT_EQ(game().leaderboards.MyUserName, "mira");
    EXPECT_EQ(game().leaderboards.MyUserId, "77");
    EXPECT_EQ(leaderboards().userIdText->text, "id: 77");
    EXPECT_EQ(game().leaderboards.OrvoScore, ShippedOnlineConfiguration().manualOrvoScore);
}

// One retry, five seconds later; a second failure is final.
TEST_F(LeaderboardsManagerTest, AReadyCallWhileNotReadyTriesOnceMore) {
    leaderboards().OnInit();
    Seconds(4.9f);
    // Ready at 4.9 seconds is too late for the first call and just in time for the retry at 5. The
    // name is still empty here and appears once the next 0.2 seconds pass that point.
    backEnd->ready = true;
    EXPECT_TRUE(game().leaderboards.MyUserName.empty());
    Seconds(0.2f);
    EXPECT_EQ(game().leaderboards.MyUserName, "mira");
}

TEST_F(LeaderboardsManagerTest, BeforeSignInTheScreenShowsItsErrorAndTheCoverOpensAtOnce) {
    Visit();
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(game().transition.resumeTransition);
    EXPECT_TRUE(ScreenShown());
    // No query went out, so no answer could come to open the cover; that is why it has to open
    // during the visit itself.
    EXPECT_TRUE(backEnd->queries.empty());
    EXPECT_TRUE(GlobalRows().empty());
}

TEST_F(LeaderboardsManagerTest, AnAnswerFillsAsManyRowsAsThereAreAndOpensTheCover) {
    SignInNow();
    // The order matters: 15 records overfill the ten rows, and the 3 that follow show that rows
    // left from the fuller answer are emptied again.
    for (const int answered : {15, 3}) {
        SCOPED_TRACE(answered);
        Visit();
        ASSERT_FALSE(backEnd->queries.empty());
        EXPECT_EQ(backEnd->queries.back().count, 10) << "as many as the global list has rows";
        EXPECT_FALSE(game().transition.resumeTransition) << "the cover waits for the answer";
        backEnd->Answer(true, Records(answered));
        EXPECT_EQ(GlobalRows().size(), std::min(answered, 10));
        EXPECT_TRUE(game().transition.resumeTransition);
        EXPECT_FALSE(ErrorShown());
    }
}

TEST_F(LeaderboardsManagerTest, AFailedAnswerOpensTheCoverOnNoRowsAndNoMessage) {
    SignInNow();
    Visit();
    // An answered failure differs from no answer at all: it plays the negative sound over an empty
    // list, while a time-out shows the error message.
    backEnd->Answer(false, {});
    EXPECT_TRUE(game().transition.resumeTransition);
    EXPECT_EQ(game().soundEffects.effectsPlayed["PlayNegativeSound"], 1);
    EXPECT_TRUE(GlobalRows().empty());
    EXPECT_FALSE(ErrorShown());
}

TEST_F(LeaderboardsManagerTest, ABestBeyondTheLimitIsPostedButTheTopIsShown) {
    SignInNow();
    game().menu.playingSurvival = true;
    // A best of 12.5 is posted as 1250 and the visit asks for the scores around the user. A best
    // of 10000 is posted as 1000000, but the visit then asks for the top scores.
    for (const auto& [best, posted, request] : {std::tuple{12.5f, 1250, RequestType::ScoreAroundUser},
                                                 std::tuple{10000.0f, 1000000, RequestType::TopScores}}) {
        game().save.furthestDistanceTravelled = best;
        leaderboards().UpdateLeaderboards();
        EXPECT_EQ(backEnd->uploads.back().score, posted);
        Visit();
        EXPECT_EQ(backEnd->queries.back().request, request);
    }
}

TEST_F(LeaderboardsManagerTest, AChallengeNeverWonIsNotPostedAndShowsTheTop) {
    SignInNow();
    game().menu.playingChallenge = true;
    // Challenges count from one, so 4 means the board Challenge04 and the best time at index 3.
    game().save.currentChallenge = 4;
    leaderboards().UpdateLeaderboards();
    EXPECT_TRUE(backEnd->uploads.empty());
    Visit();
    EXPECT_EQ(backEnd->queries.back().board, LeaderboardType::Challenge04);
    EXPECT_EQ(backEnd->queries.back().request, RequestType::TopScores);
    // With a real time in place the same call posts it, 41.2 seconds as 41200 thousandths.
    game().save.bestChallengeTimes[3] = 41.2f;
    leaderboards().UpdateLeaderboards();
    ASSERT_EQ(backEnd->uploads.size(), 1u);
    EXPECT_EQ(backEnd->uploads[0].score, 41200);
}

TEST_F(LeaderboardsManagerTest, RowsShowDistancesAsTheDisplayDoesAndTimesWithTwoDecimals) {
    LeaderboardEntry& row = *leaderboards().globalEntries.front().Get();
    // The playing flags, not the record, decide how a score is written. In survival 1250 is shown
    // as it is, while in a challenge 23456 thousandths become 23.46 seconds.
    game().menu.playingSurvival = true;
    row.SetData({1, "ana", 1250, false});
    EXPECT_EQ(row.mScore->text, "1250");
    EXPECT_FALSE(row.mHighlight->ActiveSelf());
    game().menu.playingSurvival = false;
    game().menu.playingChallenge = true;
    row.SetData({2, "<b>mira</b>", 23456, true});
    EXPECT_EQ(row.mScore->text, "23.46");
    EXPECT_EQ(row.mRank->text, "2");
    EXPECT_EQ(row.mUser->text, "<b>mira</b>") << "a name is only ever text";
    EXPECT_TRUE(row.mHighlight->ActiveSelf());
}

// Two above the user, the user, four below, as far as the list goes.
TEST_F(LeaderboardsManagerTest, TheFriendsListShowsAWindowAroundTheUser) {
    // Each tuple holds the user's index and the first and last index shown out of 12. Index 2
    // gives 0 to 6, and index 8 gives 3 to 11, with more above the user as fewer are left below.
    // Without a user, written as -1, the first ten are shown.
    for (const auto& [user, first, last] : {std::tuple{2, 0, 6}, std::tuple{8, 3, 11}, std::tuple{-1, 0, 9}}) {
        SCOPED_TRACE(user);
        leaderboards().friendsScores = Records(12);
        if (user >= 0) leaderboards().friendsScores[user].isLocalUser = true;
        const std::vector<ScoreData> shown = leaderboards().GetFriendScoresAroundUser();
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(last - first + 1));
        EXPECT_EQ(shown.front().rank, first + 1);
        EXPECT_EQ(shown.back().rank, last + 1);
    }
    leaderboards().friendsScores.clear();
    EXPECT_TRUE(leaderboards().GetFriendScoresAroundUser().empty());
}

TEST_F(LeaderboardsManagerTest, ANewVisitStopsTheTimeOutOfTheOneBefore) {
    SignInNow();
    Visit();
    Seconds(5.0f);
    Visit();
    // The first visit is now 10.2 seconds old and the second only 5.2, so an error here could come
    // only from the first. After five more seconds the second visit's own time-out has passed and
    // the message is due.
    Seconds(5.2f);
    EXPECT_FALSE(ErrorShown()) << "the first visit's time-out was stopped";
    Seconds(5.0f);
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(game().transition.resumeTransition);
}

TEST_F(LeaderboardsManagerTest, FriendsAreAskedAtMostOncePerCooldownUnlessTheMarksMayHaveChanged) {
    SignInNow();
    int answers = 0;
    // Counts calls back to the asker, while queries counts requests to the back end. The second
    // call raises this to 2 and leaves the queries at 1, because the kept list is handed over
    // instead.
    const OnScoresRetrievedDelegate count = [&](bool, const std::vector<ScoreData>&, const std::string&) { ++answers; };
    leaderboards().GetFriendsScores(false, count);
    ASSERT_EQ(backEnd->queries.size(), 1u);
    EXPECT_EQ(backEnd->queries[0].request, RequestType::FriendsScores);
    backEnd->Answer(true, Records(2));
    EXPECT_EQ(answers, 1);
    leaderboards().GetFriendsScores(false, count);
    EXPECT_EQ(backEnd->queries.size(), 1u) << "within the cooldown the last answer serves";
    EXPECT_EQ(answers, 2);
    // Passing true gets past the cooldown, so a second query goes out although no time has passed
    // since the first.
    leaderboards().GetFriendsScores(true, count);
    EXPECT_EQ(backEnd->queries.size(), 2u);
    leaderboards().GetFriendsScores(false, nullptr);
    EXPECT_EQ(backEnd->queries.size(), 2u) << "a challenge asks nothing";
}

}  // namespace
