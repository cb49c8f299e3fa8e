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

#include "engine/storage/log_capture.h"
#include "engine/storage/preferences_store.h"
#include "engine/storage/temp_folder.h"
#include "save/saved_record_fields.h"

namespace {

constexpr int kKills = 60;

// Saves forever, every field holding the same counter, counting on from what is stored.
[[noreturn]] void SaveInALoop(const std::filesystem::path& folder) {
    SaveManager::SetDataFolder(folder);
    SaveManager::LoadData();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The two files are written apart, either may be ahead: go on from the newer.
    for (int counter = std::max(SaveManager::tutorial, SaveManager::customControls);
         std::chrono::steady_clock::now() < giveUp; ++counter) {
        SetEveryTaggedField(counter);
        SaveManager::customControls = counter;
        SaveManager::SaveData();
    }
    _exit(0);
}

// The counter the whole record agrees on, or -1 when the fields disagree.
int AgreedCounter() {
    const int counter = SaveManager::tutorial;
    for (const auto& row : SavedRecordFields()) {
        bool agrees = std::holds_alternative<int*>(row.field)
                          ? *std::get<int*>(row.field) == counter
                          : *std::get<float*>(row.field) == static_cast<float>(counter) + 0.5f;
        if (!agrees) return -1;
    }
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
    SaveManager::ResetRecord();
    SaveManager::SetDataFolder(folder.Path());
    SetEveryTaggedField(0);
    SaveManager::customControls = 0;
    SaveManager::SaveData();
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
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving loop ended before it was killed";

        SaveManager::ResetRecord();
        SaveManager::SetDataFolder(folder.Path());
        SaveManager::LoadData();
        SCOPED_TRACE("kill " + std::to_string(round));
        const int counter = AgreedCounter();
        ASSERT_GE(counter, lastCounter) << "the record is mixed or went back";
        ASSERT_GE(SaveManager::customControls, lastPreferences) << "the preferences went back";
        lastCounter = counter;
        lastPreferences = SaveManager::customControls;
    }
    EXPECT_GT(lastCounter, 0) << "no save ever finished";
    EXPECT_FALSE(HasCorruptCopies(folder.Path()));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    SaveManager::ResetRecord();
}

}  // namespace
