/*
 * Checks which achievements are reported to a flavour's service and which are then marked in the
 * save. Start launches a flavour and puts a RecordingSocial in front of its service, so reports
 * can be read while the service still answers them. A test then changes the saved data, calls
 * Check, and looks at Reported for the ids sent and Recorded for the numbers saved. The two can
 * differ, since a report may be refused or confirmed late.
 */
#include "online/achievement_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "online/social_platform.h"
#include "online_scene_fixture.h"

namespace {

// Passes reports on to the flavour's service, keeping their ids.
class RecordingSocial final : public SocialPlatform {
public:
    // The service is borrowed, not owned, and must outlive this wrapper.
    explicit RecordingSocial(SocialPlatform* service) : service(service) {}
    void ReportProgress(const std::string& id, double percent, std::function<void(bool)> completed) override {
        // Noted before the service answers, so a refused report is listed too. The callback is
        // handed on untouched, so the answer goes straight to the caller.
        reported.push_back(id);
        service->ReportProgress(id, percent, std::move(completed));
    }
    std::vector<std::string> reported;

private:
    SocialPlatform* service;
};

class AchievementManagerTest : public OnlineSceneFixture {
protected:
    void Start(PlatformFlavour flavour) {
        // The old wrapper points at the service of the launch before. Dropping it also leaves
        // Reported() empty for a flavour that has no service.
        recording.reset();
        Launch(flavour);
        // Google Play takes reports once signed in; the other services need no sign-in.
        leaderboards().InitializeLeaderboards();
        Seconds(1.0f);
        if (online->social) {
            // The wrapper takes the service's pointer before that pointer is replaced; the other
            // way round it would forward to itself.
            recording = std::make_unique<RecordingSocial>(online->social);
            online->social = recording.get();
        }
    }
    // The check a round's end asks for, and a moment for the service to answer.
    void Check() {
        game().achievements.achievementCheck = true;
        Seconds(0.5f);
    }
    std::vector<std::string> Reported() { return recording ? recording->reported : std::vector<std::string>(); }
    std::vector<int> Recorded() {
        std::vector<int> numbers;
        for (int number = 1; number <= kAchievementCount; ++number) {
            char field[24];
            // Two digits with a leading zero, as in the save's field names: 8 becomes
            // "achievement_08".
            std::snprintf(field, sizeof field, "achievement_%02d", number);
            if (game().save.Dump()[field] == 1) numbers.push_back(number);
        }
        return numbers;
    }
    // Achievements count from 1 and this list from 0, so number 20 reads entry 19.
    std::string GoogleId(int number) { return ShippedOnlineConfiguration().googlePlayAchievements[number - 1]; }

