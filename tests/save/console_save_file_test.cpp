/*
 * Covers the console save format and the stores built on it. The first tests format and parse
 * bytes in memory, including cut and malformed input. The SwitchSaveManager tests write a real
 * file in a temporary folder, then load it through a second store as a later launch would, with
 * its backup and the preferences as fallbacks. The last test goes through the whole game's save
 * manager. Disk writes finish in the background, so tests wait for them before they inspect or
 * replace files.
 */
#include "save/console_save_file.h"
#include "save/save_manager.h"
#include "save/switch_save_manager.h"
#include "game/game_context.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/storage/log_capture.h"
#include "engine/storage/preferences_store.h"
#include "engine/storage/temp_folder.h"

namespace {

using engine::test::ReadBytes;
using engine::test::WaitForDisk;
using engine::test::WriteBytes;

// Lowest byte first, whatever the machine's own order: 0x3F800000 becomes 00 00 80 3F.
std::string Int32Bytes(std::uint32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

// The file's twelve-byte head. The counts are signed, and the bit cast lets a test write a
// negative one: -1 becomes four FF bytes.
std::string Counts(std::int32_t integers, std::int32_t floats, std::int32_t texts) {
    return Int32Bytes(std::bit_cast<std::uint32_t>(integers)) + Int32Bytes(std::bit_cast<std::uint32_t>(floats)) +
           Int32Bytes(std::bit_cast<std::uint32_t>(texts));
}

// One of each group and a text long enough for a two-byte length.
SaveData Sample() {
    SaveData data;
    data.SavedInt = {{"dat01", 7}, {"lowest", std::numeric_limits<std::int32_t>::min()}};
    // Values that a conversion through text or arithmetic could change: a NaN with its own payload
    // bits, the smallest denormal and a negative zero.
    data.SavedFloat = {{"nan", std::bit_cast<float>(0x7FC01234u)}, {"tiny", std::numeric_limits<float>::denorm_min()},
                       {"minusZero", -0.0f}};
    data.SavedString = {{"empty", ""}, {"long", std::string(200, 'x')}, {"language", "Français 한국어"}};
    return data;
}

// Equal, floats compared bit for bit (a NaN equals itself).
void ExpectSame(const SaveData& actual, const SaveData& expected) {
    EXPECT_EQ(actual.SavedInt, expected.SavedInt);
    EXPECT_EQ(actual.SavedString, expected.SavedString);
    ASSERT_EQ(actual.SavedFloat.size(), expected.SavedFloat.size());
    for (const auto& [key, value] : expected.SavedFloat) {
        // Stops this helper before `at` would throw on a missing key.
        ASSERT_TRUE(actual.SavedFloat.contains(key)) << key;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.SavedFloat.at(key)), std::bit_cast<std::uint32_t>(value)) << key;
    }
}

TEST(ConsoleSaveFileTest, EveryGroupRoundTripsBitExact) {
    const std::string bytes = ConsoleSaveFile::Format(Sample());
    const ConsoleSaveFile::Parsed parsed = ConsoleSaveFile::Parse(bytes);
    EXPECT_EQ(parsed.error, "");
    ExpectSame(parsed.data, Sample());
    EXPECT_EQ(bytes.substr(0, 12), Counts(2, 3, 3));
}

TEST(ConsoleSaveFileTest, TheLayoutIsTheDocumentedOne) {
    SaveData data;
    data.SavedInt = {{"a", 1}};
    data.SavedFloat = {{"b", 1.0f}};
    data.SavedString = {{"c", ""}, {std::string(128, 'k'), "v"}};
    // The literals are split because a hex escape takes every hex digit after it, so "\x01a" would
    // be one character. The explicit length 3 keeps the zero byte that is the empty text's length.
    // Lengths hold seven bits per byte, low bits first, with the top bit meaning more follow: 128
    // is 80 01.
    const std::string expected = Counts(1, 1, 2) + "\x01" "a" + Int32Bytes(1) + "\x01" "b" + Int32Bytes(0x3F800000) +
                                 std::string("\x01" "c" "\x00", 3) + "\x80\x01" + std::string(128, 'k') + "\x01" "v";
    EXPECT_EQ(ConsoleSaveFile::Format(data), expected);
    EXPECT_EQ(ConsoleSaveFile::Format(SaveData{}), Counts(0, 0, 0));
}

