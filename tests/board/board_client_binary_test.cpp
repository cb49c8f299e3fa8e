// Two players' games, each a process of its own with its own data folder and name, playing
// against one leaderboard server: each one's leaderboard screen shows the other's round.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/fwump_process.h"
#include "board/replay_submission_check.h"
#include "content/test_levels.h"
#include "running_board.h"

namespace board {
namespace {

// A survival round with these taps, then the end-of-round screen's leaderboard, dumped.
const char* const kRoundThenLeaderboard = "14 click_object Button_Leaderboards\n18 dump @DUMP@\n19 quit\n";

// The names on the leaderboard screen at the end of one launch as `name`, in alphabetical order.
std::vector<std::string> ShownNames(const std::string& url, const std::string& name, const std::string& taps) {
    const std::string base = TestFile("_" + name);
    const std::string dump = base + ".json";
    std::string script = taps + kRoundThenLeaderboard;
    script.replace(script.find("@DUMP@"), 6, dump);
    std::ofstream(base + ".script") << script;
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(FWUMP_BINARY) +
                                " --headless --start survival --seconds 20 --data-dir " + base + "_data" +
                                " --board-url " + url + " --board-name " + name + " --script " + base + ".script" +
                                " --dump " + dump + " 2>" + base + "_stderr.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> rows;
    std::ifstream file(dump);
    const nlohmann::json state = nlohmann::json::parse(file, nullptr, false);
    if (state.is_discarded()) return rows;
    for (const nlohmann::json& row : state["LeaderboardsManager"]["globalRows"]) {
        rows.push_back(row["name"].get<std::string>());
    }
    std::ranges::sort(rows);
    return rows;
}

TEST(BoardClientBinary, TwoPlayersGamesSeeEachOthersRounds) {
    const ReplaySubmissionCheck check(TestLevels(), 1800.0);
    testing::RunningBoard server(check, BoardLimits{});
    const std::string adasTaps = "4.3 key space\n5.6 key space\n6.9 key space\n8.2 key space\n";
    const std::string bobsTaps = "4.3 key space\n5.6 key space\n";
    const std::vector<std::string> both{"Ada", "Bob"};
    EXPECT_EQ(ShownNames(server.Url(), "Ada", adasTaps), std::vector<std::string>{"Ada"});
    EXPECT_EQ(ShownNames(server.Url(), "Bob", bobsTaps), both);
    // Ada's next launch: her token from the first, and Bob's round beside hers.
    EXPECT_EQ(ShownNames(server.Url(), "Ada", "4.3 key space\n"), both);
    EXPECT_EQ(server.service.Top("Survival", "").body["total"], 2);
}

}  // namespace
}  // namespace board
