/*
 * Checks a store of tagged integers and floats, kept as readable text in named files below one
 * folder. Values live in memory until Save, a new store object stands for the next launch, and
 * Load reports whether it read the file, fell back to the backup or started empty. Much of the
 * work here is recovery: tests lay out damaged, empty or missing files and check that stored
 * progress comes back and that unreadable bytes are moved aside rather than lost. WaitForDisk
 * separates steps that depend on a finished write.
 */
#include "engine/storage/tagged_value_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "log_capture.h"
#include "temp_folder.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WaitForDisk;
using test::WriteBytes;
using ::testing::UnorderedElementsAre;

constexpr const char* kFile = "fwump.kv";

// Gives each test its own folder and captures the log, so expected warnings stay out of the output
// and can be searched.
class TaggedValueStoreTest : public ::testing::Test {
protected:
    std::filesystem::path StorePath() const { return folder / kFile; }

    // Leaves the folder holding the store's backup and, when given, the store's file.
    void LeaveOnly(const std::optional<std::string>& file, const std::string& backup) {
        // A write still waiting from the previous case could otherwise land in the folder after it
        // has been emptied.
        WaitForDisk();
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        if (file) WriteBytes(StorePath(), *file);
        WriteBytes(folder / "fwump.kv.bak", backup);
    }

    TempFolder folder;
    test::LogCapture log;
};

TEST_F(TaggedValueStoreTest, FloatsReadBackBitExact) {
    // Includes values that careless text conversion loses: numbers below FLT_MIN, which may be
    // flushed to zero, the sign of negative zero, and infinity, which has no digits.
    const float values[] = {0.1f,
                            1e-38f,
                            std::numeric_limits<float>::denorm_min(),
                            1.5e-42f,
                            -0.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            1.0f / 3.0f,
                            999999.0f,
                            std::numeric_limits<float>::infinity()};
    auto tagOf = [](size_t index) { return std::string(1, 'f').append(std::to_string(index)); };
    {
        TaggedValueStore store(folder.Path());
        for (size_t i = 0; i < std::size(values); ++i) store.SetFloat(kFile, tagOf(i), values[i]);
        ASSERT_TRUE(store.Save(kFile).IsOk());
    }
    TaggedValueStore reloaded(folder.Path());
    ASSERT_EQ(reloaded.Load(kFile).outcome, LoadOutcome::Loaded);
    for (size_t i = 0; i < std::size(values); ++i) {
        // The default 42 is not among the values, so a missing tag cannot pass for a correct one.
        float back = reloaded.GetFloat(kFile, tagOf(i), 42.0f);
        // Compares bits because -0.0f == 0.0f is true and a lost sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(values[i])) << values[i];
    }
}

