#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "save/saved_data.h"

// Every challenge keeps a winning run in tests/data/challenge_wins, found by tools/route_search
// (scripts/prove-challenges finds a new one when a challenge's level data changes). Played by the
// game itself from a first launch, each must still win its challenge, in the time it was found with.

namespace {

namespace fs = std::filesystem;

const fs::path kWinsFolder = fs::path(FWUMP_SOURCE_DIR) / "tests/data/challenge_wins";

std::string Numbered(const char* format, int challenge) {
    char text[64];
    std::snprintf(text, sizeof text, format, challenge);
    return text;
}

// The text after "# <key>: " on the script's header line of that key.
std::string HeaderValue(const std::string& script, const std::string& key) {
    const std::string marker = "# " + key + ": ";
    const size_t start = script.find(marker);
    if (start == std::string::npos) return "";
    const size_t end = script.find('\n', start);
    return script.substr(start + marker.size(), end - start - marker.size());
}

class ChallengeWin : public testing::TestWithParam<int> {
protected:
    // Plays the run headless in a fresh data folder; returns the final dump, null when the run failed.
    nlohmann::json Replay(const fs::path& script, const std::string& arguments) {
        const fs::path out = fs::path(testing::TempDir()) / Numbered("fwump_challenge_win_%02d", GetParam());
        fs::remove_all(out);
        fs::create_directories(out);
        const std::string command = std::string(FWUMP_BINARY) + " --headless --data-dir " + (out / "data").string() +
                                    " --script " + script.string() + " --dump " + (out / "final.json").string() +
                                    " " + arguments + " 2>" + (out / "stderr.txt").string();
        const int raw = std::system(command.c_str());
        if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) return nullptr;
        std::ifstream dump(out / "final.json");
        return nlohmann::json::parse(dump);
    }
};

TEST_P(ChallengeWin, WinsInItsRecordedTime) {
    const int challenge = GetParam();
    const fs::path script = kWinsFolder / Numbered("challenge_%02d.script", challenge);
    std::ifstream file(script);
    ASSERT_TRUE(file) << "no winning run for challenge " << challenge << "; scripts/prove-challenges finds one";
    std::stringstream text;
    text << file.rdbuf();
    const std::string arguments = HeaderValue(text.str(), "args");
    ASSERT_NE(arguments.find("--start challenge:" + std::to_string(challenge) + " "), std::string::npos) << arguments;

    const nlohmann::json dump = Replay(script, arguments);
    ASSERT_FALSE(dump.is_null()) << "the run did not finish";
    const nlohmann::json& save = dump["SaveManager"];
    EXPECT_EQ(save[Numbered("player_%02d", challenge)], 1) << "challenge " << challenge << " was not won";
    // As the challenge menu shows it.
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", save[Numbered("challenge_%02d_bestTime", challenge)].get<double>());
    EXPECT_EQ(shown, HeaderValue(text.str(), "won in"));
}

INSTANTIATE_TEST_SUITE_P(EveryChallenge, ChallengeWin, testing::Range(1, kChallengeCount + 1),
                         [](const testing::TestParamInfo<int>& info) { return Numbered("Challenge%02d", info.param); });

}  // namespace
