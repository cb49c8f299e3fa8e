/*
 * Launches the game scene once per platform flavour and checks the wiring that results: the
 * leaderboard back end, the Google Play and social services, and the active desktop service
 * object. Each table row holds the expected results. The loop builds a new scene for the row,
 * compares it, then starts the leaderboards and waits to see whether the back end becomes ready.
 */
#include <gtest/gtest.h>

#include "online/eos_sdk_component.h"
#include "online/pc_platform_manager.h"
#include "online/steam_manager.h"
#include "online/ul_leaderboards_android.h"
#include "online/ul_leaderboards_eos.h"
#include "online/ul_leaderboards_steam.h"
#include "online_scene_fixture.h"

namespace {

class OnlineFlavoursTest : public OnlineSceneFixture {};

// Each flavour's back end, where its achievements go, and which desktop service object the
// selector switched on.
TEST_F(OnlineFlavoursTest, EachFlavourHasItsOwnServices) {
    struct Case {
        PlatformFlavour flavour;
        LeaderboardBackEnd backEnd;
        bool googlePlay;
        bool reportsAchievements;
        Platform desktop;
    };
    // iOS and the console select the Google Play back end although they have no Google Play
    // service. They differ in the social service: iOS has one, so it can report achievements, and
    // the console has none.
    const Case cases[] = {
        {PlatformFlavour::Desktop, LeaderboardBackEnd::Steam, false, false, Platform::STEAM},
        {PlatformFlavour::DesktopEpic, LeaderboardBackEnd::Epic, false, false, Platform::EOS},
        {PlatformFlavour::Android, LeaderboardBackEnd::GooglePlay, true, true, Platform::NONE},
        {PlatformFlavour::AndroidTv, LeaderboardBackEnd::GooglePlay, true, true, Platform::NONE},
        {PlatformFlavour::Ios, LeaderboardBackEnd::GooglePlay, false, true, Platform::NONE},
        {PlatformFlavour::Console, LeaderboardBackEnd::GooglePlay, false, false, Platform::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatformFlavourName(c.flavour));
        // Launch replaces the engine, so references into the scene hold for one pass of the loop
        // only.
        Launch(c.flavour);
        EXPECT_EQ(online->backEnd, c.backEnd);
        EXPECT_EQ(online->googlePlay != nullptr, c.googlePlay) << "no Google Play on iOS or the console";
        EXPECT_EQ(online->social != nullptr, c.reportsAchievements);
        ULLeaderboardAPI* made = leaderboards().mLeaderboardAPI.get();
        // dynamic_cast gives null for an unrelated class, so this checks the object really built
        // and not just the enum value.
        switch (c.backEnd) {
            case LeaderboardBackEnd::Steam: EXPECT_NE(dynamic_cast<ULLeaderboards_Steam*>(made), nullptr); break;
            case LeaderboardBackEnd::Epic: EXPECT_NE(dynamic_cast<ULLeaderboards_EOS*>(made), nullptr); break;
            case LeaderboardBackEnd::GooglePlay: EXPECT_NE(dynamic_cast<ULLeaderboards_Android*>(made), nullptr); break;
            case LeaderboardBackEnd::None: break;
        }
        const PCPlatformManager& selector = *game().pcPlatformManager;
        EXPECT_EQ(selector.currentPlatform, c.desktop);
        EXPECT_EQ(PCPlatformManager::IsPlatformEOS(game()), c.desktop == Platform::EOS);
        EXPECT_EQ(selector.steamManager->ActiveSelf(), c.desktop == Platform::STEAM);
        EXPECT_EQ(selector.eosManager->ActiveSelf(), c.desktop == Platform::EOS);
        // Where Google Play is missing, the back end never becomes ready, and the game plays on.
        leaderboards().InitializeLeaderboards();
        // 360 frames of 1/60 s, the same span SignIn allows for the user name to arrive.
        Seconds(6.0f);
        EXPECT_EQ(leaderboards().mLeaderboardAPI->IsInitialized(), c.flavour != PlatformFlavour::Ios &&
                                                                      c.flavour != PlatformFlavour::Console);
    }
}

}  // namespace