    std::unique_ptr<RecordingSocial> recording;
};

// Each row: the saved data a check meets, and the achievements it earns.
TEST_F(AchievementManagerTest, EachConditionEarnsItsAchievementOnAndroid) {
    struct Case {
        const char* what;
        std::function<void(GameContext&)> set;
        std::vector<int> earned;
    };
    // Distances are shown times 100: 24.996 gives 2499.6, which rounds to 2500 on screen but is
    // still below the 25 that is needed.
    const std::vector<Case> cases = {
        {"a best of 25", [](GameContext& g) { g.save.furthestDistanceTravelled = 25.0f; }, {1}},
        {"24.996 shows as 2500 but is not", [](GameContext& g) { g.save.furthestDistanceTravelled = 24.996f; }, {}},
        {"a best of 100", [](GameContext& g) { g.save.furthestDistanceTravelled = 100.0f; }, {1, 2, 3, 4}},
        {"2500 in all", [](GameContext& g) { g.save.totalDistanceTravelled = 2500.0f; }, {5}},
        {"25 destroyed", [](GameContext& g) { g.save.enemiesDestroyed = 25; }, {6}},
        {"24 destroyed", [](GameContext& g) { g.save.enemiesDestroyed = 24; }, {}},
        {"50 power-ups", [](GameContext& g) { g.save.powerupsSmashed = 50; }, {7}},
        {"a short survival round",
         [](GameContext& g) {
             g.save.lastRoundTravelled = 0.05f;
             g.menu.playingSurvival = true;
         },
         {8}},
        {"the same in a challenge",
         [](GameContext& g) {
             // The same distance as in the row above, so only the mode can make the difference.
             g.save.lastRoundTravelled = 0.05f;
             g.menu.playingChallenge = true;
         },
         {}},
        {"challenges 1 and 12 won",
         [](GameContext& g) {
             // A challenge's achievement is its number plus 8: challenge 1 earns 9 and challenge
             // 12 earns 20.
             g.save.player_01 = 1;
             g.save.player_12 = 1;
         },
         {9, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(PlatformFlavour::Android);
        // Every condition fails on fresh saved data but the short round's, which this needs apart.
        game().save.lastRoundTravelled = 1.0f;
        c.set(game());
        Check();
        std::vector<std::string> ids;
        for (const int number : c.earned) ids.push_back(GoogleId(number));
        // Compares order as well as content, so the reports must come in ascending number.
        EXPECT_EQ(Reported(), ids);
        EXPECT_EQ(Recorded(), c.earned) << "Google Play takes a report during the call";
        Check();
        EXPECT_EQ(Reported(), ids) << "a recorded achievement is never reported again";
    }
}

// The iOS service confirms on a later frame: the flag waits for the next check, which reports
// the same achievement once more and then records it.
TEST_F(AchievementManagerTest, OnIosAConfirmationThatComesLaterIsRecordedAtTheNextCheck) {
    Start(PlatformFlavour::Ios);
    game().save.player_03 = 1;
    Check();
    EXPECT_EQ(Reported(), std::vector<std::string>{"achievement_11"});
    EXPECT_TRUE(Recorded().empty());
    Check();
    EXPECT_EQ(Reported(), (std::vector<std::string>{"achievement_11", "achievement_11"}));
    EXPECT_EQ(Recorded(), std::vector<int>{11});
}

TEST_F(AchievementManagerTest, ARefusedReportStaysUnrecordedAndBuildsWithoutAServiceReportNothing) {
    Start(PlatformFlavour::Android);
    online->faults.failing = {"ReportProgress"};
    game().save.enemiesDestroyed = 30;
    Check();
    // The report did go out; only its confirmation failed.
    EXPECT_EQ(Reported().size(), 1u);
    EXPECT_TRUE(Recorded().empty());
    online->faults.failing.clear();
    // The saved count still meets the condition, so the next check tries again by itself and this
    // time records it.
    Check();
    EXPECT_EQ(Recorded(), std::vector<int>{6});

    for (const PlatformFlavour flavour : {PlatformFlavour::Desktop, PlatformFlavour::AndroidTv, PlatformFlavour::Console}) {
        SCOPED_TRACE(PlatformFlavourName(flavour));
        Start(flavour);
        // 30 is past the 25 that earned number 6 on Android, so the empty lists below come from
        // the flavour and not from an unmet condition.
        game().save.enemiesDestroyed = 30;
        Check();
        EXPECT_TRUE(Reported().empty());
        EXPECT_TRUE(Recorded().empty());
    }
}

TEST_F(AchievementManagerTest, TitlesAreKeptByNumber) {
    Launch(PlatformFlavour::Android);
    // Titles are indexed by the achievement's own number, without the shift by one that GoogleId
    // makes.
    const auto* manager = engine->scene().Find("AchievementManager")->GetComponent<AchievementManager>();
    EXPECT_EQ(manager->achievement[0], "");
    EXPECT_EQ(manager->achievement[1], "Fwump Past 2500");
    EXPECT_EQ(manager->achievement[8], "Terrible Start");
    EXPECT_EQ(manager->achievement[20], "Challenge 12");
}

}  // namespace
