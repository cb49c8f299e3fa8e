/*
 * Drives the save manager against real files in a temp folder. A typical test launches, changes
 * the record in memory, saves, and then either launches again to see what loading restores or
 * opens the files through separate stores to see what was written. A launch replaces the whole
 * engine while the folder and the log capture live on, so saved values can reach the next run only
 * through the disk. Several tests damage or delete the files between two launches to pin down the
 * fallbacks.
 */
#include "save/save_manager.h"
#include "game/game_context.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/storage/log_capture.h"
#include "engine/storage/preferences_store.h"
#include "engine/storage/tagged_value_store.h"
#include "engine/storage/temp_folder.h"
#include "save/saved_record_fields.h"

namespace {

using engine::KeyCode;

class SaveManagerTest : public ::testing::Test {
protected:
    // Leaves the record unloaded, so a test can look at the start-up values or quit before
    // loading; the others call Launch() first.
    SaveManagerTest() { NewRun(); }

    // A new run of the program: every record as at start-up, the data folder chosen.
    void NewRun() {
        // The new engine is built before the assignment destroys the old one. References taken
        // from game() earlier dangle after this, which is why the tests call game() afresh.
        engine = std::make_unique<engine::Engine>();
        game().saveManager.SetDataFolder(folder.Path());
    }
    // A new run up to its start-up load.
    void Launch() {
        NewRun();
        game().saveManager.LoadData();
    }
    GameContext& game() { return Game(*engine); }

    // A separate store over the same folder, so a check of the stored values does not rely on the
    // manager's own loading.
    engine::TaggedValueStore StoredValues() { return engine::TaggedValueStore(folder.Path()); }
    engine::PreferencesStore StoredPreferences() { return engine::PreferencesStore(folder.Path()); }
    std::filesystem::path SaveFile() const { return folder / "fwump.kv"; }

    // Replaces the line of `tag` in the save file with `line`, or drops it when there is none.
    void RewriteTag(const std::string& tag, const std::optional<std::string>& line) {
        // A write still under way could otherwise replace the edited file afterwards.
        engine::test::WaitForDisk();
        std::istringstream in(engine::test::ReadBytes(SaveFile()));
        std::string out;
        for (std::string current; std::getline(in, current);) {
            // The space ends the tag: without it "dat10" would also match the lines of "dat101" to
            // "dat109". A tag that is not in the file changes nothing, as `line` only replaces and
            // is never appended.
            if (current.starts_with(tag + " ")) {
                if (line) out += *line + '\n';
            } else {
                out += current + '\n';
            }
        }
        engine::test::WriteBytes(SaveFile(), out);
    }

