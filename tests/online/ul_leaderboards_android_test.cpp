/*
 * Drives the Google Play leaderboard back end against an emulated service whose clock, faults and
 * stored records the tests control. Start builds both sides and lets a second pass for sign-in,
 * Seed writes records straight into the store, and Ask sends one request and waits for its answer.
 * Delayed answers arrive when Pass dispatches callbacks, so a test that calls GetScore itself must
 * call Settle before it reads one.
 */
#include "online/ul_leaderboards_android.h"

#include <gtest/gtest.h>

#include "online_test_services.h"
#include "scores_answer.h"

namespace {

// The Google Play back end against the emulated service, signed in unless a test says not; the
// clock moves only when a test lets time pass.
class GooglePlayBackEndTest : public testing::Test {
protected:
    void Start(ServiceFaults faults = {}) {
        // The clock reads now through the fixture, so the service sees each step that Pass makes.
        // Faults go in before Init, because sign-in can itself be made to fail.
        online = TestOnlineServices(PlatformFlavour::Android, [this] { return now; }, std::move(faults));
        backEnd = std::make_unique<ULLeaderboards_Android>(online->googlePlay, online->configuration);
        backEnd->Init([this] { ++ready; }, {});
        Pass(1.0);
    }
    void Pass(double seconds) {
        // The clock moves before the dispatch, so the callbacks run at the new time.
        now += seconds;
        online->googlePlayGames.DispatchCallbacks();
    }
    // A page takes two calls: the scores, then their owners' profiles.
    void Settle() {
        for (int call = 0; call < 2; ++call) Pass(1.0);
    }
    // Records with these board values, from players made for the purpose.
    void Seed(std::vector<int> values) {
        online->WithStore([&](BoardStore& store) {
            for (std::size_t i = 0; i < values.size(); ++i) {
                const StoredPlayer other = store.AddPlayer(std::string(1, static_cast<char>('a' + i)));
                store.Submit(LeaderboardType::Survival, other.id, values[i], KeepScore::Latest);
                // Kept in the order of the values, so seeded[2] owns the third value given to
                // Seed.
                seeded.push_back(other);
            }
        });
    }
    ScoresAnswer Ask(RequestType request, int count = 10) {
        ScoresAnswer answer;
        backEnd->GetScore(LeaderboardType::Survival, request, Into(answer), count);
        // The callback fills a local, so the answer has to arrive before the function returns.
        Settle();
        return answer;
    }

