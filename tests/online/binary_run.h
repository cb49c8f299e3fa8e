#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The built program run headless with a script, in a folder of the test's own that holds
// everything the run writes: its data folder, its dumps, and its output as stdout.txt and
// stderr.txt. "@OUT@" in the script is that folder.
class BinaryRun {
public:
    // The process id keeps runs of other checkouts on this machine apart.
    explicit BinaryRun(const std::string& name)
        : out(std::filesystem::path(testing::TempDir()) / ("fwump_" + name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
    }

    // `environment` is put before the command as given ("NAME=value ...").
    void Run(const std::string& environment, const std::string& arguments, std::string script) {
        for (size_t at = script.find("@OUT@"); at != std::string::npos; at = script.find("@OUT@", at)) {
            script.replace(at, 5, out.string());
        }
        std::ofstream(out.parent_path() / (out.filename().string() + ".script")) << script;
        const std::string command = environment + " " + FWUMP_BINARY + " --headless --data-dir " +
                                    (out / "data").string() + " --script " + ScriptFile().string() + " --dump " +
                                    (out / "final.json").string() + " " + arguments + " >" +
                                    (out / "stdout.txt").string() + " 2>" + (out / "stderr.txt").string();
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read("stderr.txt");
    }

    std::string Read(const std::filesystem::path& relative) const {
        std::ifstream stream(out / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }
    nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(Read(name + ".json")); }

    // Every file the run wrote.
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        return files;
    }

    const std::filesystem::path out;

private:
    std::filesystem::path ScriptFile() const { return out.parent_path() / (out.filename().string() + ".script"); }
};