TEST_F(TaggedValueStoreTest, IntsRoundTripAndFileIsReadableText) {
    {
        TaggedValueStore store(folder.Path());
        store.SetInt(kFile, "dat01", std::numeric_limits<std::int32_t>::min());
        store.SetInt(kFile, "dat02", std::numeric_limits<std::int32_t>::max());
        store.SetFloat(kFile, "dat11", 0.5f);
        ASSERT_TRUE(store.Save(kFile).IsOk());
    }
    WaitForDisk();
    // Pins the format for files already on players' disks: a header with a version, then one line
    // per value with tag, type and value. The two integers are the ends of the 32-bit range.
    EXPECT_EQ(ReadBytes(StorePath()), "fwump-kv 1\ndat01 int -2147483648\ndat02 int 2147483647\ndat11 float 0.5\n");
    TaggedValueStore reloaded(folder.Path());
    EXPECT_EQ(reloaded.GetInt(kFile, "dat01", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reloaded.GetInt(kFile, "dat02", 0), std::numeric_limits<std::int32_t>::max());
}

TEST_F(TaggedValueStoreTest, MissingFileIsFirstLaunchAndSaveCreatesIt) {
    TaggedValueStore store(folder.Path());
    EXPECT_FALSE(store.FileExists(kFile));
    EXPECT_EQ(store.Load(kFile).outcome, LoadOutcome::Missing);
    EXPECT_EQ(store.GetInt(kFile, "dat04", 1), 1);
    // A missing file is a normal first launch, so it must not put a warning in the log.
    EXPECT_TRUE(log.lines.empty());

    store.SetInt(kFile, "dat04", 3);
    ASSERT_TRUE(store.Save(kFile).IsOk());
    EXPECT_TRUE(store.FileExists(kFile));
}

TEST_F(TaggedValueStoreTest, MissingTagOrOtherTypeKeepsDefault) {
    TaggedValueStore store(folder.Path());
    store.SetFloat(kFile, "dat11", 0.7f);
    EXPECT_FALSE(store.HasTag(kFile, "dat12"));
    EXPECT_EQ(store.GetFloat(kFile, "dat12", 1.0f), 1.0f);
    EXPECT_TRUE(store.HasTag(kFile, "dat11"));
    // The tag exists but holds a float, and it is not converted: GetInt falls back to its default,
    // and FindInt reports nothing, which tells the caller that no integer is there.
    EXPECT_EQ(store.GetInt(kFile, "dat11", 5), 5);
    EXPECT_EQ(store.FindInt(kFile, "dat11"), std::nullopt);
}

TEST_F(TaggedValueStoreTest, ValuesThatDoNotParseAreReportedAndKeepDefaults) {
    // Each bad line fails in its own way: trailing characters, a number above 2147483647, no
    // number at all, an unknown type, and the wrong number of fields.
    WriteBytes(StorePath(),
               "fwump-kv 1\n"
               "dat01 int 7\n"
               "dat02 int 12x\n"
               "dat03 int 99999999999\n"
               "dat11 float abc\n"
               "dat12 colour 3\n"
               "a line without three fields\n"
               "dat13 float 0.25\n");
    TaggedValueStore store(folder.Path());
    // Bad lines do not make the file unreadable. The good values before and after them still load.
    EXPECT_EQ(store.Load(kFile).outcome, LoadOutcome::Loaded);

    EXPECT_EQ(store.GetInt(kFile, "dat01", 0), 7);
    EXPECT_EQ(store.GetFloat(kFile, "dat13", 0.0f), 0.25f);
    EXPECT_EQ(store.GetInt(kFile, "dat02", -1), -1);
    EXPECT_EQ(store.GetFloat(kFile, "dat11", 1.0f), 1.0f);
    EXPECT_THAT(store.BadTags(kFile), UnorderedElementsAre("dat02", "dat03", "dat11", "dat12", "line 7"));
    EXPECT_TRUE(log.Contains("dat11"));
    EXPECT_TRUE(log.Contains("line 7"));
}

TEST_F(TaggedValueStoreTest, UnreadableFileIsKeptAsideAndBackupLoaded) {
    {
        TaggedValueStore store(folder.Path());
        store.SetInt(kFile, "dat20", 4);
        ASSERT_TRUE(store.Save(kFile).IsOk());
        // Puts 4 on the disk before 5 is saved, so the second write has a file to keep as backup.
        // Without the wait, 5 could replace 4 while it was still queued.
        WaitForDisk();
        store.SetInt(kFile, "dat20", 5);
        ASSERT_TRUE(store.Save(kFile).IsOk());
        WaitForDisk();
    }
    // The length is given because the text contains a zero byte, where a plain C string would end.
    // The 20 bytes are the 19 written characters and the literal's closing zero.
    const std::string garbage("\x89PNG not a store\n\0\xff", 20);
    WriteBytes(StorePath(), garbage);

    TaggedValueStore store(folder.Path());
    LoadResult result = store.Load(kFile);
    EXPECT_EQ(result.outcome, LoadOutcome::RecoveredFromBackup);
    // The backup is one save behind: 5 was in the file that got overwritten, so 4 is the newest
    // value left.
    EXPECT_EQ(store.GetInt(kFile, "dat20", 0), 4);
    WaitForDisk();
    EXPECT_EQ(ReadBytes(folder / "fwump.kv.corrupt-1"), garbage);
    EXPECT_TRUE(log.Contains("fwump.kv.corrupt-1"));
    EXPECT_NE(result.message.find("backup"), std::string::npos);

    // The recovered values are back under the real name for the next launch.
    TaggedValueStore nextLaunch(folder.Path());
    EXPECT_EQ(nextLaunch.Load(kFile).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(nextLaunch.GetInt(kFile, "dat20", 0), 4);
}

TEST_F(TaggedValueStoreTest, UnreadableFileWithoutUsableBackupStartsFromDefaults) {
    // The value line is well formed, but the header's version is not accepted, so nothing below it
    // may be used.
    WriteBytes(StorePath(), "fwump-kv 99\ndat01 int 1\n");
    WriteBytes(folder / "fwump.kv.bak", "also broken");
    WriteBytes(folder / "fwump.kv.corrupt-1", "an older casualty");

    TaggedValueStore store(folder.Path());
    EXPECT_EQ(store.Load(kFile).outcome, LoadOutcome::StartedEmpty);
    EXPECT_EQ(store.GetInt(kFile, "dat01", 0), 0);
    WaitForDisk();
    EXPECT_EQ(ReadBytes(folder / "fwump.kv.corrupt-1"), "an older casualty");
    // Number 1 was taken by the older file, so this one gets 2. The backup is numbered under its
    // own name and therefore starts at 1.
    EXPECT_EQ(ReadBytes(folder / "fwump.kv.corrupt-2"), "fwump-kv 99\ndat01 int 1\n");
    EXPECT_EQ(ReadBytes(folder / "fwump.kv.bak.corrupt-1"), "also broken");
    EXPECT_TRUE(log.Contains("unreadable"));
}

// Whether a file moved or kept aside in `folder` holds exactly `bytes`.
bool KeptAside(const std::filesystem::path& folder, const std::string& bytes) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Matches copies of the main file and of the backup, whatever number they were given.
        const bool aside = entry.path().filename().string().find(".corrupt-") != std::string::npos;
        if (aside && ReadBytes(entry.path()) == bytes) return true;
    }
    return false;
}

