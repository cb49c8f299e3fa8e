/*
 * Holds the game's progress, settings and statistics in one plain record, built from a single
 * macro list. The list is expanded here to declare the members and to fill a JSON dump, and again
 * in save_manager.cpp to build the table of tags and member pointers that loading and saving walk
 * through. One new stored row is therefore enough to have a value declared, dumped, loaded and
 * saved. The best times exist twice, as tagged fields and as an array that SaveManager copies from
 * them after reading a save.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/record_fields.h"
#include "engine/input/key_code.h"
#include "engine/input/key_code_json.h"

// A challenge's best time until it is first won.
inline constexpr float kNeverWon = 999999.0f;
// Sizes the ChallengeTimes array and both member-pointer tables in saved_data.cpp, and bounds the
// numbers their lookups accept. Raising it without adding table entries still compiles, but the
// new slots hold null member pointers, which must not be dereferenced. The record already has 20
// best times and 20 player flags; numbers 13 to 20 are loaded and saved by tag like the others,
// yet no lookup by number reaches them.
inline constexpr int kChallengeCount = 12;
using ChallengeTimes = std::array<float, kChallengeCount>;

// The saved data: everything kept between launches. STORED fields have their tag in the save
// file ("fwump.kv"; the tags are the stored format and never change meaning); KEPT fields live in
// memory only, or in the preferences store (the custom binding). Nothing reaches the disk until
// SaveManager::SaveData.
#define FWUMP_SAVED_DATA_FIELDS(STORED, KEPT) \
    STORED(int, tutorial, 0, "dat01")                          \
    STORED(int, currentChar, 0, "dat02")                       \
    STORED(int, holdStartFor15, 0, "dat03")                    \
    STORED(int, currentChallenge, 1, "dat04")                  \
    STORED(int, language, 0, "dat10")                          \
    STORED(float, soundVolume, 1.0f, "dat11")                  \
    STORED(float, musicVolume, 1.0f, "dat12")                  \
    STORED(int, vibrate, 1, "dat13")                           \
    STORED(int, fullscreen, 1, "dat14")                        \
    STORED(int, res, 0, "dat15")                               \
    STORED(int, vSync, 0, "dat16")                             \
    STORED(int, choice, 2, "dat17")                            \
    STORED(int, timesOpened, 0, "dat20")                       \
    STORED(int, roundsPlayed, 0, "dat21")                      \
    STORED(float, furthestDistanceTravelled, 0, "dat22")       \
    STORED(float, totalDistanceTravelled, 0, "dat23")          \
    STORED(float, lastRoundTravelled, 0, "dat24")              \
    STORED(int, currentPoints, 0, "dat25")                     \
    STORED(int, totalPoints, 0, "dat26")                       \
    STORED(int, closeCalls, 0, "dat27")                        \
    STORED(int, killedByWall, 0, "dat28")                      \
    STORED(int, killedByRearBarrier, 0, "dat29")               \
    STORED(int, killedByEnemy_01, 0, "dat30")                  \
    STORED(int, killedByEnemy_02, 0, "dat31")                  \
    STORED(int, killedByEnemy_03, 0, "dat32")                  \
    STORED(float, totalTimeFwumping, 0, "dat33")               \
    STORED(int, totalFwumps, 0, "dat34")                       \
    STORED(int, enemiesDestroyed, 0, "dat35")                  \
    STORED(int, powerupsSmashed, 0, "dat36")                   \
    STORED(int, extraPlayersUnlocked, 0, "dat58")              \
    STORED(int, allUnlocked, 0, "dat59")                       \
    STORED(int, currentPlayer, 0, "dat60")                     \
    STORED(int, player_01, 0, "dat61")                         \
    STORED(int, player_02, 0, "dat62")                         \
    STORED(int, player_03, 0, "dat63")                         \
    STORED(int, player_04, 0, "dat64")                         \
    STORED(int, player_05, 0, "dat65")                         \
    STORED(int, player_06, 0, "dat66")                         \
    STORED(int, player_07, 0, "dat67")                         \
    STORED(int, player_08, 0, "dat68")                         \
    STORED(int, player_09, 0, "dat69")                         \
    STORED(int, player_10, 0, "dat70")                         \
    STORED(int, player_11, 0, "dat71")                         \
    STORED(int, player_12, 0, "dat72")                         \
    STORED(int, player_13, 0, "dat73")                         \
    STORED(int, player_14, 0, "dat74")                         \
    STORED(int, player_15, 0, "dat75")                         \
    STORED(int, player_16, 0, "dat76")                         \
    STORED(int, player_17, 0, "dat77")                         \
    STORED(int, player_18, 0, "dat78")                         \
    STORED(int, player_19, 0, "dat79")                         \
    STORED(int, player_20, 0, "dat80")                         \
    STORED(float, challenge_01_bestTime, kNeverWon, "dat101")  \
    STORED(float, challenge_02_bestTime, kNeverWon, "dat102")  \
    STORED(float, challenge_03_bestTime, kNeverWon, "dat103")  \
    STORED(float, challenge_04_bestTime, kNeverWon, "dat104")  \
    STORED(float, challenge_05_bestTime, kNeverWon, "dat105")  \
    STORED(float, challenge_06_bestTime, kNeverWon, "dat106")  \
    STORED(float, challenge_07_bestTime, kNeverWon, "dat107")  \
    STORED(float, challenge_08_bestTime, kNeverWon, "dat108")  \
    STORED(float, challenge_09_bestTime, kNeverWon, "dat109")  \
    STORED(float, challenge_10_bestTime, kNeverWon, "dat110")  \
    STORED(float, challenge_11_bestTime, kNeverWon, "dat111")  \
    STORED(float, challenge_12_bestTime, kNeverWon, "dat112")  \
    STORED(float, challenge_13_bestTime, kNeverWon, "dat113")  \
    STORED(float, challenge_14_bestTime, kNeverWon, "dat114")  \
    STORED(float, challenge_15_bestTime, kNeverWon, "dat115")  \
    STORED(float, challenge_16_bestTime, kNeverWon, "dat116")  \
    STORED(float, challenge_17_bestTime, kNeverWon, "dat117")  \
    STORED(float, challenge_18_bestTime, kNeverWon, "dat118")  \
    STORED(float, challenge_19_bestTime, kNeverWon, "dat119")  \
    STORED(float, challenge_20_bestTime, kNeverWon, "dat120")  \
    STORED(int, ghost, 1, "dat150")                            \
    STORED(int, achievement_01, 0, "dat201")                   \
    STORED(int, achievement_02, 0, "dat202")                   \
    STORED(int, achievement_03, 0, "dat203")                   \
    STORED(int, achievement_04, 0, "dat204")                   \
    STORED(int, achievement_05, 0, "dat205")                   \
    STORED(int, achievement_06, 0, "dat206")                   \
    STORED(int, achievement_07, 0, "dat207")                   \
    STORED(int, achievement_08, 0, "dat208")                   \
    STORED(int, achievement_09, 0, "dat209")                   \
    STORED(int, achievement_10, 0, "dat210")                   \
    STORED(int, achievement_11, 0, "dat211")                   \
    STORED(int, achievement_12, 0, "dat212")                   \
    STORED(int, achievement_13, 0, "dat213")                   \
    STORED(int, achievement_14, 0, "dat214")                   \
    STORED(int, achievement_15, 0, "dat215")                   \
    STORED(int, achievement_16, 0, "dat216")                   \
    STORED(int, achievement_17, 0, "dat217")                   \
    STORED(int, achievement_18, 0, "dat218")                   \
    STORED(int, achievement_19, 0, "dat219")                   \
    STORED(int, achievement_20, 0, "dat220")                   \
    KEPT(int, resolutionCustom, -1)                            \
    KEPT(int, customControls, 0)                               \
    KEPT(engine::KeyCode, fwumpButton, engine::KeyCode::None)  \
    KEPT(std::string, fwumpButtonAxis, "")                     \
    KEPT(ChallengeTimes, bestChallengeTimes, {})

// Turns the row for choice into "int choice = 2;" and drops the tag, which matters only to the
// table in save_manager.cpp. That table stores a pointer to either an std::int32_t or a float
// member, so a stored row of another type does not compile there. Tags must be unique: nothing
// checks this, and two rows sharing one would write to the same entry and read the same value
// back.
#define FWUMP_DECLARE_STORED_FIELD(type, name, initial, tag) type name = initial;
// The dump is keyed by member name, not by tag: the row for choice becomes record["choice"] =
// choice. Renaming a member therefore changes the dump and the log texts but leaves existing save
// files readable, while changing a tag does the opposite. The expansion needs a local variable
// called record.
#define FWUMP_DUMP_STORED_FIELD(type, name, initial, tag) record[#name] = name;

// The initial values also serve old saves: loading writes over a field only when a value is found,
// so a row added later keeps what the record held before. In a fresh record, a tagged file without
// "dat11" leaves soundVolume at 1.0. Loading does not reset the record first, so on a second load
// a missing tag keeps the value in memory, not the initial one.
struct SavedData {
    static constexpr const char* kOwner = "SaveManager";

    // Rows with a tag go to the first macro and rows without one to the second. An initial value
    // must not contain a bare comma: the preprocessor splits macro arguments at commas even inside
    // braces, so {} works for bestChallengeTimes but {1, 2} would not.
    FWUMP_SAVED_DATA_FIELDS(FWUMP_DECLARE_STORED_FIELD, FWUMP_DECLARE_FIELD)

    nlohmann::json Dump() const {
        // The dump macros below assign into this variable by name. The JSON library sorts object
        // keys by default, so the output does not follow the order of the list.
        nlohmann::json record = nlohmann::json::object();
        // Kept rows are passed along with the stored ones, so the dump is not limited to what the
        // tagged save file holds.
        FWUMP_SAVED_DATA_FIELDS(FWUMP_DUMP_STORED_FIELD, FWUMP_DUMP_FIELD)
        return record;
    }

    // The stored best time of challenge 1 to 12; null for any other number.
    float* ChallengeBestTime(int challenge);
    // Lets code with a read-only record look up a time by number; the range and the null result
    // are the same as above.
    const float* ChallengeBestTime(int challenge) const;
    // The unlock flag of character 1 to 12 (the one challenge N unlocks); null for any other number.
    int* CharacterUnlock(int character);
    // The read-only counterpart, with the same need to check for null when the number may be out
    // of range.
    const int* CharacterUnlock(int character) const;
    // Mode 0: the survival best; mode k (1 to 12): what the leaderboard posts for challenge k.
    float GetBestScore(int gameMode) const;
};
