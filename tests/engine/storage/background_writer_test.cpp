/*
 * Checks that saves made faster than the disk can take them are merged, and that loads see the
 * newest waiting values. A gate blocks the writer's worker in the hook it calls before a write, so
 * the test controls when the disk is reached. A second test puts a directory where the file
 * belongs and checks that saving never replaces what could not be moved aside.
 */
#include "engine/storage/background_writer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "engine/storage/typed_value_file.h"
#include "log_capture.h"
#include "temp_folder.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WaitForDisk;

// Holds the writer's worker back until it is opened, counting what passes.
class Gate {
public:
    void Pass() {
        std::unique_lock lock(mutex);
        // Never counted down, so WaitForSomeoneAtIt also returns at once if the worker arrived
        // before the test began waiting.
        ++waiting;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
        ++passed;
    }
    void WaitForSomeoneAtIt() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return waiting > 0; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        // The gate stays open from here on, so later writes pass without stopping.
        open = true;
        changed.notify_all();
    }
    int Passed() {
        std::lock_guard lock(mutex);
        return passed;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int waiting = 0;
    int passed = 0;
};

TEST(BackgroundWriterTest, NewerValuesReplaceWaitingOnesAndLoadsReadThemBeforeTheDisk) {
    TempFolder folder;
    const auto path = folder / "values.kv";
    Gate gate;
    {
        BackgroundWriter writer([&gate](const std::filesystem::path&) { gate.Pass(); });
        TypedValueFile saved(path, "test 1", writer);
        saved.Set("score", 1);
        saved.Save();
        // Without this wait, 2 or 3 could replace 1 before the worker picked it up, and a single
        // write would pass the gate.
        gate.WaitForSomeoneAtIt();  // the first write is under way
        for (int score : {2, 3}) {
            saved.Set("score", score);
            saved.Save();
        }

        TypedValueFile reader(path, "test 1", writer);
        EXPECT_TRUE(reader.IsStored()) << "a first launch whose save is on its way is not one any more";
        EXPECT_EQ(reader.Find<std::int32_t>("score"), 3);
        EXPECT_FALSE(std::filesystem::exists(path));
        // Must come before the writer goes out of scope: its end waits for the worker, which would
        // otherwise stay blocked for good.
        gate.Open();
    }  // the writer's end waits for it

    EXPECT_EQ(gate.Passed(), 2) << "2 never reaches the disk";
    EXPECT_EQ(TypedValueFile(path, "test 1").Find<std::int32_t>("score"), 3);
    // The writes that reached the disk were 1 and then 3, so the backup holds 1.
    EXPECT_EQ(ReadBytes(folder / "values.kv.bak"), "test 1\nscore int 1\n");
}

// Saving over a file that could not be kept aside would bury it, or make it the backup.
TEST(BackgroundWriterTest, WhatCannotBeKeptAsideIsNeverSavedOver) {
    TempFolder folder;
    test::LogCapture log;
    const auto path = folder / "values.kv";
    const std::string backup = "test 1\nscore int 7\n";
    // A directory under the file's name can neither be read as values nor replaced by a plain
    // file.
    std::filesystem::create_directory(path);
    test::WriteBytes(folder / "values.kv.bak", backup);

    TypedValueFile file(path, "test 1");
    EXPECT_EQ(file.Load().outcome, LoadOutcome::RecoveredFromBackup);
    EXPECT_EQ(file.Find<std::int32_t>("score"), 7);
    // Two saves, because a first one that got through would push its own values into the backup at
    // the second.
    for (int score : {8, 9}) {
        file.Set("score", score);
        file.Save();
        WaitForDisk();
    }
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(ReadBytes(folder / "values.kv.bak"), backup);
    EXPECT_TRUE(log.Contains("cannot save " + path.string()));
    // The two entries are the directory and the backup, so failed attempts leave nothing else
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2) << "no empty copies aside";
}

}  // namespace
}  // namespace engine
