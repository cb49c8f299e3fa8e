#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/state_dump.h"
#include "game/round/friend_score_marker.h"
#include "game/round/gameplay_manager.h"
#include "game/round/player.h"
#include "online/social_platform.h"
#include "online_scene_fixture.h"
#include "ui/credits_username.h"
#include "ui/round_start_request.h"

namespace {

// Rounds of the whole game against the online services: what they post, what the leaderboard
// screen then lists, the marks on the track and the achievements reported.
class OnlineRoundTest : public OnlineSceneFixture {
protected:
    void StartRound(RoundMode mode, int challenge = 1) {
        RequestRoundFromCommandLine(game(), mode, challenge);
        ASSERT_TRUE(RunUntil([this] { return game().round.gameOn && leaderboards().mLeaderboardAPI->IsInitialized(); },
                             3.0f));
    }
    // Ends the round where it stands, as a death does, and waits for its buttons.
    void EndAt(float score) {
        game().round.currentRoundScore = score;
        GameplayManager::EndRound(game());
        ASSERT_TRUE(RunUntil([this] { return !game().menu.disableTouch; }, 3.0f));
    }
    void OpenLeaderboards() {
        menus().ButtonPressed("Button_Leaderboards");
        ASSERT_TRUE(RunUntil([this] { return game().menu.transitionCovering || menus().leaderboardsMenu->ActiveSelf(); }, 2.0f));
    }
    Player& RoundPlayer() { return *engine->scene().FindWithTag("Player")->GetComponent<Player>(); }
    std::vector<std::pair<std::string, float>> Marks() {
        std::vector<std::pair<std::string, float>> marks;
        for (engine::GameObject* child : engine->scene().FindWithTag("Levelpieces")->Children()) {
            if (const auto* mark = child->GetComponent<FriendScoreMarker>()) {
                marks.emplace_back(mark->mFriendName->text, child->transform.Position().y);
            }
        }
        return marks;
    }
};

// On each back end: the round posts its best, the screen lists it above the maker's record, and
// the maker's mark stands alone on the track (there are no friends).
class OnEveryBackEnd : public OnlineRoundTest, public testing::WithParamInterface<PlatformFlavour> {};

TEST_P(OnEveryBackEnd, ASurvivalRoundAtFivePostsFiveHundredAndTheScreenListsItAboveTheMaker) {
    Launch(GetParam());
    SignIn();
    StartRound(RoundMode::Survival);
    ASSERT_TRUE(RunUntil([this] { return !Marks().empty(); }, 2.0f));
    ASSERT_EQ(Marks().size(), 1u);
    EXPECT_EQ(Marks()[0].first, "ulvane");
    EndAt(5.0f);
    Seconds(1.0f);
    online->WithStore([](BoardStore& store) {
        EXPECT_EQ(store.RecordOf(LeaderboardType::Survival, store.LocalPlayer("mira").id)->value, 500);
    });
    OpenLeaderboards();
    ASSERT_TRUE(RunUntil([this] { return !GlobalRows().empty() && !game().menu.disableTouch; }, 3.0f));
    EXPECT_EQ(GlobalRows(), (std::vector<std::string>{"1 mira 500 *", "2 ulvane 420"}));
    EXPECT_FALSE(menus().gameplayMenu->ActiveSelf());

    const nlohmann::json dump = app::StateDump::Build(*engine)["LeaderboardsManager"];
    EXPECT_EQ(dump["MyUserName"], "mira");
    EXPECT_EQ(dump["OrvoScore"], 6969);
    EXPECT_EQ(dump["globalRows"][0]["score"], "500");
    EXPECT_EQ(dump["globalRows"][1]["name"], "ulvane");
}

INSTANTIATE_TEST_SUITE_P(Flavours, OnEveryBackEnd,
                         testing::Values(PlatformFlavour::Android, PlatformFlavour::Desktop, PlatformFlavour::DesktopEpic),
                         FlavourTestName);

// Friends ahead of the best get a mark at their distance (score units × 4 high); the user's own
// record and friends already passed get none; the maker's stands at its configured score. Only
// Steam and Epic read friends (Google Play has no access to them).
class WithFriends : public OnlineRoundTest, public testing::WithParamInterface<PlatformFlavour> {};

TEST_P(WithFriends, TheTrackShowsTheFriendsAheadAndTheMaker) {
    Launch(GetParam());
    SeedFriends(*online, {{"bo", 1200}, {"ana", 800}, {"cy", 100}});
    online->WithStore([](BoardStore& store) {
        store.Submit(LeaderboardType::Survival, store.LocalPlayer("mira").id, 2000, KeepScore::Best);
    });
    game().save.furthestDistanceTravelled = 2.0f;
    SignIn();
    StartRound(RoundMode::Survival);
    ASSERT_TRUE(RunUntil([this] { return Marks().size() >= 3; }, 2.0f));
    std::vector<std::pair<std::string, float>> marks = Marks();
    std::ranges::sort(marks);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0], (std::pair<std::string, float>{"ana", 32.0f}));
    EXPECT_EQ(marks[1], (std::pair<std::string, float>{"bo", 48.0f}));
    EXPECT_EQ(marks[2].first, "ulvane");
    EXPECT_FLOAT_EQ(marks[2].second, 69.69f * 4.0f);
}

