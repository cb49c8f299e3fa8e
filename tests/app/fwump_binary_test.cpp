#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct Finished {
    int status;
    std::string errors;
};

// Runs the built game with the given arguments and collects its exit status and stderr.
Finished RunFwump(const std::string& arguments) {
    const std::string errorFile = testing::TempDir() + "fwump_binary_stderr.txt";
    const std::string command = std::string(FWUMP_BINARY) + " " + arguments + " 2>" + errorFile;
    const int raw = std::system(command.c_str());
    std::ifstream errors(errorFile);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
            std::string(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>())};
}

TEST(FwumpBinary, HeadlessRunDumpsItsFrameCount) {
    const std::string dump = testing::TempDir() + "fwump_binary_out.json";
    const Finished run = RunFwump("--headless --frames 120 --dump " + dump);
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ifstream file(dump);
    const nlohmann::json state = nlohmann::json::parse(file);
    EXPECT_EQ(state["frame"], 120);
    EXPECT_TRUE(state["objects"].is_array());
}

TEST(FwumpBinary, ScriptWithUnknownCommandExitsTwoNamingTheLine) {
    const std::string script = testing::TempDir() + "fwump_binary_bad_script.txt";
    const std::string dump = testing::TempDir() + "fwump_binary_never.json";
    std::remove(dump.c_str());
    std::ofstream(script) << "# warm up\n0.5 key space\n1 moonwalk\n";
    const Finished run = RunFwump("--headless --script " + script + " --dump " + dump);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("line 3: unknown command 'moonwalk'"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::ifstream(dump).good()) << "nothing runs before the script is sound";
}

}  // namespace