    // Declared before the engine, so the folder and the log capture outlive it when the fixture is
    // torn down.
    engine::test::TempFolder folder;
    engine::test::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(SaveManagerTest, FirstLaunchStoresTheDefaultsAtOnce) {
    // Taken before Launch() replaces this engine, so these are the values of a record that was
    // never loaded.
    const nlohmann::json defaults = game().save.Dump();
    Launch();

    auto stored = StoredValues();
    for (const auto& row : SavedRecordFields()) {
        SCOPED_TRACE(row.tag);
        if (std::holds_alternative<int SavedData::*>(row.field)) {
            EXPECT_EQ(stored.FindInt("fwump.kv", row.tag), defaults[row.name].get<int>());
        } else {
            EXPECT_EQ(stored.FindFloat("fwump.kv", row.tag), defaults[row.name].get<float>());
        }
    }
    auto preferences = StoredPreferences();
    // The fallbacks -1 and "?" differ from the expected values, so a key that was not written
    // fails the check instead of passing by its fallback.
    EXPECT_EQ(preferences.GetInt("customControls", -1), 0);
    EXPECT_EQ(preferences.GetString("turnLeftCustom", "?"), "None");
    EXPECT_EQ(preferences.GetString("turnLeftCustomAxis", "?"), "");
    EXPECT_TRUE(log.lines.empty());

    // The first launch wrote "None", so from the second launch on no key is bound.
    Launch();
    EXPECT_EQ(game().save.fwumpButton, KeyCode::None);
    EXPECT_EQ(game().save.currentChallenge, 1);
    EXPECT_EQ(game().save.bestChallengeTimes[2], 999999.0f);
}

TEST_F(SaveManagerTest, LaterLaunchLoadsWhatWasSaved) {
    Launch();
    game().save.timesOpened = 1;
    game().save.player_03 = 1;
    game().save.extraPlayersUnlocked = 1;
    // Loading copies this into bestChallengeTimes at the challenge number minus one: challenge 3
    // comes back at index 2 as 42.5, while index 0 keeps 999999.
    game().save.challenge_03_bestTime = 42.5f;
    game().save.customControls = 1;
    game().save.fwumpButton = KeyCode::Joystick1Button3;
    game().save.fwumpButtonAxis = "JoyAxis3";
    game().save.resolutionCustom = 2;
    game().saveManager.SaveData();

    Launch();
    EXPECT_EQ(game().save.timesOpened, 1);
    EXPECT_EQ(game().save.player_03, 1);
    EXPECT_EQ(game().save.extraPlayersUnlocked, 1);
    EXPECT_EQ(game().save.challenge_03_bestTime, 42.5f);
    EXPECT_EQ(game().save.bestChallengeTimes[2], 42.5f);
    EXPECT_EQ(game().save.bestChallengeTimes[0], 999999.0f);
    EXPECT_EQ(game().save.customControls, 1);
    EXPECT_EQ(game().save.fwumpButton, KeyCode::Joystick1Button3);
    EXPECT_EQ(game().save.fwumpButtonAxis, "JoyAxis3");
    // Has no tag and is not restored: the 2 set above is gone and the new run shows -1.
    EXPECT_EQ(game().save.resolutionCustom, -1);
}

TEST_F(SaveManagerTest, EveryFieldIsStoredUnderItsOwnTag) {
    Launch();
    const auto& rows = SavedRecordFields();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (auto integer = std::get_if<int SavedData::*>(&rows[i].field)) {
            // Values depend on the row's position, so swapped tags show up: row 0 (dat01) gets
            // 1000 and row 5 (dat11) gets 5.25. `integer` points at a member pointer, hence the
            // second star: one to fetch it, `.*` to apply it.
            game().save.**integer = 1000 + static_cast<int>(i);
        } else {
            game().save.*std::get<float SavedData::*>(rows[i].field) = static_cast<float>(i) + 0.25f;
        }
    }
    game().saveManager.SaveData();
    const nlohmann::json saved = game().save.Dump();

    auto stored = StoredValues();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].tag);
        if (std::holds_alternative<int SavedData::*>(rows[i].field)) {
            EXPECT_EQ(stored.FindInt("fwump.kv", rows[i].tag), 1000 + static_cast<int>(i));
        } else {
            EXPECT_EQ(stored.FindFloat("fwump.kv", rows[i].tag), static_cast<float>(i) + 0.25f);
        }
    }
    Launch();
    for (const auto& row : rows) EXPECT_EQ(game().save.Dump()[row.name], saved[row.name]) << row.name;
}

TEST_F(SaveManagerTest, FloatsComeBackBitExact) {
    // Values that a short decimal form or a flush to zero would change: inexact fractions, the
    // float just above 1, the smallest denormal, both ends of the range and negative zero.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            std::nextafter(1.0f, 2.0f),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            -0.0f,
                            123456.789f,
                            0.7f * 3.0f};
    Launch();
    std::vector<float SavedData::*> floats;
    for (const auto& row : SavedRecordFields()) {
        if (auto real = std::get_if<float SavedData::*>(&row.field)) floats.push_back(*real);
    }
    // Nine values repeat over the float fields, so field 9 starts again with 0.1f.
    for (size_t i = 0; i < floats.size(); ++i) game().save.*floats[i] = values[i % std::size(values)];
    game().saveManager.SaveData();

    Launch();
    for (size_t i = 0; i < floats.size(); ++i) {
        // Compares bits because -0.0f == 0.0f holds, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(game().save.*floats[i]), std::bit_cast<std::uint32_t>(values[i % std::size(values)]))
            << "float field " << i;
    }
}

