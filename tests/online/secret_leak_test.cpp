#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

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

std::string ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Every file the run wrote: its data folder, its dumps, its log.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

class SecretLeak : public testing::Test {
protected:
    fs::path out = fs::path(testing::TempDir()) /
                   ("fwump_secret_leak_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));

    nlohmann::json Run(const std::string& environment, const std::string& arguments) {
        fs::remove_all(out);
        fs::create_directories(out / "run");
        const fs::path script = out / "script.txt";
        std::string text = kScript;
        text.replace(text.find("@OUT@"), 5, (out / "run").string());
        std::ofstream(script) << text;
        const std::string command = environment + " " + FWUMP_BINARY + " --headless --platform desktop-epic --data-dir " +
                                    (out / "run" / "data").string() + " --script " + script.string() + " --dump " +
                                    (out / "run" / "final.json").string() + " " + arguments + " >" +
                                    (out / "run" / "stdout.txt").string() + " 2>" + (out / "run" / "stderr.txt").string();
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadBytes(out / "run" / "stderr.txt");
        return nlohmann::json::parse(ReadBytes(out / "run" / "board.json"));
    }

    void ExpectNowhere(const std::vector<std::string>& secrets) {
        const std::vector<fs::path> files = FilesBelow(out / "run");
        EXPECT_GE(files.size(), 5u) << "dumps, log, saved data and the board store";
        for (const fs::path& file : files) {
            const std::string bytes = ReadBytes(file);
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
    const nlohmann::json board =
        Run(std::string("FWUMP_EOS_DEVELOPER_LOGIN=1 FWUMP_EOS_DEVELOPER_CREDENTIAL=") + kCredentialName +
                " FWUMP_EOS_CLIENT_SECRET=" + kClientSecret,
            "");
    EXPECT_EQ(board["EOSSDKComponent"]["sLoggedInAndInitialized"], true);
    ExpectNowhere({kCredentialName, kClientSecret});
}

}  // namespace
