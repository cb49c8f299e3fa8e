/*
 * Runs the desktop flavour against the emulated Steam client, covering start-up, shutdown,
 * leaderboard lookup, queries, uploads, statistics and achievements. Each test calls Start, which
 * launches the scene; faults passed there apply from the first frame, while edits to
 * online->faults take effect during the run. Time advances only with simulated frames, so a test
 * must run some before it looks for an answer. The board store shows what reached the service, and
 * LoggedLines shows what the game reported.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "logged_lines.h"
#include "online/steam_leaderboards.h"
#include "online/steam_manager.h"
#include "online/steam_stats_and_achievements.h"
#include "online_scene_fixture.h"

namespace {

// The desktop build against the emulated Steam client.
class SteamBackEndTest : public OnlineSceneFixture {
protected:
    void Start(ServiceFaults faults = {}) { Launch(PlatformFlavour::Desktop, std::move(faults)); }
    // Use this only while the manager lives: the context's pointer is null once the game has quit.
    SteamManager& Manager() { return *game().steamManager; }
    SteamLeaderboards& Boards() { return *SteamManager::Leaderboards(game()); }
    ULLeaderboardAPI& BackEnd() { return *leaderboards().mLeaderboardAPI; }
    // Players ahead of the user and behind the maker: the user stands at rank `ahead` + 1, with
    // the maker's record right below.
    void SeedBoard(int ahead, int behind) {
        // With 20 ahead and 10 behind, scores 10000 down to 9981 take ranks 1 to 20, mira's 430 is
        // rank 21, the maker's 420 is rank 22, and 109 down to 100 take ranks 23 to 32.
        online->WithStore([ahead, behind](BoardStore& store) {
            for (int i = 0; i < ahead; ++i) {
                store.Submit(LeaderboardType::Survival, store.AddPlayer("p").id, 10000 - i, KeepScore::Best);
            }
            for (int i = 0; i < behind; ++i) {
                store.Submit(LeaderboardType::Survival, store.AddPlayer("q").id, 100 + i, KeepScore::Best);
            }
            store.Submit(LeaderboardType::Survival, store.LocalPlayer("mira").id, 430, KeepScore::Best);
        });
    }
};

TEST_F(SteamBackEndTest, StartUpFailuresLeaveSteamUnstartedOrEndTheGame) {
    struct Case {
        std::vector<std::string> failing;
        bool started;
        bool quits;
        const char* logged;
    };
    // A version mismatch is only logged and Steam still starts. A failed init leaves the game
    // running without Steam, while a library that cannot load also makes the game quit.
    const Case cases[] = {
        {{}, true, false, nullptr},
        {{"Packsize", "DllCheck"}, true, false, "wrong version"},
        {{"SteamAPI_Init"}, false, false, "SteamAPI_Init() failed"},
        {{"SteamClientLibrary"}, false, true, "the Steam API library failed to load. libsteam_api.so"},
    };
    // The device keeps a quit: the one case that quits comes last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing.empty() ? "nothing" : c.failing.front());
        // Created before Start, because the messages of interest are logged while the scene
        // launches.
        LoggedLines log;
        ServiceFaults faults;
        faults.failing.insert(c.failing.begin(), c.failing.end());
        Start(faults);
        EXPECT_EQ(Manager().m_bInitialized, c.started);
        EXPECT_EQ(device.QuitRequested(), c.quits);
        if (c.logged) {
            EXPECT_TRUE(log.Has(c.logged));
        }
        leaderboards().InitializeLeaderboards();
        Seconds(1.0f);
        EXPECT_EQ(BackEnd().IsInitialized(), c.started) << "never ready without Steam";
        EXPECT_EQ(game().leaderboards.MyUserName.empty(), !c.started);
    }
}

TEST_F(SteamBackEndTest, ASecondManagerGoesAndASecondStartInOneSessionIsRefused) {
    Start();
    // A handle and not a reference, because the object is expected to destroy itself; the handle
    // then tests false.
    const engine::ObjectHandle second = engine->scene().CreateObject("SteamManager").Handle();
    second->AddComponent<SteamManager>();
    Frames(1);
    EXPECT_FALSE(second) << "destroyed its own object";
    EXPECT_TRUE(Manager().m_bInitialized);

    LoggedLines log;
    // Destroying the manager that started Steam shuts the API down. The refusal that follows shows
    // that the record of the first start outlives that manager.
    engine->scene().Destroy(Manager().gameObject());
    Frames(1);
    EXPECT_TRUE(log.Has("UL: SteamManager: the Steam API is shut down"));
    // No frame runs before the checks, so the refusal has to happen during AddComponent itself.
    SteamManager& again = engine->scene().CreateObject("SteamManager").AddComponent<SteamManager>();
    EXPECT_TRUE(log.Has("Tried to Initialize the SteamAPI twice in one session!"));
    EXPECT_FALSE(again.m_bInitialized);
}

// Around the user: about half the count above and half below; ten rows ask for 4 above and 5
// below. Whatever the count, at most ten records come back.
TEST_F(SteamBackEndTest, EachRequestAsksSteamForItsEntries) {
    Start();
    SeedFriends(*online, {{"ana", 50}, {"bo", 60}});
    SeedBoard(20, 10);
    SignIn();
    struct Case {
        RequestType request;
        int count;
        std::vector<int> ranks;
    };
    // The friends' scores lie below all the seeded ones, so bo's 60 is rank 33 and ana's 50 is
    // rank 34. A count of 9 gives 4 above and 4 below rank 21, which is 17 to 25; a count of 1
    // leaves only the user.
    const Case cases[] = {
        {RequestType::ScoreAroundUser, 10, {17, 18, 19, 20, 21, 22, 23, 24, 25, 26}},
        {RequestType::ScoreAroundUser, 9, {17, 18, 19, 20, 21, 22, 23, 24, 25}},
        {RequestType::ScoreAroundUser, 1, {21}},
        {RequestType::TopScores, 25, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {RequestType::MyScore, 10, {21}},
        {RequestType::FriendsScores, 10, {21, 33, 34}},
    };
    for (const Case& c : cases) {
        // Packs both values into one number for the trace: request 2 with count 9 would read 209.
        SCOPED_TRACE(static_cast<int>(c.request) * 100 + c.count);
        const ScoresAnswer answer = Ask(c.request, c.count);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_TRUE(answer.success);
        EXPECT_EQ(answer.Ranks(), c.ranks);
    }
    const ScoresAnswer mine = Ask(RequestType::MyScore, 10);
    EXPECT_EQ(mine.records[0], (ScoreData{21, "mira", 430, true}));
    const ScoresAnswer maker = Ask(RequestType::OrvoScore, 10);
    ASSERT_EQ(maker.records.size(), 1u);
    EXPECT_EQ(maker.records[0].name, "ulvane");
    EXPECT_FALSE(maker.records[0].isLocalUser);
    // A board without records still answers exactly once, but as a failure, so the caller is not
    // left waiting.
    const ScoresAnswer empty = Ask(RequestType::TopScores, 10, LeaderboardType::Challenge05);
    EXPECT_EQ(empty.calls, 1);
    EXPECT_FALSE(empty.success);
    EXPECT_TRUE(empty.records.empty());
}

// The lookup asks for the boards one by one; a query made meanwhile goes out once the last one
// is found, with offsets -1 and -1 (so the top of the board answers with nothing).
TEST_F(SteamBackEndTest, AQueryMadeDuringTheLookupWaitsForItsEnd) {
    Start();
    SeedBoard(3, 0);
    leaderboards().InitializeLeaderboards();
    Frames(1);
    ASSERT_TRUE(Boards().m_bLoading);
    const ScoresAnswer answer = Ask(RequestType::TopScores, 10);
    EXPECT_EQ(answer.calls, 0);
    // Stops in the short window where the lookup has ended and the held-back query is in flight,
    // before its answer arrives.
    ASSERT_TRUE(RunUntil([&] { return !Boards().m_bLoading && Boards().m_bDownloading; }, 5.0f));
    EXPECT_EQ(std::ranges::count(Boards().m_LeaderboardHandles, SteamLeaderboard_t{0}), 0) << "every board was found";
    ScoresAnswer late;
    // The callback set inside Ask refers to that function's local variable, so a living target has
    // to replace it before the download answers.
    BackEnd().mScoreRetrieved = Into(late);
    Seconds(0.5f);
    EXPECT_EQ(late.calls, 1);
    EXPECT_FALSE(late.success);
}

TEST_F(SteamBackEndTest, AnUploadReplacesTheStoredScoreEvenWithAWorseOne) {
    Start();
    SignIn();
    // The better score goes first: a back end that kept the best would leave 900, and the check
    // for 300 would fail.
    for (const int score : {900, 300}) {
        BackEnd().UploadScore(LeaderboardType::Survival, score);
        Seconds(0.5f);
    }
    online->WithStore([](BoardStore& store) {
        EXPECT_EQ(store.RecordOf(LeaderboardType::Survival, store.LocalPlayer("mira").id)->value, 300);
    });
}

// A board not found ends the lookup: uploads to it are dropped, and a query for it goes out
// with handle 0, which Steam refuses with a warning; the manager's time-out covers it.
TEST_F(SteamBackEndTest, ABoardNotFoundLeavesItsHandleUnknown) {
    ServiceFaults faults;
    faults.failing = {"FindOrCreateLeaderboard.NotFound"};
    LoggedLines log;
    Start(faults);
    // The sign-in completes even though the lookup fails, because the user name does not depend on
    // the boards.
    SignIn();
    EXPECT_TRUE(log.Has("Could not find Leaderboard, was it named correctly?"));
    EXPECT_EQ(Boards().m_LeaderboardHandles[0], 0u);
    BackEnd().UploadScore(LeaderboardType::Survival, 900);
    Seconds(0.5f);
    online->WithStore([](BoardStore& store) {
        EXPECT_FALSE(store.RecordOf(LeaderboardType::Survival, store.LocalPlayer("mira").id));
    });
    game().menu.playingSurvival = true;
    leaderboards().GetScores();
    EXPECT_TRUE(log.Has("is invalid"));
    // Just past the manager's ten-second limit, counted from GetScores.
    Seconds(10.2f);
    EXPECT_TRUE(ErrorShown());
}

TEST_F(SteamBackEndTest, AnInputOutputFailureOfADownloadAnswersNothing) {
    ServiceFaults faults;
    faults.failing = {"DownloadLeaderboardEntries"};
    Start(faults);
    SignIn();
    const ScoresAnswer answer = Ask(RequestType::TopScores, 10);
    // The callback is not called at all, not even with a failure; the error can be read from the
    // back end's state instead.
    EXPECT_EQ(answer.calls, 0);
    EXPECT_EQ(Boards().GetCurrentState(), k_EResultIOFailure);
}

// The statistics are requested until Steam takes the request, the achievements whose tests pass
// are set, and the store is retried until taken; a store that fails to validate reads the
// achieved states back.
TEST_F(SteamBackEndTest, StatisticsAreRequestedAndStoredUntilSteamTakesThem) {
    ServiceFaults faults;
    faults.failing = {"RequestCurrentStats", "StoreStats"};
    Start(faults);
    // ACH_UNKNOWN is left out on purpose, so that reading its state fails and is logged.
    online->steamClient.registeredAchievements = {"ACH_CLIMB"};
    SteamStatsAndAchievements& stats = *SteamManager::StatsAndAchievements(game());
    bool climbed = true;
    // `climbed` is captured by reference, so changing the variable later changes what this
    // achievement's test returns.
    stats.m_Achievements.emplace_back("ACH_CLIMB", "", "", [&climbed](const SteamStatsAndAchievements&) { return climbed; });
    stats.m_Achievements.emplace_back("ACH_UNKNOWN", "", "", nullptr);
    LoggedLines log;
    Frames(3);
    EXPECT_FALSE(stats.m_bRequestedStats) << "refused, asked again every frame";
    // Only the request is let through; StoreStats still fails, which lets the two retries be
    // checked separately.
    online->faults.failing.erase("RequestCurrentStats");
    Seconds(0.5f);
    EXPECT_TRUE(stats.m_bStatsValid);
    EXPECT_TRUE(log.Has("SteamUserStats.GetAchievement failed for Achievement ACH_UNKNOWN\nIs it registered"));
    EXPECT_TRUE(stats.m_Achievements[0].m_bAchieved);
    EXPECT_EQ(stats.m_Achievements[0].m_strName, "ACH_CLIMB");
    EXPECT_TRUE(stats.m_bStoreStats) << "the store was refused and is tried again";
    // Steam now takes the store but reports a failed validation. The achievement's test has to be
    // false by then, or it could set the achievement again after the read-back clears it.
    climbed = false;
    online->faults.failing = {"UserStatsStored.InvalidParam"};
    Seconds(0.5f);
    EXPECT_FALSE(stats.m_bStoreStats);
    EXPECT_TRUE(log.Has("StoreStats - some failed to validate"));
    EXPECT_FALSE(stats.m_Achievements[0].m_bAchieved) << "read back: the value was refused";

    online->faults.failing.clear();
    // A direct unlock does not depend on the achievement's test, which still returns false here.
    stats.UnlockAchievement("ACH_CLIMB");
    Seconds(0.5f);
    online->WithStore([](BoardStore& store) { EXPECT_TRUE(store.IsUnlocked(store.LocalPlayer("mira").id, "ACH_CLIMB")); });
    // The reset asks for the statistics again, and this makes that reply fail.
    online->faults.failing = {"UserStatsReceived"};
    stats.ResetAllStatsAndAchievements();
    Seconds(0.5f);
    EXPECT_TRUE(log.Has("RequestStats - failed, k_EResultFail"));
}

TEST_F(SteamBackEndTest, QuittingShutsSteamDown) {
    Start();
    SignIn();
    LoggedLines log;
    menus().QuitGame();
    // The quit request may take some frames to reach the device, so the test waits for it before
    // checking the shutdown.
    ASSERT_TRUE(RunUntil([this] { return device.QuitRequested(); }, 5.0f));
    EXPECT_TRUE(log.Has("UL: SteamManager: the Steam API is shut down"));
    // The context's pointer is cleared too, so code that runs after the shutdown can test for it.
    EXPECT_EQ(game().steamManager, nullptr);
}

}  // namespace