// Cut anywhere short of its end, a file is reported, and keeps the entries read before the cut.
TEST(ConsoleSaveFileTest, TruncationAtEveryByteIsReported) {
    const std::string whole = ConsoleSaveFile::Format(Sample());
    std::size_t previousEntries = 0;
    // Starts at 0, so an empty file must be reported as well.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const ConsoleSaveFile::Parsed parsed = ConsoleSaveFile::Parse(std::string_view(whole).substr(0, length));
        EXPECT_FALSE(parsed.error.empty());
        const std::size_t entries = parsed.data.SavedInt.size() + parsed.data.SavedFloat.size() +
                                    parsed.data.SavedString.size();
        // A longer piece may not yield fewer entries than a shorter one.
        EXPECT_GE(entries, previousEntries);
        previousEntries = entries;
    }
    // The sample has 2 + 3 + 3 = 8 entries; the longest cut misses one byte and so loses just the
    // last.
    EXPECT_EQ(previousEntries, 7u);
}

TEST(ConsoleSaveFileTest, BrokenFilesAreReportedNotTrusted) {
    const std::string entry = std::string("\x03" "key") + Int32Bytes(5);
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    // FF FF FF FF 0F is a complete five-byte length whose 32 bits are all set, which reads as -1.
    // C3 opens a two-byte character, but 28 cannot continue it; C0 AF spells a slash in two bytes
    // where UTF-8 allows one. The last case has an empty problem, which matches every message, so
    // it checks just that there is an error.
    const Case cases[] = {
        {"count larger than the file", Counts(1000000, 0, 0) + entry, "ends inside the length of the key of integer entry 2"},
        {"huge count", Counts(std::numeric_limits<std::int32_t>::max(), 0, 0), "ends inside the length"},
        {"negative count", Counts(0, -1, 0), "float count is negative"},
        {"key longer than the file", Counts(1, 0, 0) + "\x7F" "abc", "127 bytes long, but only 3 bytes follow"},
        {"negative length", Counts(1, 0, 0) + "\xFF\xFF\xFF\xFF\x0F", "is negative"},
        {"length of six bytes", Counts(1, 0, 0) + "\x80\x80\x80\x80\x80\x01", "runs past five bytes"},
        {"text that is not UTF-8", Counts(0, 0, 1) + "\x01" "k" "\x02\xC3\x28", "is not UTF-8 text"},
        {"overlong UTF-8", Counts(0, 0, 1) + "\x01" "k" "\x02\xC0\xAF", "is not UTF-8 text"},
        {"bytes after the last entry", Counts(1, 0, 0) + entry + "junk", "4 bytes follow the last entry"},
        {"garbage", "\x89PNG\r\n\x1a\n garbage that is no save file", ""},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.name);
        const ConsoleSaveFile::Parsed parsed = ConsoleSaveFile::Parse(broken.bytes);
        EXPECT_FALSE(parsed.error.empty());
        EXPECT_NE(parsed.error.find(broken.problem), std::string::npos) << parsed.error;
    }
    // One real entry stands before the point of failure, and it must survive the impossible count.
    const ConsoleSaveFile::Parsed partial = ConsoleSaveFile::Parse(Counts(1000000, 0, 0) + entry);
    EXPECT_EQ(partial.data.SavedInt.at("key"), 5);
}

