/*
 * Forks a child that saves without pause, kills it with SIGKILL at a random moment, then loads the
 * same folder in the parent and checks that the record on disk comes from one finished save. The
 * folder is what links the rounds: a child counts on from the stored counter, and the parent
 * demands that neither file falls behind the round before.
 */
#include "save/save_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/storage/log_capture.h"
#include "engine/storage/preferences_store.h"
#include "engine/storage/temp_folder.h"
#include "game/game_context.h"
#include "save/saved_record_fields.h"

namespace {

constexpr int kKills = 60;

// Saves forever, every field holding the same counter, counting on from what is stored.
[[noreturn]] void SaveInALoop(const std::filesystem::path& folder) {
    engine::Engine engine;
    GameContext& game = Game(engine);
    game.saveManager.SetDataFolder(folder);
    game.saveManager.LoadData();
    // Bounds the life of a child whose parent stopped before killing it; the longest delay is 40
    // ms, so a normal round stays far from this limit.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The two files are written apart, either may be ahead: go on from the newer.
    for (int counter = std::max(game.save.tutorial, game.save.customControls);
         std::chrono::steady_clock::now() < giveUp; ++counter) {
        SetEveryTaggedField(game.save, counter);
        // Not a tagged field but a preference, so SetEveryTaggedField leaves it alone.
        game.save.customControls = counter;
        game.saveManager.SaveData();
    }
    // Ends the child without unwinding or exit handlers, so its copies of the parent's test
    // objects, the temp folder among them, are not destroyed here.
    _exit(0);
}

// The counter the whole record agrees on, or -1 when the fields disagree.
int AgreedCounter(const SavedData& save) {
    const int counter = save.tutorial;
    for (const auto& row : SavedRecordFields()) {
        bool agrees = std::holds_alternative<int SavedData::*>(row.field)
                          ? save.*std::get<int SavedData::*>(row.field) == counter
                          : save.*std::get<float SavedData::*>(row.field) == static_cast<float>(counter) + 0.5f;
        if (!agrees) return -1;
    }
    // Stored counters start at 0, so -1 fails the same lower-bound check that catches a step back.
    return counter;
}

bool HasCorruptCopies(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt") != std::string::npos) return true;
    }
    return false;
}

TEST(SaveManagerKillTest, KilledWhileSavingAlwaysLeavesAWholeRecord) {
    engine::test::TempFolder folder;
    engine::test::LogCapture log;
    {
        engine::Engine first;
        GameContext& game = Game(first);
        game.saveManager.SetDataFolder(folder.Path());
        // A baseline that agrees in every field: a child killed before its first save still leaves
        // a record to compare.
        SetEveryTaggedField(game.save, 0);
        game.save.customControls = 0;
        game.saveManager.SaveData();
    }
    engine::test::WaitForDisk();

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killAfterMicroseconds(200, 40000);
    int lastCounter = 0;
    int lastPreferences = 0;
    for (int round = 0; round < kKills; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveInALoop(folder.Path());
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // Once reaped, the child can write no more. kill() also succeeds on a child that has ended
        // but is not yet reaped, so the status check below tells the two apart.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving loop ended before it was killed";
        engine::Engine next;
        GameContext& game = Game(next);
        game.saveManager.SetDataFolder(folder.Path());
        game.saveManager.LoadData();
        SCOPED_TRACE("kill " + std::to_string(round));
        const int counter = AgreedCounter(game.save);
        // Equal is allowed, since a kill after 200 microseconds may come before any save finishes.
        ASSERT_GE(counter, lastCounter) << "the record is mixed or went back";
        ASSERT_GE(game.save.customControls, lastPreferences) << "the preferences went back";
        lastCounter = counter;
        lastPreferences = game.save.customControls;
    }
    EXPECT_GT(lastCounter, 0) << "no save ever finished";
    EXPECT_FALSE(HasCorruptCopies(folder.Path()));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
