#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/input/key_code.h"
#include "engine/storage/preferences_store.h"
#include "engine/storage/tagged_value_store.h"

// The saved data: its statics are the one process-wide record of everything kept between
// launches. Other components read and write the fields in place; nothing reaches the disk
// until SaveData.
class SaveManager : public engine::Component {
public:
    static inline int tutorial = 0;
    static inline int currentChar = 0;
    static inline int holdStartFor15 = 0;
    static inline int currentChallenge = 1;
    static inline int language = 0;
    static inline float soundVolume = 1.0f;
    static inline float musicVolume = 1.0f;
    static inline int vibrate = 1;
    static inline int fullscreen = 1;
    static inline int res = 0;
    static inline int vSync = 0;
    // Not stored: every launch starts without a chosen resolution.
    static inline int resolutionCustom = -1;
    static inline int choice = 2;
    static inline int timesOpened = 0;
    static inline int roundsPlayed = 0;
    static inline float furthestDistanceTravelled = 0;
    static inline float totalDistanceTravelled = 0;
    static inline float lastRoundTravelled = 0;
    static inline int currentPoints = 0;
    static inline int totalPoints = 0;
    static inline int closeCalls = 0;
    static inline int killedByWall = 0;
    static inline int killedByRearBarrier = 0;
    static inline int killedByEnemy_01 = 0;
    static inline int killedByEnemy_02 = 0;
    static inline int killedByEnemy_03 = 0;
    static inline float totalTimeFwumping = 0;
    static inline int totalFwumps = 0;
    static inline int enemiesDestroyed = 0;
    static inline int powerupsSmashed = 0;
    static inline int extraPlayersUnlocked = 0;
    static inline int allUnlocked = 0;
    static inline int currentPlayer = 0;
    static inline int player_01 = 0;
    static inline int player_02 = 0;
    static inline int player_03 = 0;
    static inline int player_04 = 0;
    static inline int player_05 = 0;
    static inline int player_06 = 0;
    static inline int player_07 = 0;
    static inline int player_08 = 0;
    static inline int player_09 = 0;
    static inline int player_10 = 0;
    static inline int player_11 = 0;
    static inline int player_12 = 0;
    static inline int player_13 = 0;
    static inline int player_14 = 0;
    static inline int player_15 = 0;
    static inline int player_16 = 0;
    static inline int player_17 = 0;
    static inline int player_18 = 0;
    static inline int player_19 = 0;
    static inline int player_20 = 0;
    static inline int customControls = 0;
    static inline engine::KeyCode fwumpButton = engine::KeyCode::None;
    // Empty when no axis is bound.
    static inline std::string fwumpButtonAxis;
    static inline float challenge_01_bestTime = 999999;
    static inline float challenge_02_bestTime = 999999;
    static inline float challenge_03_bestTime = 999999;
    static inline float challenge_04_bestTime = 999999;
    static inline float challenge_05_bestTime = 999999;
    static inline float challenge_06_bestTime = 999999;
    static inline float challenge_07_bestTime = 999999;
    static inline float challenge_08_bestTime = 999999;
    static inline float challenge_09_bestTime = 999999;
    static inline float challenge_10_bestTime = 999999;
    static inline float challenge_11_bestTime = 999999;
    static inline float challenge_12_bestTime = 999999;
    static inline float challenge_13_bestTime = 999999;
    static inline float challenge_14_bestTime = 999999;
    static inline float challenge_15_bestTime = 999999;
    static inline float challenge_16_bestTime = 999999;
    static inline float challenge_17_bestTime = 999999;
    static inline float challenge_18_bestTime = 999999;
    static inline float challenge_19_bestTime = 999999;
    static inline float challenge_20_bestTime = 999999;
    static inline int achievement_01 = 0;
    static inline int achievement_02 = 0;
    static inline int achievement_03 = 0;
    static inline int achievement_04 = 0;
    static inline int achievement_05 = 0;
    static inline int achievement_06 = 0;
    static inline int achievement_07 = 0;
    static inline int achievement_08 = 0;
    static inline int achievement_09 = 0;
    static inline int achievement_10 = 0;
    static inline int achievement_11 = 0;
    static inline int achievement_12 = 0;
    static inline int achievement_13 = 0;
    static inline int achievement_14 = 0;
    static inline int achievement_15 = 0;
    static inline int achievement_16 = 0;
    static inline int achievement_17 = 0;
    static inline int achievement_18 = 0;
    static inline int achievement_19 = 0;
    static inline int achievement_20 = 0;
    // Not stored: what the leaderboards post per challenge. The menus set every entry to
    // 999999 when they are created; LoadData copies the stored best times in.
    static inline std::array<float, 12> bestChallengeTimes{};

    // Where the stores live; the app calls this at start-up, before anything loads or saves.
    static void SetDataFolder(const std::filesystem::path& folder);

    static void LoadData();
    static void SaveData();
    // Deletes the stored file; the record in memory keeps its values.
    static void ClearData();
    // Mode 0: the survival best; mode k (1 to 12): the leaderboard time of challenge k.
    static float GetBestScore(int gameMode);
    // The stored best time of challenge 1 to 12; null for any other number.
    static float* ChallengeBestTime(int challenge);

    // The app calls this when it quits or its window is closed, so that what the last
    // round earned is not lost. Saves only once the record was loaded: before that the
    // record holds defaults that would bury the stored progress.
    static void SaveOnQuit();

    // The record as it is when the program starts (tests use it as a fresh launch).
    static void ResetRecord();
    // Every field of the record under its own name, for the state dump.
    static nlohmann::json RecordJson();

    void OnDestroy() override { SaveOnQuit(); }

private:
    static bool HasStores();
    static void LoadPreferences();
    static void SavePreferences();

    static inline std::optional<engine::TaggedValueStore> store;
    static inline std::optional<engine::PreferencesStore> preferences;
    static inline bool loaded = false;
};
