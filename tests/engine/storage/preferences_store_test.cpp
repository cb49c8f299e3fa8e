/*
 * Checks the preferences store, which keeps typed values under text keys in one file. Values are
 * set in memory, Save passes them on for writing, and a new store on the same folder plays the
 * next launch. Reading a value loads the file first when Load was not called, so some tests go
 * straight to the getters.
 */
#include "engine/storage/preferences_store.h"

#include <gtest/gtest.h>

#include "log_capture.h"
#include "temp_folder.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::TempFolder;

TEST(PreferencesStoreTest, AnyTextAndKeyRoundTrips) {
    TempFolder folder;
    // Spaces, line ends, tabs, quotes and backslashes could be mistaken for the file's own
    // separators or escapes, so keys and values must come back exactly as given.
    const std::pair<std::string, std::string> entries[] = {
        {"turnLeftCustom", "Joystick8Button19"},
        {"turnLeftCustomAxis", ""},
        {"with spaces", "  two  spaces  "},
        {"lines", "first\nsecond\r\nthird\n"},
        {"unicode", "점프 Sprung 跳跃 ✓"},
        {"quotes\\", "\"\" and \\ and \t"},
    };
    {
        PreferencesStore store(folder.Path());
        for (const auto& [key, value] : entries) store.SetString(key, value);
        ASSERT_TRUE(store.Save().IsOk());
    }
    PreferencesStore reloaded(folder.Path());
    EXPECT_EQ(reloaded.Load().outcome, LoadOutcome::Loaded);
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(reloaded.HasKey(key)) << key;
        EXPECT_EQ(reloaded.GetString(key, "default"), value) << key;
    }
    EXPECT_TRUE(reloaded.BadKeys().empty());
    // The store can read values that are still waiting to be written, but ReadBytes looks at the
    // disk itself and needs the write finished.
    test::WaitForDisk();
    // The header is 13 characters plus its line end, 14 in all.
    EXPECT_EQ(ReadBytes(folder / PreferencesStore::kDefaultFileName).substr(0, 14), "fwump-prefs 1\n");
}

TEST(PreferencesStoreTest, KeysHoldOneValueAndDefaultsCoverTheRest) {
    TempFolder folder;
    PreferencesStore store(folder.Path());
    EXPECT_EQ(store.GetInt("customControls", 0), 0);
    EXPECT_EQ(store.GetString("turnLeftCustom", "Joystick8Button19"), "Joystick8Button19");

    store.SetInt("customControls", 1);
    store.SetFloat("volume", 0.3f);
    EXPECT_EQ(store.GetInt("customControls", 0), 1);
    EXPECT_EQ(store.GetFloat("volume", 1.0f), 0.3f);

    store.SetString("customControls", "now text");
    // Setting text replaced the integer instead of standing beside it. The default -1 differs from
    // the old value 1, so a leftover integer would show.
    EXPECT_EQ(store.GetInt("customControls", -1), -1);
    EXPECT_EQ(store.GetString("customControls", ""), "now text");

    store.DeleteKey("customControls");
    EXPECT_FALSE(store.HasKey("customControls"));
    ASSERT_TRUE(store.Save().IsOk());
    PreferencesStore reloaded(folder.Path());
    EXPECT_FALSE(reloaded.HasKey("customControls"));
    // Exact equality: 0.3f must survive being written and read back without losing a bit.
    EXPECT_EQ(reloaded.GetFloat("volume", 1.0f), 0.3f);
}

TEST(PreferencesStoreTest, UnreadableFileIsKeptAsideAndBackupLoaded) {
    TempFolder folder;
    test::LogCapture log;
    {
        PreferencesStore store(folder.Path());
        store.SetString("turnLeftCustom", "Space");
        ASSERT_TRUE(store.Save().IsOk());
        // The first save must be on disk before the second, because the backup is made from the
        // file that the second write replaces. Merged into one write, they would leave no backup.
        test::WaitForDisk();
        ASSERT_TRUE(store.Save().IsOk());
        test::WaitForDisk();
    }
    test::WriteBytes(folder / PreferencesStore::kDefaultFileName, "");

    PreferencesStore store(folder.Path());
    // Asking for a value triggers the load, which finds the emptied file, moves it aside and takes
    // the value from the backup.
    EXPECT_EQ(store.GetString("turnLeftCustom", "None"), "Space");
    test::WaitForDisk();
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.txt.corrupt-1"));
    EXPECT_FALSE(log.lines.empty());
}

}  // namespace
}  // namespace engine
