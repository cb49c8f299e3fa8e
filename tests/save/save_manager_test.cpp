#include "save/save_manager.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/state_records.h"
#include "engine/storage/log_capture.h"
#include "engine/storage/preferences_store.h"
#include "engine/storage/tagged_value_store.h"
#include "engine/storage/temp_folder.h"
#include "save/saved_record_fields.h"

namespace {

using engine::KeyCode;

class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::ResetRecord();
        SaveManager::SetDataFolder(folder.Path());
    }
    void TearDown() override { SaveManager::ResetRecord(); }

    // A new run of the program up to its start-up load.
    void Launch() {
        SaveManager::ResetRecord();
        SaveManager::SetDataFolder(folder.Path());
        SaveManager::LoadData();
    }

    engine::TaggedValueStore StoredValues() { return engine::TaggedValueStore(folder.Path()); }
    engine::PreferencesStore StoredPreferences() { return engine::PreferencesStore(folder.Path()); }
    std::filesystem::path SaveFile() const { return folder / "fwump.kv"; }

    // Replaces the line of `tag` in the save file with `line`, or drops it when there is none.
    void RewriteTag(const std::string& tag, const std::optional<std::string>& line) {
        engine::test::WaitForDisk();
        std::istringstream in(engine::test::ReadBytes(SaveFile()));
        std::string out;
        for (std::string current; std::getline(in, current);) {
            if (current.starts_with(tag + " ")) {
                if (line) out += *line + '\n';
            } else {
                out += current + '\n';
            }
        }
        engine::test::WriteBytes(SaveFile(), out);
    }

    engine::test::TempFolder folder;
    engine::test::LogCapture log;
};

TEST_F(SaveManagerTest, FirstLaunchStoresTheDefaultsAtOnce) {
    const nlohmann::json defaults = SaveManager::RecordJson();
    Launch();

    auto stored = StoredValues();
    for (const auto& row : SavedRecordFields()) {
        SCOPED_TRACE(row.tag);
        if (std::holds_alternative<int*>(row.field)) {
            EXPECT_EQ(stored.FindInt("fwump.kv", row.tag), defaults[row.name].get<int>());
        } else {
            EXPECT_EQ(stored.FindFloat("fwump.kv", row.tag), defaults[row.name].get<float>());
        }
    }
    auto preferences = StoredPreferences();
    EXPECT_EQ(preferences.GetInt("customControls", -1), 0);
    EXPECT_EQ(preferences.GetString("turnLeftCustom", "?"), "None");
    EXPECT_EQ(preferences.GetString("turnLeftCustomAxis", "?"), "");
    EXPECT_TRUE(log.lines.empty());

    // The first launch wrote "None", so from the second launch on no key is bound.
    Launch();
    EXPECT_EQ(SaveManager::fwumpButton, KeyCode::None);
    EXPECT_EQ(SaveManager::currentChallenge, 1);
    EXPECT_EQ(SaveManager::bestChallengeTimes[2], 999999.0f);
}

TEST_F(SaveManagerTest, LaterLaunchLoadsWhatWasSaved) {
    Launch();
    SaveManager::timesOpened = 1;
    SaveManager::player_03 = 1;
    SaveManager::extraPlayersUnlocked = 1;
    SaveManager::challenge_03_bestTime = 42.5f;
    SaveManager::customControls = 1;
    SaveManager::fwumpButton = KeyCode::Joystick1Button3;
    SaveManager::fwumpButtonAxis = "JoyAxis3";
    SaveManager::resolutionCustom = 2;
    SaveManager::SaveData();

    Launch();
    EXPECT_EQ(SaveManager::timesOpened, 1);
    EXPECT_EQ(SaveManager::player_03, 1);
    EXPECT_EQ(SaveManager::extraPlayersUnlocked, 1);
    EXPECT_EQ(SaveManager::challenge_03_bestTime, 42.5f);
    EXPECT_EQ(SaveManager::bestChallengeTimes[2], 42.5f);
    EXPECT_EQ(SaveManager::bestChallengeTimes[0], 999999.0f);
    EXPECT_EQ(SaveManager::customControls, 1);
    EXPECT_EQ(SaveManager::fwumpButton, KeyCode::Joystick1Button3);
    EXPECT_EQ(SaveManager::fwumpButtonAxis, "JoyAxis3");
    EXPECT_EQ(SaveManager::resolutionCustom, -1);
}

TEST_F(SaveManagerTest, EveryFieldIsStoredUnderItsOwnTag) {
    Launch();
    const auto& rows = SavedRecordFields();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (auto integer = std::get_if<int*>(&rows[i].field)) {
            **integer = 1000 + static_cast<int>(i);
        } else {
            *std::get<float*>(rows[i].field) = static_cast<float>(i) + 0.25f;
        }
    }
    SaveManager::SaveData();
    const nlohmann::json saved = SaveManager::RecordJson();

    auto stored = StoredValues();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].tag);
        if (std::holds_alternative<int*>(rows[i].field)) {
            EXPECT_EQ(stored.FindInt("fwump.kv", rows[i].tag), 1000 + static_cast<int>(i));
        } else {
            EXPECT_EQ(stored.FindFloat("fwump.kv", rows[i].tag), static_cast<float>(i) + 0.25f);
        }
    }
    Launch();
    for (const auto& row : rows) EXPECT_EQ(SaveManager::RecordJson()[row.name], saved[row.name]) << row.name;
}

TEST_F(SaveManagerTest, FloatsComeBackBitExact) {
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
    std::vector<float*> floats;
    for (const auto& row : SavedRecordFields()) {
        if (auto real = std::get_if<float*>(&row.field)) floats.push_back(*real);
    }
    for (size_t i = 0; i < floats.size(); ++i) *floats[i] = values[i % std::size(values)];
    SaveManager::SaveData();

    Launch();
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*floats[i]), std::bit_cast<std::uint32_t>(values[i % std::size(values)]))
            << "float field " << i;
    }
}