TEST_F(SaveManagerTest, MissingOrUnreadableTagsKeepTheirDefaults) {
    Launch();
    game().save.currentChallenge = 7;
    game().save.soundVolume = 0.3f;
    game().save.musicVolume = 0.4f;
    game().save.vibrate = 0;
    game().saveManager.SaveData();
    // Three kinds of damage: a line that is gone, a float that is no number, and an int stored for
    // a float field. The line of vibrate stays intact and must still load, so one bad line costs
    // only its own field.
    RewriteTag("dat04", std::nullopt);
    RewriteTag("dat11", "dat11 float loud");
    RewriteTag("dat12", "dat12 int 3");
    const std::string tampered = engine::test::ReadBytes(SaveFile());
    // Drops earlier messages, so the checks below see only what this load reports.
    log.lines.clear();

    Launch();
    EXPECT_EQ(game().save.currentChallenge, 1);
    EXPECT_EQ(game().save.soundVolume, 1.0f);
    EXPECT_EQ(game().save.musicVolume, 1.0f);
    EXPECT_EQ(game().save.vibrate, 0);
    EXPECT_TRUE(log.Contains("dat11"));
    EXPECT_TRUE(log.Contains("dat12"));
    // A missing tag falls back silently; only a line that is present but unreadable is reported.
    EXPECT_FALSE(log.Contains("dat04"));
    // Loading never writes: the damaged file stays as it was until the game saves.
    EXPECT_EQ(engine::test::ReadBytes(SaveFile()), tampered);
}

TEST_F(SaveManagerTest, FwumpKeyPreferenceFallbacks) {
    struct Case {
        std::optional<std::string> stored;  // nothing: the key is missing
        KeyCode expected;
        bool logged;
    };
    // A missing key and an unknown name fall back differently: the first gives Joystick8Button19
    // without a message, the second gives None and logs the key.
    const Case cases[] = {
        {std::nullopt, KeyCode::Joystick8Button19, false},
        {"None", KeyCode::None, false},
        {"Space", KeyCode::Space, false},
        {"Joystick2Button7", KeyCode::Joystick2Button7, false},
        {"space", KeyCode::None, true},  // a short name, not a key code's name
        {"Fwump", KeyCode::None, true},
        {"", KeyCode::None, true},
    };
    Launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(missing)"));
        auto preferences = StoredPreferences();
        if (c.stored) {
            preferences.SetString("turnLeftCustom", *c.stored);
        } else {
            preferences.DeleteKey("turnLeftCustom");
        }
        // Stops here on failure, since the launch would otherwise read the previous case's value.
        ASSERT_TRUE(preferences.Save().IsOk());
        log.lines.clear();

        Launch();
        EXPECT_EQ(game().save.fwumpButton, c.expected);
        EXPECT_EQ(log.Contains("turnLeftCustom"), c.logged);
    }
}

TEST_F(SaveManagerTest, MissingPreferencesFileUsesTheBindingDefaults) {
    Launch();
    game().save.customControls = 1;
    game().save.fwumpButton = KeyCode::Q;
    game().save.fwumpButtonAxis = "JoyAxis2";
    game().saveManager.SaveData();
    // A late write could bring the file back after it is removed.
    engine::test::WaitForDisk();
    std::filesystem::remove(folder / engine::PreferencesStore::kDefaultFileName);
    // A backup beside a missing file would be loaded instead: no preferences at all.
    std::filesystem::remove(folder / (std::string(engine::PreferencesStore::kDefaultFileName) + ".bak"));

    Launch();
    EXPECT_EQ(game().save.customControls, 0);
    EXPECT_EQ(game().save.fwumpButton, KeyCode::Joystick8Button19);
    EXPECT_EQ(game().save.fwumpButtonAxis, "");
}

