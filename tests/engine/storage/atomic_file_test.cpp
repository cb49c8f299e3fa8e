/*
 * Checks file replacement that survives being cut off at any step. A write goes to a temporary
 * file, is synced, keeps the old file as backup, is renamed into place and ends with a folder
 * sync. A hook called after these steps can stop the write, which lets the tests imitate a crash
 * and then read the folder as a new launch would. Further cases cover permissions, damaged files
 * moved aside and things already lying at the temporary name.
 */
#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>

#include "engine/storage/typed_value_file.h"
#include "log_capture.h"
#include "temp_folder.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Listed in the order a write goes through them. The tests also compare steps with >=, so the
// enum's own values must keep this order.
constexpr AtomicWriteStep kAllSteps[] = {AtomicWriteStep::TempWritten, AtomicWriteStep::TempSynced,
                                         AtomicWriteStep::BackupKept, AtomicWriteStep::Renamed,
                                         AtomicWriteStep::FolderSynced};

// Builds a hook that answers false at the chosen step, which makes Write give up there, and true
// at the others.
AtomicFile::StepHook StopAfter(AtomicWriteStep stop) {
    return [stop](AtomicWriteStep step) { return step != stop; };
}

TEST(AtomicFileTest, WriteReplacesFileAndKeepsOldOneAsBackup) {
    TempFolder folder;
    AtomicFile file(folder / "data.txt");
    ASSERT_TRUE(file.Write("first").IsOk());
    ASSERT_TRUE(file.Write("second").IsOk());

    // The second write turns the first contents into the backup and uses up the temporary file by
    // renaming it.
    ASSERT_TRUE(file.Read().IsOk());
    EXPECT_EQ(file.Read().Value(), "second");
    EXPECT_EQ(ReadBytes(file.BackupPath()), "first");
    EXPECT_FALSE(std::filesystem::exists(file.TempPath()));
}

TEST(AtomicFileTest, AnOwnersFileAndItsBackupStayTheOwnersAlone) {
    TempFolder folder;
    const AtomicFile file(folder / "secret.json", FileReaders::OwnerOnly);
    // Two writes are needed, because the backup does not exist until there is an old file to keep.
    ASSERT_TRUE(file.Write("first").IsOk());
    ASSERT_TRUE(file.Write("second").IsOk());
    for (const std::filesystem::path& path : {file.Path(), file.BackupPath()}) {
        const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
        // Masking with the group and others bits leaves the owner's own permissions out of the
        // comparison.
        EXPECT_EQ(std::filesystem::status(path).permissions() & others, std::filesystem::perms::none) << path;
    }
}

TEST(AtomicFileTest, ReadingMissingFileNamesIt) {
    TempFolder folder;
    auto result = AtomicFile(folder / "absent.bin").Read();
    ASSERT_FALSE(result.IsOk());
    EXPECT_NE(result.Error().find("absent.bin"), std::string::npos);
}

// Whatever step a crash hits, the file reads as the old or the new contents,
// and a later write still goes through over the leftovers.
TEST(AtomicFileTest, WriteStoppedAfterAnyStepLeavesOldOrNewFile) {
    for (AtomicWriteStep stop : kAllSteps) {
        SCOPED_TRACE(static_cast<int>(stop));
        TempFolder folder;
        AtomicFile file(folder / "data.txt");
        ASSERT_TRUE(file.Write("old contents").IsOk());

        // The rename is the point of change: stopping after TempWritten, TempSynced or BackupKept
        // leaves the old contents, while stopping after Renamed or FolderSynced leaves the new
        // ones.
        bool renamed = stop >= AtomicWriteStep::Renamed;
        Status status = file.Write("new contents", StopAfter(stop));
        // Stopping after the last step still counts as success, since nothing is left to do.
        // Stopping after Renamed reports failure although the new contents are already in place,
        // so an error does not prove that the old file is still there.
        EXPECT_EQ(status.IsOk(), stop == AtomicWriteStep::FolderSynced);

        // A fresh object reads the file, so the answer comes from what is on disk and not from
        // anything the stopped writer remembers.
        auto contents = AtomicFile(folder / "data.txt").Read();
        ASSERT_TRUE(contents.IsOk());
        EXPECT_EQ(contents.Value(), renamed ? "new contents" : "old contents");

        ASSERT_TRUE(file.Write("later contents").IsOk());
        EXPECT_EQ(file.Read().Value(), "later contents");
    }
}