TEST_F(SaveManagerTest, MissingOrUnreadableTagsKeepTheirDefaults) {
    Launch();
    SaveManager::currentChallenge = 7;
    SaveManager::soundVolume = 0.3f;
    SaveManager::musicVolume = 0.4f;
    SaveManager::vibrate = 0;
    SaveManager::SaveData();
    RewriteTag("dat04", std::nullopt);
    RewriteTag("dat11", "dat11 float loud");
    RewriteTag("dat12", "dat12 int 3");
    const std::string tampered = engine::test::ReadBytes(SaveFile());
    log.lines.clear();

    Launch();
    EXPECT_EQ(SaveManager::currentChallenge, 1);
    EXPECT_EQ(SaveManager::soundVolume, 1.0f);
    EXPECT_EQ(SaveManager::musicVolume, 1.0f);
    EXPECT_EQ(SaveManager::vibrate, 0);
    EXPECT_TRUE(log.Contains("dat11"));
    EXPECT_TRUE(log.Contains("dat12"));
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
        ASSERT_TRUE(preferences.Save().IsOk());
        log.lines.clear();

        Launch();
        EXPECT_EQ(SaveManager::fwumpButton, c.expected);
        EXPECT_EQ(log.Contains("turnLeftCustom"), c.logged);
    }
}

TEST_F(SaveManagerTest, MissingPreferencesFileUsesTheBindingDefaults) {
    Launch();
    SaveManager::customControls = 1;
    SaveManager::fwumpButton = KeyCode::Q;
    SaveManager::fwumpButtonAxis = "JoyAxis2";
    SaveManager::SaveData();
    engine::test::WaitForDisk();
    std::filesystem::remove(folder / engine::PreferencesStore::kDefaultFileName);
    // A backup beside a missing file would be loaded instead: no preferences at all.
    std::filesystem::remove(folder / (std::string(engine::PreferencesStore::kDefaultFileName) + ".bak"));

    Launch();
    EXPECT_EQ(SaveManager::customControls, 0);
    EXPECT_EQ(SaveManager::fwumpButton, KeyCode::Joystick8Button19);
    EXPECT_EQ(SaveManager::fwumpButtonAxis, "");
}

TEST_F(SaveManagerTest, ClearDataDeletesTheFileAndKeepsTheRecord) {
    Launch();
    SaveManager::player_05 = 1;
    SaveManager::SaveData();
    SaveManager::SaveData();  // leaves a backup behind too

    SaveManager::ClearData();
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_FALSE(std::filesystem::exists(folder / "fwump.kv.bak"));
    EXPECT_EQ(SaveManager::player_05, 1);
    SaveManager::ClearData();  // nothing to delete is fine

    SaveManager::SaveData();
    auto stored = StoredValues();
    for (const auto& row : SavedRecordFields()) EXPECT_TRUE(stored.HasTag("fwump.kv", row.tag)) << row.tag;
    EXPECT_EQ(stored.FindInt("fwump.kv", "dat65"), 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveManagerTest, GetBestScoreByMode) {
    Launch();
    SaveManager::furthestDistanceTravelled = 12.5f;
    SaveManager::challenge_05_bestTime = 33.25f;
    SaveManager::SaveData();
    Launch();

    EXPECT_EQ(SaveManager::GetBestScore(0), 12.5f);
    EXPECT_EQ(SaveManager::GetBestScore(3), 999999.0f);
    EXPECT_EQ(SaveManager::GetBestScore(5), 33.25f);
    // A won round slower than the best is what the leaderboards post until the next launch.
    SaveManager::bestChallengeTimes[4] = 40.0f;
    EXPECT_EQ(SaveManager::GetBestScore(5), 40.0f);
    for (int mode : {-1, 13}) {
        log.lines.clear();
        EXPECT_EQ(SaveManager::GetBestScore(mode), 0.0f);
        EXPECT_TRUE(log.Contains("game mode " + std::to_string(mode)));
    }
}

TEST_F(SaveManagerTest, QuittingStoresWhatTheLastRoundEarned) {
    Launch();
    SaveManager::player_02 = 1;
    SaveManager::SaveData();

    // Quitting before the record was loaded must not bury the stored progress under defaults.
    SaveManager::ResetRecord();
    SaveManager::SetDataFolder(folder.Path());
    SaveManager::SaveOnQuit();
    EXPECT_EQ(StoredValues().FindInt("fwump.kv", "dat62"), 1);

    Launch();
    SaveManager::player_04 = 1;
    SaveManager::SaveOnQuit();
    Launch();
    EXPECT_EQ(SaveManager::player_04, 1);

    // The component does the same when the scene goes away with the program.
    SaveManager::challenge_04_bestTime = 21.0f;
    SaveManager component;
    component.OnDestroy();
    Launch();
    EXPECT_EQ(SaveManager::challenge_04_bestTime, 21.0f);
}

TEST_F(SaveManagerTest, DumpListsEveryFieldByName) {
    ASSERT_TRUE(engine::StateRecords::IsRegistered("SaveManager"));
    const nlohmann::json record = engine::StateRecords::DumpAll()["SaveManager"];
    for (const auto& row : SavedRecordFields()) EXPECT_TRUE(record.contains(row.name)) << row.name;
    for (const char* name : {"resolutionCustom", "customControls", "fwumpButton", "fwumpButtonAxis"}) {
        EXPECT_TRUE(record.contains(name)) << name;
    }
    EXPECT_EQ(record["fwumpButton"], "None");
    EXPECT_EQ(record["bestChallengeTimes"].size(), 12u);
}

}  // namespace