// Clearing touches the disk alone. The record in memory survives, so the next save writes every
// tag again, with player_05 still 1 under dat65.
TEST_F(SaveManagerTest, ClearDataDeletesTheFileAndKeepsTheRecord) {
    Launch();
    game().save.player_05 = 1;
    game().saveManager.SaveData();
    game().saveManager.SaveData();  // leaves a backup behind too

    game().saveManager.ClearData();
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_FALSE(std::filesystem::exists(folder / "fwump.kv.bak"));
    EXPECT_EQ(game().save.player_05, 1);
    game().saveManager.ClearData();  // nothing to delete is fine

    game().saveManager.SaveData();
    auto stored = StoredValues();
    for (const auto& row : SavedRecordFields()) EXPECT_TRUE(stored.HasTag("fwump.kv", row.tag)) << row.tag;
    EXPECT_EQ(stored.FindInt("fwump.kv", "dat65"), 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveManagerTest, GetBestScoreByMode) {
    Launch();
    game().save.furthestDistanceTravelled = 12.5f;
    game().save.challenge_05_bestTime = 33.25f;
    game().saveManager.SaveData();
    // Mode 5 reads bestChallengeTimes[4], which loading fills from challenge_05_bestTime; setting
    // that field alone is not enough. Mode 0 reads the furthest distance instead.
    Launch();

    EXPECT_EQ(game().save.GetBestScore(0), 12.5f);
    EXPECT_EQ(game().save.GetBestScore(3), 999999.0f);
    EXPECT_EQ(game().save.GetBestScore(5), 33.25f);
    // A won round slower than the best is what the leaderboards post until the next launch.
    game().save.bestChallengeTimes[4] = 40.0f;
    EXPECT_EQ(game().save.GetBestScore(5), 40.0f);
    // The nearest values outside the valid modes, 0 for distance and 1 to 12 for the challenges.
    // Both give 0 and a log line.
    for (int mode : {-1, 13}) {
        log.lines.clear();
        EXPECT_EQ(game().save.GetBestScore(mode), 0.0f);
        EXPECT_TRUE(log.Contains("game mode " + std::to_string(mode)));
    }
}

TEST_F(SaveManagerTest, QuittingStoresWhatTheLastRoundEarned) {
    Launch();
    game().save.player_02 = 1;
    game().saveManager.SaveData();

    // Quitting before the record was loaded must not bury the stored progress under defaults.
    NewRun();
    // No LoadData() in this run, so the quit must write nothing over the stored player_02. After
    // the Launch() below, the same call does save.
    game().saveManager.SaveOnQuit();
    EXPECT_EQ(StoredValues().FindInt("fwump.kv", "dat62"), 1);

    Launch();
    game().save.player_04 = 1;
    game().saveManager.SaveOnQuit();
    Launch();
    EXPECT_EQ(game().save.player_04, 1);
}

TEST_F(SaveManagerTest, DumpListsEveryFieldByName) {
    // Asserted first, because the lookup below needs the entry to exist.
    ASSERT_TRUE(engine->stateRecords().IsRegistered("SaveManager"));
    const nlohmann::json record = engine->stateRecords().DumpAll()["SaveManager"];
    for (const auto& row : SavedRecordFields()) EXPECT_TRUE(record.contains(row.name)) << row.name;
    // The fields kept outside the tagged table, which the loop above cannot cover.
    for (const char* name : {"resolutionCustom", "customControls", "fwumpButton", "fwumpButtonAxis"}) {
        EXPECT_TRUE(record.contains(name)) << name;
    }
    EXPECT_EQ(record["fwumpButton"], "None");
    // Twelve entries, although the tagged table holds twenty best times.
    EXPECT_EQ(record["bestChallengeTimes"].size(), 12u);
}

}  // namespace