class SwitchSaveManagerTest : public ::testing::Test {
protected:
    // Opens a new store and new preferences on the same folder, so values set in an earlier store
    // have to come from disk. Tests that need something in the preferences set it after this call,
    // which replaces them.
    std::unique_ptr<SwitchSaveManager> Fresh() {
        preferences = std::make_unique<engine::PreferencesStore>(folder.Path());
        return std::make_unique<SwitchSaveManager>(folder.Path(), *preferences);
    }
    std::filesystem::path File() const { return folder / "SavesDir" / "Fwump_Save.sf"; }
    std::filesystem::path Backup() const { return folder / "SavesDir" / "Fwump_Save.sf.bak"; }

    engine::test::TempFolder folder;
    engine::test::LogCapture log;
    std::unique_ptr<engine::PreferencesStore> preferences;
};

TEST_F(SwitchSaveManagerTest, SavedValuesLoadInAFreshStore) {
    auto store = Fresh();
    store->data = Sample();
    store->Save();
    WaitForDisk();
    EXPECT_TRUE(log.Contains("Saved to " + File().string()));
    EXPECT_EQ(ReadBytes(File()), ConsoleSaveFile::Format(Sample()));

    auto next = Fresh();
    EXPECT_TRUE(next->LoadData());
    ExpectSame(next->data, Sample());
    EXPECT_TRUE(log.Contains("Data Loaded"));
}

TEST_F(SwitchSaveManagerTest, GetsReadTheFileOnceAndFallBackToThePreferences) {
    auto store = Fresh();
    store->SetInt("level", 4);
    store->Save();

    auto next = Fresh();
    preferences->SetString("turnLeftCustom", "Space");
    // The key is in both places with different values; getting 4 shows that the save file goes
    // before the preferences.
    preferences->SetInt("level", 99);
    next->data.SavedInt["ignored"] = 1;  // a get before any load reads the file first
    EXPECT_EQ(next->GetInt("level", 0), 4);
    EXPECT_FALSE(next->HasKey("ignored"));
    // An empty save on disk would lose the level if the store read the file a second time.
    WriteBytes(File(), ConsoleSaveFile::Format(SaveData{}));
    EXPECT_EQ(next->GetInt("level", 0), 4);  // and not again
    // This key is in the preferences alone, while the volume below is in neither place and gives
    // the caller's default.
    EXPECT_EQ(next->GetString("turnLeftCustom", "None"), "Space");
    EXPECT_EQ(next->GetFloat("volume", 0.5f), 0.5f);
}

TEST_F(SwitchSaveManagerTest, KeysAreSharedAcrossGroupsForHasAndDelete) {
    auto store = Fresh();
    store->SetFloat("x", 1.5f);
    store->SetInt("x", 2);
    // The two setters leave one entry in each group under the same key, and one DeleteKey must
    // remove both.
    EXPECT_EQ(store->data.SavedInt.size() + store->data.SavedFloat.size(), 2u);
    EXPECT_TRUE(store->HasKey("x"));
    store->DeleteKey("x");
    EXPECT_FALSE(store->HasKey("x"));

    store->SetString("y", "z");
    store->DeleteAll();
    WaitForDisk();
    // Three zero counts make twelve zero bytes. DeleteAll writes them itself, with no call to
    // Save.
    EXPECT_EQ(ReadBytes(File()), std::string(12, '\0'));
}

