// Both desktop builds played through the program itself: a survival round ended at score 5,
// the leaderboard screen with the local player's row, and quitting.

#include <gtest/gtest.h>

#include <string>

#include "binary_run.h"
#include "ui/platform_flavour.h"

namespace {

// A weak first fwump, the round ended from the pause menu straight away, then the leaderboard
// screen; back to the main menu and quit (the Epic build thanks the player first).
constexpr const char* kScript =
    "9 click_object Button_Survival\n"
    "12.85 key space\n"
    "12.87 key escape\n"
    "14.35 click_object Button_Endround\n"
    "17.5 click_object Button_Leaderboards\n"
    "21 dump @OUT@/board.json\n"
    "21.5 click_object Button_Back\n"
    "24 click_object Button_Back\n"
    "27 click_object Button_Quit\n"
    "29.5 dump @OUT@/quitting.json\n"
    "30 click_object Button_QuitThanks\n"
    "34 quit\n";

bool Shows(const nlohmann::json& dump, const std::string& name) {
    for (const nlohmann::json& object : dump["objects"]) {
        if (object["name"] == name) return true;
    }
    return false;
}

class DesktopRun : public testing::TestWithParam<PlatformFlavour> {};

// Steam is shut down with its manager; Epic thanks the player, and its platform goes as the
// program ends.
TEST_P(DesktopRun, TheRoundsRowShowsAsTheLocalPlayersAndQuittingEndsTheService) {
    BinaryRun run{"desktop_run_" + std::to_string(static_cast<int>(GetParam()))};
    run.Run("FWUMP_PLAYER_NAME=mira", "--platform " + std::string(PlatformFlavourName(GetParam())), kScript);

    const nlohmann::json board = run.Dump("board")["LeaderboardsManager"];
    EXPECT_EQ(board["MyUserName"], "mira");
    const nlohmann::json maker = {{"name", "ulvane"}, {"own", false}, {"rank", "1"}, {"score", "420"}};
    const nlohmann::json own = {{"name", "mira"}, {"own", true}, {"rank", "2"}, {"score", "5"}};
    EXPECT_EQ(board["globalRows"], nlohmann::json::array({maker, own}));
    EXPECT_EQ(board["errorScreen"], false);

    const std::string log = run.Read("stderr.txt");
    if (GetParam() == PlatformFlavour::Desktop) {
        EXPECT_NE(log.find("UL: SteamManager: the Steam API is shut down"), std::string::npos) << log;
        EXPECT_FALSE(std::filesystem::exists(run.out / "quitting.json")) << "ended without thanks";
        return;
    }
    EXPECT_TRUE(Shows(run.Dump("quitting"), "Button_QuitThanks"));
    EXPECT_NE(log.find("UL: the Epic Online Services platform is released"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopRun, testing::Values(PlatformFlavour::Desktop, PlatformFlavour::DesktopEpic),
                         [](const testing::TestParamInfo<PlatformFlavour>& info) {
                             return info.param == PlatformFlavour::Desktop ? "Steam" : "Epic";
                         });

}  // namespace
