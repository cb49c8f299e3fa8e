#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The built game run as a process of its own, for the tests that need the whole program.

struct Finished {
    int status;
    std::string errors;
};

// A file name of this test's own: ctest runs the tests side by side.
inline std::string TestFile(const std::string& suffix) {
    return testing::TempDir() + "fwump_" + testing::UnitTest::GetInstance()->current_test_info()->name() + suffix;
}

// Runs the built game with the given arguments, and a fresh data folder of its own (TestFile
// "_data"), and collects its exit status and stderr.
inline Finished RunFwump(const std::string& arguments, const std::string& environment = "") {
    const std::string errorFile = TestFile("_stderr.txt");
    const std::string dataDir = TestFile("_data");
    std::filesystem::remove_all(dataDir);
    const std::string command =
        environment + " " + std::string(FWUMP_BINARY) + " --data-dir " + dataDir + " " + arguments + " 2>" + errorFile;
    const int raw = std::system(command.c_str());
    std::ifstream errors(errorFile);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
            std::string(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>())};
}