// Whatever is wrong with the file, the last good one comes back and the broken one is kept.
TEST_F(SwitchSaveManagerTest, ABrokenFileGivesWayToItsBackupAndIsKeptAside) {
    // Thirty bytes end inside the second integer entry: the counts take 12, and the two integer
    // entries 10 and 11 more, which would reach 33.
    const std::string truncated = ConsoleSaveFile::Format(Sample()).substr(0, 30);
    for (const std::string& broken : {truncated, std::string("garbage"), std::string()}) {
        SCOPED_TRACE(broken.size());
        // Clears the copies kept by the previous pass, so the broken file is again numbered 1.
        std::filesystem::remove_all(folder / "SavesDir");
        auto store = Fresh();
        store->data = Sample();
        store->Save();
        WaitForDisk();
        store->SetInt("newer", 1);
        store->Save();  // the sample becomes the backup
        WaitForDisk();
        WriteBytes(File(), broken);
        // Drops the messages of the saves above, so the checks below see those of the recovery.
        log.lines.clear();

        auto next = Fresh();
        next->LoadData();
        WaitForDisk();
        // The backup is one save older than the broken file, so the latest change is lost with it.
        EXPECT_FALSE(next->HasKey("newer"));
        ExpectSame(next->data, Sample());
        EXPECT_TRUE(log.Contains(File().string() + " is broken"));
        EXPECT_TRUE(log.Contains("loaded the backup"));
        EXPECT_EQ(ReadBytes(File().string() + ".corrupt-1"), broken);
        // Recovery also puts the backup's content back as the main file, so the next load finds a
        // good one.
        EXPECT_EQ(ReadBytes(File()), ConsoleSaveFile::Format(Sample()));
    }
}

TEST_F(SwitchSaveManagerTest, WithoutABackupTheEntriesBeforeTheProblemStay) {
    auto store = Fresh();
    store->data = Sample();
    store->Save();
    WaitForDisk();
    std::filesystem::remove(Backup());
    const std::string whole = ReadBytes(File());
    // Cuts into the last text. The integers come first in the file, so they are complete before
    // the problem.
    WriteBytes(File(), whole.substr(0, whole.size() - 3));

    auto next = Fresh();
    next->LoadData();
    WaitForDisk();
    EXPECT_EQ(next->data.SavedInt, Sample().SavedInt);
    EXPECT_TRUE(log.Contains("there is no backup"));
    EXPECT_EQ(ReadBytes(File().string() + ".corrupt-1"), whole.substr(0, whole.size() - 3));
}

class ConsoleSaveManagerTest : public ::testing::Test {
protected:
    // Each call replaces the engine and with it the game context, so what the second launch knows
    // must have come from the folder.
    GameContext& Launch() {
        engine = std::make_unique<engine::Engine>();
        GameContext& game = Game(*engine);
        game.saveManager.SetDataFolder(folder.Path(), SaveStores::ConsoleFile);
        game.saveManager.LoadData();
        return game;
    }

    engine::test::TempFolder folder;
    engine::test::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(ConsoleSaveManagerTest, TheConsoleKeepsEverythingInItsOwnFile) {
    GameContext& first = Launch();
    first.save.roundsPlayed = 3;
    first.save.furthestDistanceTravelled = 12.345f;
    // Written here by its own name and read back below as element 1 of the best times: both name
    // the same value.
    first.save.challenge_02_bestTime = 31.5f;
    first.save.fwumpButton = engine::KeyCode::Joystick1Button4;
    first.save.customControls = 1;
    first.saveManager.SaveData();

    GameContext& next = Launch();
    EXPECT_EQ(next.save.roundsPlayed, 3);
    EXPECT_EQ(next.save.furthestDistanceTravelled, 12.345f);
    EXPECT_EQ(next.save.bestChallengeTimes[1], 31.5f);
    EXPECT_EQ(next.save.fwumpButton, engine::KeyCode::Joystick1Button4);
    EXPECT_EQ(next.save.customControls, 1);
    // The test reads the file directly here, so the write must have finished.
    WaitForDisk();
    const SaveData stored = ConsoleSaveFile::Parse(ReadBytes(folder / "SavesDir" / "Fwump_Save.sf")).data;
    EXPECT_EQ(stored.SavedInt.at("dat21"), 3);
    // The button is stored as text, by its name, under this key.
    EXPECT_EQ(stored.SavedString.at("turnLeftCustom"), "Joystick1Button4");
    // Neither of the other stores' files may appear, which shows that the preferences went into
    // the console file too.
    EXPECT_FALSE(std::filesystem::exists(folder / "fwump.kv"));
    EXPECT_FALSE(std::filesystem::exists(folder / engine::PreferencesStore::kDefaultFileName));
}

}  // namespace
