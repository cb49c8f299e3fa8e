/*
 * Checks a store that reads and writes whole byte files by paths relative to one root folder.
 * Writes may still be on their way to disk when WriteAll returns, yet ReadAll and Exists already
 * see them; the tests wait for the disk before looking at files directly. Paths that lead out of
 * the root must be refused by all four operations.
 */
#include "engine/storage/binary_file_store.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace engine {
namespace {

using test::TempFolder;

TEST(BinaryFileStoreTest, WritesAndReadsBytesInSubfolder) {
    TempFolder folder;
    BinaryFileStore store(folder.Path());
    ASSERT_TRUE(store.CreateDirectory("SavesDir").IsOk());
    // Creating a folder that already exists counts as success, so callers need not check first.
    ASSERT_TRUE(store.CreateDirectory("SavesDir").IsOk());
    EXPECT_TRUE(store.Exists("SavesDir"));

    // Zeros, a line feed and bytes above 0x7f would be cut short or altered if the data were
    // handled as text.
    const std::vector<std::uint8_t> bytes = {0, 0, 0, 0, 1, 0, 0, 0, 0xff, 0x80, 0x0a, 0};
    EXPECT_FALSE(store.Exists("SavesDir/Fwump_Save.sf"));
    ASSERT_TRUE(store.WriteAll("SavesDir/Fwump_Save.sf", bytes).IsOk());
    EXPECT_TRUE(store.Exists("SavesDir/Fwump_Save.sf"));

    auto back = store.ReadAll("SavesDir/Fwump_Save.sf");
    ASSERT_TRUE(back.IsOk()) << back.Error();
    EXPECT_EQ(back.Value(), bytes);

    // Lets the twelve bytes reach the disk. Otherwise the empty write could replace them while
    // they wait, and no backup of them would exist.
    test::WaitForDisk();
    ASSERT_TRUE(store.WriteAll("SavesDir/Fwump_Save.sf", std::vector<std::uint8_t>{}).IsOk());
    EXPECT_TRUE(store.ReadAll("SavesDir/Fwump_Save.sf").Value().empty());
    test::WaitForDisk();
    EXPECT_EQ(test::ReadBytes(folder / "SavesDir/Fwump_Save.sf.bak").size(), bytes.size());
}

TEST(BinaryFileStoreTest, MissingFileIsAnErrorNamingIt) {
    TempFolder folder;
    auto result = BinaryFileStore(folder.Path()).ReadAll("SavesDir/none.sf");
    ASSERT_FALSE(result.IsOk());
    EXPECT_NE(result.Error().find("none.sf"), std::string::npos);
}

TEST(BinaryFileStoreTest, RefusesPathsOutsideItsFolder) {
    TempFolder folder;
    // The root sits one level inside the temporary folder, so ../escape.sf would land where the
    // last check can find it.
    BinaryFileStore store(folder / "root");
    ASSERT_TRUE(store.CreateDirectory(".").IsOk());
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    // SavesDir/../../escape.sf begins inside the root but resolves to ../escape.sf, so looking at
    // the start of a path is not enough.
    for (const std::string path : {"", "..", "../escape.sf", "SavesDir/../../escape.sf", "/tmp/escape.sf"}) {
        SCOPED_TRACE(path);
        Status written = store.WriteAll(path, bytes);
        EXPECT_FALSE(written.IsOk());
        if (!path.empty()) {
            EXPECT_NE(written.Error().find(path), std::string::npos) << written.Error();
        }
        EXPECT_FALSE(store.ReadAll(path).IsOk());
        EXPECT_FALSE(store.CreateDirectory(path).IsOk());
        EXPECT_FALSE(store.Exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.sf"));
}

}  // namespace
}  // namespace engine