INSTANTIATE_TEST_SUITE_P(Flavours, WithFriends, testing::Values(PlatformFlavour::Desktop, PlatformFlavour::DesktopEpic),
                         FlavourTestName);

// Google Play confirms during the report: the flag is set in the same check, and the next win
// reports nothing.
TEST_F(OnlineRoundTest, WinningChallengeOneReportsItsAchievementOnceAndRecordsIt) {
    Launch(PlatformFlavour::Android);
    int reports = 0;
    struct Counting final : SocialPlatform {
        SocialPlatform* service;
        int* reports;
        void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) override {
            ++*reports;
            service->ReportProgress(id, percent, std::move(done));
        }
    } counting;
    counting.service = online->social;
    counting.reports = &reports;
    online->social = &counting;
    for (int win = 0; win < 2; ++win) {
        StartRound(RoundMode::Challenge, 1);
        ASSERT_TRUE(RunUntil([this] { return !RoundPlayer().playerGrowing; }, 4.0f));
        RoundPlayer().PlayerWin();
        Seconds(2.0f);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(game().save.achievement_09, 1);
        menus().ButtonPressed("Button_Back");
        Seconds(2.0f);
    }
    online->WithStore([this](BoardStore& store) {
        EXPECT_TRUE(store.IsUnlocked(store.LocalPlayer("mira").id, ShippedOnlineConfiguration().googlePlayAchievements[8]));
    });
}

// The service answers after 12 s: the screen gives up at 10 s with its error, the cover opens and
// the menus take input again; the late answer still fills the rows.
TEST_F(OnlineRoundTest, ASlowServiceShowsTheErrorAfterTenSecondsAndTheMenusStayUsable) {
    Launch(PlatformFlavour::Android);
    SignIn();
    StartRound(RoundMode::Survival);
    EndAt(3.0f);
    online->faults.delaySeconds = 12.0;
    OpenLeaderboards();
    Seconds(9.5f);
    EXPECT_FALSE(ErrorShown());
    EXPECT_TRUE(game().menu.disableTouch) << "the cover waits";
    Seconds(1.5f);
    EXPECT_TRUE(ErrorShown());
    ASSERT_TRUE(RunUntil([this] { return !game().menu.disableTouch; }, 2.0f));
    EXPECT_TRUE(menus().leaderboardsMenu->ActiveSelf());
    // The page comes at 12 s, its players' profiles 12 s later.
    ASSERT_TRUE(RunUntil([this] { return !GlobalRows().empty(); }, 15.0f)) << "the late answer";
    EXPECT_EQ(GlobalRows().size(), 2u);
    EXPECT_TRUE(ErrorShown());
    menus().ButtonPressed("Button_Back");
    Seconds(2.0f);
    EXPECT_TRUE(menus().gameplayMenu->ActiveSelf());
    EXPECT_FALSE(menus().leaderboardsMenu->ActiveSelf());
}

// The credits thank the signed-in player by name, and nobody before the sign-in.
TEST_F(OnlineRoundTest, TheCreditsNameTheSignedInPlayer) {
    Launch(PlatformFlavour::Android);
    std::vector<CreditsUsername*> labels;
    engine->scene().Find("Menus")->GetComponentsInChildren(labels, true);
    ASSERT_EQ(labels.size(), 1u);
    engine::GameObject& credits = *menus().creditsMenu.Get();
    credits.SetActive(true);
    EXPECT_EQ(labels[0]->playersName->text, "");
    credits.SetActive(false);
    SignIn();
    credits.SetActive(true);
    EXPECT_EQ(labels[0]->playersName->text, "mira");
}

}  // namespace
