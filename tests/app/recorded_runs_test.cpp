#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Scripted headless runs whose dumps were recorded once: a change to how the game is put
// together must not change what it does. Each script in tests/data/recorded_runs names its
// arguments on a "# args:" line and writes its dumps to @OUT@. Setting FWUMP_RECORD_RUNS=1
// records them again (only when the game is meant to behave differently).

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kRunsFolder = fs::path(FWUMP_SOURCE_DIR) / "tests/data/recorded_runs";

std::vector<std::string> RecordedRunNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kRunsFolder)) {
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    }
    std::ranges::sort(names);
    return names;
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ArgumentsOf(const std::string& script) {
    const std::string marker = "# args:";
    const size_t start = script.find(marker);
    if (start == std::string::npos) return "";
    const size_t end = script.find('\n', start);
    return script.substr(start + marker.size(), end - start - marker.size());
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The object list is in creation order, which says nothing about behaviour.
void SortObjects(json& dump) {
    if (!dump.contains("objects")) return;
    json& objects = dump["objects"];
    std::sort(objects.begin(), objects.end(), [](const json& a, const json& b) { return a.dump() < b.dump(); });
}

// Every dump the run wrote, by file name; "final" is the one written when the run ends.
json RunAndCollect(const std::string& name) {
    const fs::path out = fs::path(testing::TempDir()) / ("fwump_recorded_" + name);
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string script = ReadText(kRunsFolder / (name + ".script"));
    std::ofstream(out / "run.script") << ReplaceAll(script, "@OUT@", out.string());
    const std::string command = std::string(FWUMP_BINARY) + " --headless --data-dir " + (out / "data").string() +
                                " --script " + (out / "run.script").string() + " --dump " +
                                (out / "final.json").string() + " " + ArgumentsOf(script) + " 2>" +
                                (out / "stderr.txt").string();
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadText(out / "stderr.txt");
    json dumps = json::object();
    for (const auto& entry : fs::directory_iterator(out)) {
        if (entry.path().extension() != ".json") continue;
        json dump = json::parse(ReadText(entry.path()));
        SortObjects(dump);
        dumps[entry.path().stem().string()] = std::move(dump);
    }
    return dumps;
}

// Every recorded field must be there with its recorded value; fields that later work adds
// to the dump are allowed.
void CollectDifferences(const json& recorded, const json& now, const std::string& path,
                        std::vector<std::string>& differences) {
    if (recorded.is_object() && now.is_object()) {
        for (const auto& [key, value] : recorded.items()) {
            if (!now.contains(key)) {
                differences.push_back(path + "/" + key + " is missing");
                continue;
            }
            CollectDifferences(value, now[key], path + "/" + key, differences);
        }
        return;
    }
    if (recorded != now) differences.push_back(path + ": recorded " + recorded.dump() + ", now " + now.dump());
}

class RecordedRun : public testing::TestWithParam<std::string> {};

TEST_P(RecordedRun, ProducesTheRecordedDumps) {
    const std::string name = GetParam();
    const json now = RunAndCollect(name);
    const fs::path recordedFile = kRunsFolder / (name + ".dumps.json");
    if (std::getenv("FWUMP_RECORD_RUNS")) {
        std::ofstream(recordedFile) << now.dump(1) << "\n";
        GTEST_SKIP() << "recorded " << recordedFile;
    }
    ASSERT_TRUE(fs::exists(recordedFile)) << "no recording; run once with FWUMP_RECORD_RUNS=1";
    std::vector<std::string> differences;
    CollectDifferences(json::parse(ReadText(recordedFile)), now, "", differences);
    std::string shown;
    for (size_t i = 0; i < differences.size() && i < 20; ++i) shown += differences[i] + "\n";
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences, the first ones:\n" << shown;
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordedRun, testing::ValuesIn(RecordedRunNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::ranges::replace(name, '-', '_');
                             return name;
                         });

}  // namespace
