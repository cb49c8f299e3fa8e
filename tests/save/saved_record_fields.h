#pragma once

#include <variant>
#include <vector>

#include "save/save_manager.h"

// The stored format, written out independently of the game's own table: every tagged
// field with the tag it must be stored under.
struct SavedRecordField {
    const char* tag;
    const char* name;
    std::variant<int*, float*> field;
};

inline const std::vector<SavedRecordField>& SavedRecordFields() {
    static const std::vector<SavedRecordField> fields = {
        {"dat01", "tutorial", &SaveManager::tutorial},
        {"dat02", "currentChar", &SaveManager::currentChar},
        {"dat03", "holdStartFor15", &SaveManager::holdStartFor15},
        {"dat04", "currentChallenge", &SaveManager::currentChallenge},
        {"dat10", "language", &SaveManager::language},
        {"dat11", "soundVolume", &SaveManager::soundVolume},
        {"dat12", "musicVolume", &SaveManager::musicVolume},
        {"dat13", "vibrate", &SaveManager::vibrate},
        {"dat14", "fullscreen", &SaveManager::fullscreen},
        {"dat15", "res", &SaveManager::res},
        {"dat16", "vSync", &SaveManager::vSync},
        {"dat17", "choice", &SaveManager::choice},
        {"dat20", "timesOpened", &SaveManager::timesOpened},
        {"dat21", "roundsPlayed", &SaveManager::roundsPlayed},
        {"dat22", "furthestDistanceTravelled", &SaveManager::furthestDistanceTravelled},
        {"dat23", "totalDistanceTravelled", &SaveManager::totalDistanceTravelled},
        {"dat24", "lastRoundTravelled", &SaveManager::lastRoundTravelled},
        {"dat25", "currentPoints", &SaveManager::currentPoints},
        {"dat26", "totalPoints", &SaveManager::totalPoints},
        {"dat27", "closeCalls", &SaveManager::closeCalls},
        {"dat28", "killedByWall", &SaveManager::killedByWall},
        {"dat29", "killedByRearBarrier", &SaveManager::killedByRearBarrier},
        {"dat30", "killedByEnemy_01", &SaveManager::killedByEnemy_01},
        {"dat31", "killedByEnemy_02", &SaveManager::killedByEnemy_02},
        {"dat32", "killedByEnemy_03", &SaveManager::killedByEnemy_03},
        {"dat33", "totalTimeFwumping", &SaveManager::totalTimeFwumping},
        {"dat34", "totalFwumps", &SaveManager::totalFwumps},
        {"dat35", "enemiesDestroyed", &SaveManager::enemiesDestroyed},
        {"dat36", "powerupsSmashed", &SaveManager::powerupsSmashed},
        {"dat58", "extraPlayersUnlocked", &SaveManager::extraPlayersUnlocked},
        {"dat59", "allUnlocked", &SaveManager::allUnlocked},
        {"dat60", "currentPlayer", &SaveManager::currentPlayer},
        {"dat61", "player_01", &SaveManager::player_01},
        {"dat62", "player_02", &SaveManager::player_02},
        {"dat63", "player_03", &SaveManager::player_03},
        {"dat64", "player_04", &SaveManager::player_04},
        {"dat65", "player_05", &SaveManager::player_05},
        {"dat66", "player_06", &SaveManager::player_06},
        {"dat67", "player_07", &SaveManager::player_07},
        {"dat68", "player_08", &SaveManager::player_08},
        {"dat69", "player_09", &SaveManager::player_09},
        {"dat70", "player_10", &SaveManager::player_10},
        {"dat71", "player_11", &SaveManager::player_11},
        {"dat72", "player_12", &SaveManager::player_12},
        {"dat73", "player_13", &SaveManager::player_13},
        {"dat74", "player_14", &SaveManager::player_14},
        {"dat75", "player_15", &SaveManager::player_15},
        {"dat76", "player_16", &SaveManager::player_16},
        {"dat77", "player_17", &SaveManager::player_17},
        {"dat78", "player_18", &SaveManager::player_18},
        {"dat79", "player_19", &SaveManager::player_19},
        {"dat80", "player_20", &SaveManager::player_20},
        {"dat101", "challenge_01_bestTime", &SaveManager::challenge_01_bestTime},
        {"dat102", "challenge_02_bestTime", &SaveManager::challenge_02_bestTime},
        {"dat103", "challenge_03_bestTime", &SaveManager::challenge_03_bestTime},
        {"dat104", "challenge_04_bestTime", &SaveManager::challenge_04_bestTime},
        {"dat105", "challenge_05_bestTime", &SaveManager::challenge_05_bestTime},
        {"dat106", "challenge_06_bestTime", &SaveManager::challenge_06_bestTime},
        {"dat107", "challenge_07_bestTime", &SaveManager::challenge_07_bestTime},
        {"dat108", "challenge_08_bestTime", &SaveManager::challenge_08_bestTime},
        {"dat109", "challenge_09_bestTime", &SaveManager::challenge_09_bestTime},
        {"dat110", "challenge_10_bestTime", &SaveManager::challenge_10_bestTime},
        {"dat111", "challenge_11_bestTime", &SaveManager::challenge_11_bestTime},
        {"dat112", "challenge_12_bestTime", &SaveManager::challenge_12_bestTime},
        {"dat113", "challenge_13_bestTime", &SaveManager::challenge_13_bestTime},
        {"dat114", "challenge_14_bestTime", &SaveManager::challenge_14_bestTime},
        {"dat115", "challenge_15_bestTime", &SaveManager::challenge_15_bestTime},
        {"dat116", "challenge_16_bestTime", &SaveManager::challenge_16_bestTime},
        {"dat117", "challenge_17_bestTime", &SaveManager::challenge_17_bestTime},
        {"dat118", "challenge_18_bestTime", &SaveManager::challenge_18_bestTime},
        {"dat119", "challenge_19_bestTime", &SaveManager::challenge_19_bestTime},
        {"dat120", "challenge_20_bestTime", &SaveManager::challenge_20_bestTime},
        {"dat201", "achievement_01", &SaveManager::achievement_01},
        {"dat202", "achievement_02", &SaveManager::achievement_02},
        {"dat203", "achievement_03", &SaveManager::achievement_03},
        {"dat204", "achievement_04", &SaveManager::achievement_04},
        {"dat205", "achievement_05", &SaveManager::achievement_05},
        {"dat206", "achievement_06", &SaveManager::achievement_06},
        {"dat207", "achievement_07", &SaveManager::achievement_07},
        {"dat208", "achievement_08", &SaveManager::achievement_08},
        {"dat209", "achievement_09", &SaveManager::achievement_09},
        {"dat210", "achievement_10", &SaveManager::achievement_10},
        {"dat211", "achievement_11", &SaveManager::achievement_11},
        {"dat212", "achievement_12", &SaveManager::achievement_12},
        {"dat213", "achievement_13", &SaveManager::achievement_13},
        {"dat214", "achievement_14", &SaveManager::achievement_14},
        {"dat215", "achievement_15", &SaveManager::achievement_15},
        {"dat216", "achievement_16", &SaveManager::achievement_16},
        {"dat217", "achievement_17", &SaveManager::achievement_17},
        {"dat218", "achievement_18", &SaveManager::achievement_18},
        {"dat219", "achievement_19", &SaveManager::achievement_19},
        {"dat220", "achievement_20", &SaveManager::achievement_20},
    };
    return fields;
}

// Sets every tagged field to `value` (floats to value + 0.5), so a record that mixes two
// saves shows up as fields that disagree.
inline void SetEveryTaggedField(int value) {
    for (const auto& row : SavedRecordFields()) {
        if (auto integer = std::get_if<int*>(&row.field)) {
            **integer = value;
        } else {
            *std::get<float*>(row.field) = static_cast<float>(value) + 0.5f;
        }
    }
}