TEST(AtomicFileTest, StoppedWriteOfTypedFileLoadsOldOrNewValues) {
    for (AtomicWriteStep stop : kAllSteps) {
        SCOPED_TRACE(static_cast<int>(stop));
        TempFolder folder;
        test::LogCapture log;
        const auto path = folder / "values.kv";
        TypedValueFile oldValues(path, "test 1");
        oldValues.Set("score", 1);
        ASSERT_TRUE(oldValues.Save().IsOk());
        // Save hands its bytes to a background writer. Without this wait the direct write below
        // could run before the old values reach the disk, and there would be no old file to fall
        // back on.
        test::WaitForDisk();

        TypedValueFile newValues(path, "test 1");
        newValues.Set("score", 2);
        // The write goes through AtomicFile directly because that is where the stopping hook can
        // be passed. Its status is left unread; the reload below is what counts.
        AtomicFile(path).Write(newValues.Format(), StopAfter(stop));

        TypedValueFile reloaded(path, "test 1");
        EXPECT_EQ(reloaded.Load().outcome, LoadOutcome::Loaded);
        EXPECT_EQ(reloaded.Find<std::int32_t>("score"), stop >= AtomicWriteStep::Renamed ? 2 : 1);
    }
}

TEST(AtomicFileTest, FirstWriteStoppedEarlyLeavesNoFile) {
    TempFolder folder;
    AtomicFile file(folder / "data.txt");
    // With no earlier file there is nothing to back up, so a stop just before the rename leaves
    // neither a file nor a backup.
    EXPECT_FALSE(file.Write("new", StopAfter(AtomicWriteStep::BackupKept)).IsOk());
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(file.BackupExists());
}

TEST(AtomicFileTest, MoveAsideNeverOverwritesEarlierCopies) {
    TempFolder folder;
    AtomicFile file(folder / "data.txt");
    WriteBytes(folder / "data.txt.corrupt-1", "earlier");
    // The literal is split because b is a hex digit: written together, \x01b would be read as one
    // longer escape.
    WriteBytes(file.Path(), "broken\x01" "bytes");

    auto aside = file.MoveAside();
    ASSERT_TRUE(aside.IsOk()) << aside.Error();
    // Number 1 is taken, so the next free number is used and the earlier copy keeps its bytes.
    EXPECT_EQ(aside.Value(), folder / "data.txt.corrupt-2");
    EXPECT_EQ(ReadBytes(aside.Value()), "broken\x01" "bytes");
    EXPECT_EQ(ReadBytes(folder / "data.txt.corrupt-1"), "earlier");
    EXPECT_FALSE(file.Exists());
}

// A link planted at the temporary name must not make a write land outside the folder.
TEST(AtomicFileTest, WriteNeverFollowsOrReusesWhatItFindsAtTheTemporaryName) {
    // Each case plants something at the temporary name. Opening that name for writing in the usual
    // way would change the outside file through a link or hard link, or create a new one through
    // the dangling link.
    struct Case {
        const char* what;
        void (*plant)(const std::filesystem::path& temp, const std::filesystem::path& outside);
    };
    const Case cases[] = {
        {"a link to a file", [](const auto& temp, const auto& outside) { std::filesystem::create_symlink(outside, temp); }},
        {"a link to nowhere",
         [](const auto& temp, const auto& outside) { std::filesystem::create_symlink(outside.string() + "-new", temp); }},
        {"a hard link", [](const auto& temp, const auto& outside) { std::filesystem::create_hard_link(outside, temp); }},
        {"a stale file", [](const auto& temp, const auto&) { WriteBytes(temp, "left by a killed write"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // A second folder holds the outside file, so a write that follows a link visibly leaves
        // the first one.
        TempFolder elsewhere;
        const auto outside = elsewhere / "victim.txt";
        WriteBytes(outside, "not ours");
        AtomicFile file(folder / "data.txt");
        ASSERT_TRUE(file.Write("old").IsOk());
        c.plant(file.TempPath(), outside);

        ASSERT_TRUE(file.Write("new contents").IsOk());
        EXPECT_EQ(ReadBytes(outside), "not ours");
        EXPECT_FALSE(std::filesystem::exists(outside.string() + "-new"));
        EXPECT_EQ(file.Read().Value(), "new contents");
        // Renaming a planted link into place would make the data file itself a link, even if the
        // contents read correctly.
        EXPECT_FALSE(std::filesystem::is_symlink(file.Path()));
    }
}

TEST(AtomicFileTest, WriteIntoMissingFolderFailsWithReason) {
    TempFolder folder;
    Status status = AtomicFile(folder / "no-such-folder" / "data.txt").Write("x");
    ASSERT_FALSE(status.IsOk());
    EXPECT_NE(status.Error().find("no-such-folder"), std::string::npos);
}

}  // namespace
}  // namespace engine
