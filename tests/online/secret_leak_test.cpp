/*
 * Runs the game as the Epic desktop flavour with known secrets and checks that none of them
 * appears in the files it leaves behind. Run passes the secrets in, plays the script and returns
 * the dumped state; ExpectNowhere then searches the output. Each test first checks that the
 * sign-in succeeded, because secrets that were never used would prove nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binary_run.h"

namespace {

// Long, distinctive values, so that a match in a file cannot be chance text.
constexpr const char* kExchangeCode = "exchange-code-known-to-the-test-7c1e";
constexpr const char* kClientSecret = "client-secret-known-to-the-test-99ab";
constexpr const char* kCredentialName = "credential-known-to-the-test-5d0f";

// Past the splash into a round, ended from the pause menu; then the leaderboard screen.
constexpr const char* kScript =
    "9 click_object Button_Survival\n"
    "13 key space\n"
    "15.5 key escape\n"
    "16.5 click_object Button_Endround\n"
    "19 click_object Button_Leaderboards\n"
    "22 dump @OUT@/board.json\n"
    "23 quit\n";

class SecretLeak : public testing::Test {
protected:
    // The test's own name is part of the run's name, which keeps the two tests' runs apart.
    BinaryRun run{"secret_leak_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name())};

    nlohmann::json Run(const std::string& environment, const std::string& arguments) {
        run.Run(environment, "--platform desktop-epic " + arguments, kScript);
        return run.Dump("board");
    }

    void ExpectNowhere(const std::vector<std::string>& secrets) {
        const std::vector<std::filesystem::path> files = run.Files();
        // Without a minimum count, the search below would pass on an empty folder.
        EXPECT_GE(files.size(), 5u) << "dumps, log, saved data and the board store";
        for (const std::filesystem::path& file : files) {
            const std::string bytes = run.Read(std::filesystem::relative(file, run.out));
            for (const std::string& secret : secrets) EXPECT_EQ(bytes.find(secret), std::string::npos) << file;
        }
    }
};

TEST_F(SecretLeak, TheExchangeCodeAndTheClientSecretReachNoLogDumpOrFile) {
    const nlohmann::json board = Run(std::string("FWUMP_EOS_CLIENT_SECRET=") + kClientSecret,
                                     std::string("-AUTH_PASSWORD=") + kExchangeCode + " -EpicPortal");
    EXPECT_EQ(board["EOSSDKComponent"]["sLoggedInAndInitialized"], true) << "signed in with them";
    EXPECT_FALSE(board["LeaderboardsManager"]["globalRows"].empty());
    ExpectNowhere({kExchangeCode, kClientSecret});
}

TEST_F(SecretLeak, TheDeveloperCredentialReachesNoLogDumpOrFile) {
    // This sign-in takes its credential from the environment and gets no launcher arguments, so no
    // exchange code is involved.
    const nlohmann::json board =
        Run(std::string("FWUMP_EOS_DEVELOPER_LOGIN=1 FWUMP_EOS_DEVELOPER_CREDENTIAL=") + kCredentialName +
                " FWUMP_EOS_CLIENT_SECRET=" + kClientSecret,
            "");
    EXPECT_EQ(board["EOSSDKComponent"]["sLoggedInAndInitialized"], true);
    ExpectNowhere({kCredentialName, kClientSecret});
}

}  // namespace