    double now = 0;
    int ready = 0;
    std::vector<StoredPlayer> seeded;
    std::shared_ptr<EmulatedOnlineServices> online;
    // Declared last and so destroyed first, before the services it was built from.
    std::unique_ptr<ULLeaderboards_Android> backEnd;
};

TEST_F(GooglePlayBackEndTest, SignsInOnceAndAnswersEveryRequestFromTheBoards) {
    Start();
    ASSERT_EQ(ready, 1);
    EXPECT_TRUE(backEnd->IsInitialized());
    EXPECT_EQ(backEnd->GetMyUserName(), "mira");
    EXPECT_EQ(backEnd->mLeaderboardNames, ShippedOnlineConfiguration().googlePlayLeaderboards);
    backEnd->UploadScore(LeaderboardType::Survival, 500);
    // With mira's 500 and the maker's reference record the board holds five. Only 900 and 800 beat
    // 500, which puts mira at rank 3.
    Seed({900, 800, 300});

    const ScoresAnswer mine = Ask(RequestType::MyScore);
    ASSERT_EQ(mine.records.size(), 1u);
    EXPECT_EQ(mine.records[0], (ScoreData{3, "mira", 500, true}));

    const ScoresAnswer maker = Ask(RequestType::OrvoScore);
    ASSERT_TRUE(maker.success);
    EXPECT_EQ(maker.records[0].name, "ulvane");
    EXPECT_EQ(maker.records[0].score, ShippedOnlineConfiguration().maker.referenceScore);
    EXPECT_FALSE(maker.records[0].isLocalUser);

    const ScoresAnswer top = Ask(RequestType::TopScores, 2);
    ASSERT_EQ(top.records.size(), 2u);
    EXPECT_EQ(top.records[1].rank, 2);
    // Five records: the page of three around the user at rank 3 runs from 2 to 4.
    const ScoresAnswer around = Ask(RequestType::ScoreAroundUser, 3);
    ASSERT_EQ(around.records.size(), 3u);
    EXPECT_EQ(around.records[0].rank, 2);
    EXPECT_TRUE(around.records[1].isLocalUser);
}

TEST_F(GooglePlayBackEndTest, FailureRowsAnswerAsTheirTableSays) {
    Start();
    Seed({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});

    ScoresAnswer friends;
    backEnd->GetScore(LeaderboardType::Survival, RequestType::FriendsScores, Into(friends), 10);
    EXPECT_EQ(friends.calls, 1) << "no friends access: answered at once, nothing asked";
    EXPECT_FALSE(friends.success);

    // The owners of 700 and 400 lose their profiles. Their rows are left out and the request still
    // succeeds: ten rows less two give eight.
    online->faults.unloadableProfiles = {seeded[2].googlePlayId, seeded[5].googlePlayId};
    const ScoresAnswer twoMissing = Ask(RequestType::TopScores, 10);
    EXPECT_TRUE(twoMissing.success);
    EXPECT_EQ(twoMissing.records.size(), 8u);
    online->faults.unloadableProfiles.clear();

    // Nothing was uploaded in this test, so the local user has no record, and that counts as a
    // failure rather than an empty success.
    const ScoresAnswer noScoreOfMine = Ask(RequestType::MyScore);
    EXPECT_EQ(noScoreOfMine.calls, 1);
    EXPECT_FALSE(noScoreOfMine.success);

    online->faults.failing = {"LoadScores"};
    const ScoresAnswer noPage = Ask(RequestType::TopScores);
    EXPECT_EQ(noPage.calls, 1);
    EXPECT_FALSE(noPage.success);
    EXPECT_TRUE(noPage.records.empty());

    // The assignment replaces the earlier fault, so only the query for a single user's score fails
    // here, not the loading of a page.
    online->faults.failing = {"Leaderboard.LoadScores"};
    const ScoresAnswer noUserQuery = Ask(RequestType::OrvoScore);
    EXPECT_EQ(noUserQuery.calls, 1);
    EXPECT_FALSE(noUserQuery.success);
}

TEST_F(GooglePlayBackEndTest, AFailedSignInNeverCallsReady) {
    ServiceFaults faults;
    faults.failing = {"Authenticate"};
    Start(faults);
    Pass(10.0);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(backEnd->IsInitialized());
    // Not signed in: uploads go nowhere.
    backEnd->UploadScore(LeaderboardType::Survival, 500);
    online->WithStore([](BoardStore& store) {
        EXPECT_FALSE(store.RecordOf(LeaderboardType::Survival, store.LocalPlayer("mira").id));
    });
}

// Nothing is dispatched between the two requests, so both are still waiting when the second
// callback comes in. Each answer then goes to that callback, which is called twice, and the first
// one is never called.
TEST_F(GooglePlayBackEndTest, TwoRequestsBeforeTheFirstAnswerBothAnswerTheSecondCallback) {
    Start();
    Seed({900});
    ScoresAnswer first, second;
    backEnd->GetScore(LeaderboardType::Survival, RequestType::TopScores, Into(first), 10);
    backEnd->GetScore(LeaderboardType::Survival, RequestType::TopScores, Into(second), 10);
    Settle();
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 2);
}

TEST_F(GooglePlayBackEndTest, ScoresBeyondThirtyTwoBitsKeepTheirLowBits) {
    Start();
    // The value is 4294967303. Narrowing to 32 bits drops the 2^32 and leaves 7.
    const GooglePlayScore huge{"x", 1, (int64_t{1} << 32) + 7};
    EXPECT_EQ(backEnd->CreateScoreData(huge, "big").score, 7);
}

}  // namespace
