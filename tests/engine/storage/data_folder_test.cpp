/*
 * Checks how the data folder is chosen from an explicit folder and three environment variables,
 * and how it is created. Environment variables belong to the whole process, so the fixture records
 * what it changes and restores it after each test.
 */
#include "engine/storage/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "temp_folder.h"

namespace engine {
namespace {

// Sets or clears the variables for one test and puts the old values back after.
class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto& [name, value] : saved) {
            // A variable that was unset before is removed again, since setting it to empty text
            // would not be the same state.
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    void Environment(const std::string& name, std::optional<std::string> value) {
        // Keeps the value from before the test. The table below sets the same variables
        // repeatedly, and a later call would otherwise record the test's own value as the old one.
        if (!saved.contains(name)) {
            const char* old = std::getenv(name.c_str());
            // Copied into a string because the pointer from getenv may stop being valid once
            // setenv changes the variable.
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }

    std::map<std::string, std::optional<std::string>> saved;
};

TEST_F(DataFolderTest, PicksFirstConfiguredSource) {
    struct Case {
        std::string overrideFolder;
        std::optional<std::string> fwump, xdg, home;
        std::string expected;
    };
    // The explicit folder and FWUMP_DATA_DIR are used as they stand, while the other two are
    // shared places and get a subfolder: /xdg becomes /xdg/fwump, and /home/u becomes
    // /home/u/.local/share/fwump.
    const Case cases[] = {
        {"/given", "/env", "/xdg", "/home/u", "/given"},
        {"", "/env", "/xdg", "/home/u", "/env"},
        {"", "", "/xdg", "/home/u", "/xdg/fwump"},
        {"", std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/fwump"},
    };
    for (const auto& c : cases) {
        // All three variables are set for each case, so nothing carries over from the row before.
        Environment("FWUMP_DATA_DIR", c.fwump);
        Environment("XDG_DATA_HOME", c.xdg);
        Environment("HOME", c.home);
        auto folder = DataFolder::Resolve(c.overrideFolder);
        ASSERT_TRUE(folder.IsOk());
        EXPECT_EQ(folder.Value(), std::filesystem::path(c.expected));
    }
}

TEST_F(DataFolderTest, NothingConfiguredIsAnError) {
    Environment("FWUMP_DATA_DIR", std::nullopt);
    Environment("XDG_DATA_HOME", std::nullopt);
    Environment("HOME", std::nullopt);
    auto folder = DataFolder::Resolve();
    ASSERT_FALSE(folder.IsOk());
    EXPECT_NE(folder.Error().find("HOME"), std::string::npos);
}

TEST_F(DataFolderTest, CreatesTheFolderButNotOverAFile) {
    test::TempFolder temp;
    // Neither a nor b exists yet, so missing parents have to be created as well.
    auto created = DataFolder::ResolveAndCreate(temp / "a/b/fwump");
    ASSERT_TRUE(created.IsOk()) << created.Error();
    EXPECT_TRUE(std::filesystem::is_directory(temp / "a/b/fwump"));

    test::WriteBytes(temp / "plain-file", "x");
    auto refused = DataFolder::ResolveAndCreate(temp / "plain-file");
    ASSERT_FALSE(refused.IsOk());
    EXPECT_EQ(test::ReadBytes(temp / "plain-file"), "x");
}

}  // namespace
}  // namespace engine