// What a kill can leave behind: the next launch still finds the stored progress.
TEST_F(TaggedValueStoreTest, AMissingOrEmptyFileBesideItsBackupLoadsTheBackup) {
    const std::string good = "fwump-kv 1\ndat20 int 41\n";
    struct Case {
        const char* what;
        std::optional<std::string> main;  // nothing: there is no main file
    };
    // These are states in which the main file holds no values. A file with just a header could
    // pass as a valid empty store, so the backup has to be preferred over it.
    const Case cases[] = {
        {"no main file", std::nullopt},
        {"only the header line", "fwump-kv 1\n"},
        {"the header without its line end", "fwump-kv 1"},
        {"an empty file", ""},
        {"a torn header", "fwump-k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an exact folder state, with no copies aside from the case before.
        LeaveOnly(c.main, good);

        TaggedValueStore store(folder.Path());
        EXPECT_TRUE(store.FileExists(kFile)) << "a launch with a backup is not a first launch";
        EXPECT_EQ(store.Load(kFile).outcome, LoadOutcome::RecoveredFromBackup);
        EXPECT_EQ(store.GetInt(kFile, "dat20", 0), 41);

        // Saving twice must not bury the progress under defaults either.
        store.SetInt(kFile, "dat21", 1);
        // A save turns the current file into the backup. Had the load started from defaults, the
        // first save could put them in the main file and the second would push them over the good
        // backup. The wait between them makes both writes happen.
        ASSERT_TRUE(store.Save(kFile).IsOk());
        WaitForDisk();
        ASSERT_TRUE(store.Save(kFile).IsOk());
        WaitForDisk();
        // Reads through a new store, so 41 has to come from the files and not from memory.
        EXPECT_EQ(TaggedValueStore(folder.Path()).GetInt(kFile, "dat20", 0), 41);
        // The first case had no main file, so there is nothing to look for among the copies.
        if (c.main) {
            EXPECT_TRUE(KeptAside(folder.Path(), *c.main));
        }
    }
}

TEST_F(TaggedValueStoreTest, AnUnreadableBackupIsKeptAsideNeverDeleted) {
    const std::string badBackup = "fwump-kv 7\nbroken backup\n";
    struct Case {
        const char* what;
        std::optional<std::string> main;
        bool exists;  // what the first-launch check says
    };
    // An unreadable backup on its own does not count as a stored file, so that case still looks
    // like a first launch. A main file counts even when it cannot be read.
    const Case cases[] = {
        {"no main file", std::nullopt, false},
        {"an unreadable main file", "not a store at all", true},
        {"a main file with only its header", "fwump-kv 1\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeaveOnly(c.main, badBackup);

        TaggedValueStore store(folder.Path());
        // Asked before Load, because loading can move the very files this check looks at.
        EXPECT_EQ(store.FileExists(kFile), c.exists);
        store.Load(kFile);
        store.SetInt(kFile, "dat20", 1);
        ASSERT_TRUE(store.Save(kFile).IsOk());
        WaitForDisk();
        // By the second save there is a main file to keep as backup, and that would replace the
        // bad backup if it still lay under its name.
        ASSERT_TRUE(store.Save(kFile).IsOk());
        WaitForDisk();
        EXPECT_TRUE(KeptAside(folder.Path(), badBackup));
        if (c.main) {
            EXPECT_TRUE(KeptAside(folder.Path(), *c.main));
        }
        EXPECT_EQ(TaggedValueStore(folder.Path()).GetInt(kFile, "dat20", 0), 1);
    }
}

TEST_F(TaggedValueStoreTest, DeleteFileRemovesFileAndValues) {
    TaggedValueStore store(folder.Path());
    store.SetInt(kFile, "dat01", 1);
    ASSERT_TRUE(store.Save(kFile).IsOk());
    // The finished first write gives the second save something to back up, so the deletion has a
    // backup to remove as well as the file.
    WaitForDisk();
    ASSERT_TRUE(store.Save(kFile).IsOk());

    // No wait comes before this, so the second save may still be queued. Deleting must cover that
    // too, or the file would reappear.
    ASSERT_TRUE(store.DeleteFile(kFile).IsOk());
    EXPECT_FALSE(store.FileExists(kFile));
    EXPECT_FALSE(std::filesystem::exists(folder / "fwump.kv.bak"));
    EXPECT_FALSE(store.HasTag(kFile, "dat01"));
    // A new store must see a first launch again, neither recovering from a backup nor finding a
    // damaged file.
    EXPECT_EQ(TaggedValueStore(folder.Path()).Load(kFile).outcome, LoadOutcome::Missing);
}

}  // namespace
}  // namespace engine
