/*
 * Runs the game scene in its Epic flavour against an emulated service and checks the sign-in, the
 * score requests, the posted statistics and the shutdown. Start launches the scene with the chosen
 * faults and launch arguments, SignIn then brings the back end to the point where requests work,
 * and Ask returns the answer to one request. The store behind the emulated service serves both
 * ends: tests seed boards and friends in it, and read back from it what the game has posted.
 * Waiting is done in game time, through Seconds, RunUntil or single frames.
 */
#include <gtest/gtest.h>

#include "logged_lines.h"
#include "online/eos_sdk_component.h"
#include "online/pc_platform_manager.h"
#include "online/ul_leaderboards_eos.h"
#include "online_scene_fixture.h"

namespace {

constexpr const char* kExchangeCode = "-AUTH_PASSWORD=exchange-code-for-the-test";

// The Epic desktop build against the emulated Epic Online Services.
class EpicBackEndTest : public OnlineSceneFixture {
protected:
    // The given list replaces the default one, so a test that passes arguments of its own has to
    // repeat the exchange code. Tests with several cases call this once per case to launch anew.
    void Start(ServiceFaults faults = {}, std::vector<std::string> arguments = {kExchangeCode}) {
        Launch(PlatformFlavour::DesktopEpic, std::move(faults), TestEpicSettings(std::move(arguments)));
    }
    EOSSDKComponent& Component() { return *PCPlatformManager::GetEOSDKComp(game()); }
    ULLeaderboardAPI& BackEnd() { return *leaderboards().mLeaderboardAPI; }
    bool Ready() { return BackEnd().IsInitialized(); }
    // `count` records of challenge 5, the user's at `userRank` (times: the lower the better).
    void SeedChallenge(int count, int userRank) {
        online->WithStore([count, userRank](BoardStore& store) {
            for (int rank = 1; rank <= count; ++rank) {
                const int64_t player = rank == userRank ? store.LocalPlayer("mira").id : store.AddPlayer("p").id;
                // Each time is 1000 times its rank, so a record's place is known beforehand: with
                // userRank 50 the user's time is 50000 and 49 records are better.
                store.Submit(LeaderboardType::Challenge05, player, 1000 * rank, KeepScore::Latest);
            }
        });
    }
    double Stat(const std::string& name) {
        // -1 is kept for a statistic that was never posted, which a posted 0 must not be mistaken
        // for.
        double value = -1;
        // The callback writes to a local variable by reference, so this relies on it having run by
        // the time WithStore returns.
        online->WithStore([&](BoardStore& store) {
            value = store.Stat(store.LocalPlayer("mira").id, name).value_or(-1);
        });
        return value;
    }
};

// The back end asks every 2 s until the connect login is done; a first sign-in makes the
// product user. The launcher's exchange code is the token; its sandbox picks the environment.
TEST_F(EpicBackEndTest, SignsInThroughTheEpicAccountThenTheProductUser) {
    ServiceFaults slow;
    // Slow answers keep the back end unready over several of its checks, which the count of at
    // least three waiting lines below depends on.
    slow.delaySeconds = 2.0;
    // Created before Start so that lines written during the launch are collected too.
    LoggedLines log;
    Start(slow, {"-EpicPortal", kExchangeCode, "-epicsandboxid=p-9vd3kq2mzl7a"});
    SeedFriends(*online, {{"ana", 500}});
    // The false makes a friend without a product user, the case behind the empty second entry
    // checked at the end.
    online->WithStore([](BoardStore& store) { store.AddFriends(store.LocalPlayer("mira").id, store.AddPlayer("no product", false).id); });
    leaderboards().InitializeLeaderboards();
    EXPECT_EQ(Component().m_LoginCredentialToken, "exchange-code-for-the-test");
    EXPECT_EQ(Component().currentEnviro, Enviro::Dev);
    EXPECT_EQ(Component().m_LoginCredentialType, EOS_ELoginCredentialType::EOS_LCT_AccountPortal);
    ASSERT_TRUE(RunUntil([this] { return Ready(); }, 20.0f));
    EXPECT_GE(log.Count("UL: Leaderboards_EOS::IsInitialized() is false waiting 2 seconds..."), 3);
    for (const char* line : {"UL: Login succeeded", "UL: EOSSDKComp::Start() invoking connect user",
                             "UL: successfully created user", "UL: EOSSDKComp::OnLoginCallback() set initialized true",
                             "UL: successfully logged in with product id", "UL: Leaderboards_EOS::IsInitialized() is now true!"}) {
        EXPECT_TRUE(log.Has(line)) << line;
    }
    // The friends' ids may come later than readiness, so they get a wait of their own. Both
    // friends count towards the 2, with or without a product user.
    ASSERT_TRUE(RunUntil([this] { return game().eos.sFriendsProductIds.size() == 2; }, 10.0f));
    // Filled in after the product login, on its own: the manager may have read it before.
    EXPECT_EQ(game().eos.sUserName, "mira");
    EXPECT_EQ(game().eos.sProductUserId.size(), 32u);
    EXPECT_EQ(game().eos.sFriendsProductIds[0].size(), 32u);
    EXPECT_EQ(game().eos.sFriendsProductIds[1], "") << "a friend without a product user keeps its place";
}

TEST_F(EpicBackEndTest, ASandboxNoEnvironmentHasLeavesTheConfiguredOne) {
    Start({}, {kExchangeCode, "-epicsandboxid=nobody-has-this"});
    EXPECT_EQ(Component().currentEnviro, ShippedOnlineConfiguration().epic.currentEnvironment);
}

TEST_F(EpicBackEndTest, EachSignInFailureStopsWhereItsRowSays) {
    struct Case {
        const char* failing;
        const char* logged;
        bool ready;
    };
    // The first six failures keep the back end from getting ready. The last two hit the user's
    // name and the friends, which readiness does not depend on. A null in logged means that no
    // particular line is looked for.
    const Case cases[] = {
        {"EOS_Initialize", "UL: Failed to initialize platform: EOS_UnexpectedError", false},
        {"EOS_Platform_Create", "UL: Failed to create platform", false},
        {"EOS_Auth_Login", "UL: Login failed: EOS_InvalidCredentials", false},
        {"EOS_Auth_CopyIdToken", nullptr, false},
        {"EOS_Connect_Login", "UL: failed connect user", false},
        {"EOS_Connect_CreateUser", "UL: failed creating user", false},
        {"EOS_UserInfo_QueryUserInfo", nullptr, true},
        {"EOS_Friends_QueryFriends", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        LoggedLines log;
        ServiceFaults faults;
        faults.failing = {c.failing};
        Start(faults);
        leaderboards().InitializeLeaderboards();
        Seconds(5.0f);
        EXPECT_EQ(Ready(), c.ready);
        if (c.logged) {
            EXPECT_TRUE(log.Has(c.logged));
        }
        if (!c.ready) {
            EXPECT_FALSE(log.Has("UL: Leaderboards_EOS::IsInitialized() is now true!"));
        }
        // The name is filled in only in the friends row. The six earlier failures end the sign-in
        // before it is there, and a failing EOS_UserInfo_QueryUserInfo withholds it although the
        // back end is ready.
        EXPECT_EQ(game().eos.sUserName.empty(), std::string(c.failing) != "EOS_Friends_QueryFriends");
    }
}

// Windows of the page around the user for boards of each size, as ranks (index + 1).
TEST_F(EpicBackEndTest, APageAroundTheUserIsAWindowWithTheUserNearItsMiddle) {
    struct Case {
        int records;
        int userRank;
        int first;
        int last;
    };
    // Ten records are asked for. A user at rank 50 gets five above and four below, 45 to 54. Near
    // an end the window slides instead of shrinking, so rank 3 gives 1 to 10 and rank 99 gives 91
    // to 100. A board of 7 is shown whole.
    for (const Case& c : {Case{100, 50, 45, 54}, Case{100, 3, 1, 10}, Case{100, 99, 91, 100}, Case{7, 4, 1, 7}}) {
        // Packs both numbers into one label: 100 records with the user at rank 50 show as 100050
        // in a failure.
        SCOPED_TRACE(c.records * 1000 + c.userRank);
        Start();
        SeedChallenge(c.records, c.userRank);
        SignIn();
        const ScoresAnswer answer = Ask(RequestType::ScoreAroundUser, 10, LeaderboardType::Challenge05);
        ASSERT_FALSE(answer.records.empty());
        EXPECT_EQ(answer.records.front().rank, c.first);
        EXPECT_EQ(answer.records.back().rank, c.last);
        EXPECT_EQ(static_cast<int>(answer.records.size()), c.last - c.first + 1);
    }
}

TEST_F(EpicBackEndTest, TheOtherRequestsAndAFailedQuery) {
    Start();
    SeedFriends(*online, {{"ana", 900}});
    online->WithStore([](BoardStore& store) {
        const int64_t me = store.LocalPlayer("mira").id;
        store.Submit(LeaderboardType::Survival, me, 700, KeepScore::Best);
        store.AddFriends(me, store.AddPlayer("bo, with no record").id);
    });
    SignIn();
    const ScoresAnswer mine = Ask(RequestType::MyScore, 10);
    ASSERT_EQ(mine.records.size(), 1u);
    // ana's 900 is ahead of the user's 700, hence rank 2.
    EXPECT_EQ(mine.records[0], (ScoreData{2, "mira", 700, true}));
    const ScoresAnswer top = Ask(RequestType::TopScores, 2);
    EXPECT_EQ(top.Ranks(), (std::vector<int>{1, 2}));
    // This request has no records to offer here, yet it must still call back exactly once, with
    // success false and an empty error, so that the caller is not left waiting.
    const ScoresAnswer maker = Ask(RequestType::OrvoScore, 10);
    EXPECT_EQ(maker.calls, 1);
    EXPECT_FALSE(maker.success);
    EXPECT_TRUE(maker.records.empty());
    EXPECT_EQ(maker.error, "");
    const ScoresAnswer friends = Ask(RequestType::FriendsScores, 10);
    ASSERT_EQ(friends.records.size(), 2u) << "the user's and ana's; bo has none";
    EXPECT_EQ(friends.records[0].name, "ana");
    EXPECT_TRUE(friends.records[1].isLocalUser);
    // The fault is switched on only now, with the service running and signed in, so the requests
    // above succeed and the next one fails with the service's own result as its error text.
    online->faults.failing = {"EOS_Leaderboards_QueryLeaderboardRanks"};
    const ScoresAnswer failed = Ask(RequestType::TopScores, 10);
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.error, "EOS_NoConnection");
}

// The achievements post the four lifetime statistics after every round; the worst survival
// score only after survival rounds. A round's best goes up as the board's statistic.
TEST_F(EpicBackEndTest, RoundsPostTheirStatistics) {
    Start();
    SignIn();
    game().save.enemiesDestroyed = 7;
    game().save.powerupsSmashed = 3;
    // Distances are posted in hundredths: 12.345 goes up as 1234, and the 1.5 of the last round as
    // 150.
    game().save.totalDistanceTravelled = 12.345f;
    game().save.lastRoundTravelled = 1.5f;
    game().menu.playingChallenge = true;
    // Raising this flag sets off the check that posts the statistics. It is raised again for the
    // survival round, and each time half a second of frames gives the posting time to happen.
    game().achievements.achievementCheck = true;
    Seconds(0.5f);
    EXPECT_EQ(Stat("ObstaclesDestroyed"), 7);
    EXPECT_EQ(Stat("PowerupsObtained"), 3);
    EXPECT_EQ(Stat("TotalSurvivalDistance"), 1234);
    EXPECT_EQ(Stat("WorstSurvivalScore"), -1) << "not after a challenge";
    game().menu.playingChallenge = false;
    game().menu.playingSurvival = true;
    game().achievements.achievementCheck = true;
    Seconds(0.5f);
    EXPECT_EQ(Stat("WorstSurvivalScore"), 150);
    EXPECT_EQ(game().save.achievement_06, 0) << "no flag is read or written on Epic";

    LoggedLines log;
    // The score travels as a statistic, TopSurvivalScore, and the same 777 must then come back
    // from the board as the user's record.
    BackEnd().UploadScore(LeaderboardType::Survival, 777);
    Seconds(0.5f);
    EXPECT_EQ(Stat("TopSurvivalScore"), 777);
    EXPECT_TRUE(log.Has("UL: OnIngestStatCompleteCallback() Result code-- EOS_Success"));
    EXPECT_EQ(Ask(RequestType::MyScore, 10).records.at(0).score, 777);
}

TEST_F(EpicBackEndTest, ThePlatformTicksEveryTenthOfASecond) {
    Start();
    ASSERT_NE(game().eos.s_PlatformInterface, 0u);
    // Starting from zero makes the sum plain: one frame of 0.05 leaves the timer at 0.05, and the
    // second reaches a tenth, where the tick sets it back to zero.
    Component().m_PlatformTickTimer = 0;
    engine->Frame(0.05f);
    EXPECT_FLOAT_EQ(Component().m_PlatformTickTimer, 0.05f);
    engine->Frame(0.05f);
    EXPECT_FLOAT_EQ(Component().m_PlatformTickTimer, 0.0f) << "ticked on the second frame";
}

// Quitting the Epic build thanks the player first; the platform goes when the game ends.
TEST_F(EpicBackEndTest, QuittingShowsTheThanksAndTheEndReleasesThePlatform) {
    Start();
    // The main menu can be visible while touches are still disabled, so both are waited for before
    // quitting.
    ASSERT_TRUE(RunUntil([this] { return menus().mainMenu->ActiveSelf() && !game().menu.disableTouch; }, 12.0f));
    menus().QuitGame();
    ASSERT_TRUE(RunUntil([this] { return menus().thanksMenu->ActiveSelf(); }, 2.0f));
    // Two seconds with the thanks on screen must not end the program by themselves; only leaving
    // that screen asks to quit.
    Seconds(2.0f);
    EXPECT_FALSE(device.QuitRequested());
    game().menu.disableTouch = false;
    menus().QuitFromThanks();
    ASSERT_TRUE(RunUntil([this] { return device.QuitRequested(); }, 5.0f));
    LoggedLines log;
    // The request to quit leaves the engine alive in this test. Destroying it is what ends the
    // game and releases the platform.
    engine.reset();
    EXPECT_TRUE(log.Has("UL: the Epic Online Services platform is released"));
}

}  // namespace
