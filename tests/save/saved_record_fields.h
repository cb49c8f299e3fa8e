/*
 * Gives the save tests their own statement of which record field belongs under which tag, plus a
 * helper that fills those fields with one recognisable value. Tests walk the rows and use the
 * stored type of each member pointer to choose between int and float access, so a single loop can
 * write, read back or compare the whole tagged part of a record. Because the tags are spelled out
 * here, a changed tag in the game makes the tests fail instead of changing the expectation with
 * it.
 */
#pragma once

#include <variant>
#include <vector>

#include "save/saved_data.h"

// The stored format, written out independently of the game's own table: every tagged
// field with the tag it must be stored under.
struct SavedRecordField {
    // The key that starts the field's line in fwump.kv. It must be unique: two rows sharing a tag
    // would expect two different values from one line in the test that numbers the fields.
    const char* tag;
    // The key of the same field in the JSON that SavedData::Dump() returns, so it has to match
    // that spelling exactly; the tests look up defaults and saved values by it.
    const char* name;
    // Points into the class, not into one object, so a row works with any SavedData through `.*`.
    // The member's declared type picks the alternative, and a member that is neither int nor
    // float, such as a key binding, does not compile as a row.
    std::variant<int SavedData::*, float SavedData::*> field;
};

inline const std::vector<SavedRecordField>& SavedRecordFields() {
    // Built on the first call and shared by all later ones, so references to the rows stay valid
    // between launches. Within the numbered groups the tag follows from the field's number:
    // player_05 is 60 + 5, dat65; challenge_03_bestTime is 100 + 3, dat103; achievement_20 is 200
    // + 20, dat220. The numbering has gaps, such as dat04 to dat10 and dat36 to dat58, so a tag
    // cannot be worked out from the row's position.
    static const std::vector<SavedRecordField> fields = {
        {"dat01", "tutorial", &SavedData::tutorial},
        {"dat02", "currentChar", &SavedData::currentChar},
        {"dat03", "holdStartFor15", &SavedData::holdStartFor15},
        {"dat04", "currentChallenge", &SavedData::currentChallenge},
        {"dat10", "language", &SavedData::language},
        {"dat11", "soundVolume", &SavedData::soundVolume},
        {"dat12", "musicVolume", &SavedData::musicVolume},
        {"dat13", "vibrate", &SavedData::vibrate},
        {"dat14", "fullscreen", &SavedData::fullscreen},
        {"dat15", "res", &SavedData::res},
        {"dat16", "vSync", &SavedData::vSync},
        {"dat17", "choice", &SavedData::choice},
        {"dat20", "timesOpened", &SavedData::timesOpened},
        {"dat21", "roundsPlayed", &SavedData::roundsPlayed},
        {"dat22", "furthestDistanceTravelled", &SavedData::furthestDistanceTravelled},
        {"dat23", "totalDistanceTravelled", &SavedData::totalDistanceTravelled},
        {"dat24", "lastRoundTravelled", &SavedData::lastRoundTravelled},
        {"dat25", "currentPoints", &SavedData::currentPoints},
        {"dat26", "totalPoints", &SavedData::totalPoints},
        {"dat27", "closeCalls", &SavedData::closeCalls},
        {"dat28", "killedByWall", &SavedData::killedByWall},
        {"dat29", "killedByRearBarrier", &SavedData::killedByRearBarrier},
        {"dat30", "killedByEnemy_01", &SavedData::killedByEnemy_01},
        {"dat31", "killedByEnemy_02", &SavedData::killedByEnemy_02},
        {"dat32", "killedByEnemy_03", &SavedData::killedByEnemy_03},
        {"dat33", "totalTimeFwumping", &SavedData::totalTimeFwumping},
        {"dat34", "totalFwumps", &SavedData::totalFwumps},
        {"dat35", "enemiesDestroyed", &SavedData::enemiesDestroyed},
        {"dat36", "powerupsSmashed", &SavedData::powerupsSmashed},
        {"dat58", "extraPlayersUnlocked", &SavedData::extraPlayersUnlocked},
        {"dat59", "allUnlocked", &SavedData::allUnlocked},
        {"dat60", "currentPlayer", &SavedData::currentPlayer},
        {"dat61", "player_01", &SavedData::player_01},
        {"dat62", "player_02", &SavedData::player_02},
        {"dat63", "player_03", &SavedData::player_03},
        {"dat64", "player_04", &SavedData::player_04},
        {"dat65", "player_05", &SavedData::player_05},
        {"dat66", "player_06", &SavedData::player_06},
        {"dat67", "player_07", &SavedData::player_07},
        {"dat68", "player_08", &SavedData::player_08},
        {"dat69", "player_09", &SavedData::player_09},
        {"dat70", "player_10", &SavedData::player_10},
        {"dat71", "player_11", &SavedData::player_11},
        {"dat72", "player_12", &SavedData::player_12},
        {"dat73", "player_13", &SavedData::player_13},
        {"dat74", "player_14", &SavedData::player_14},
        {"dat75", "player_15", &SavedData::player_15},
        {"dat76", "player_16", &SavedData::player_16},
        {"dat77", "player_17", &SavedData::player_17},
        {"dat78", "player_18", &SavedData::player_18},
        {"dat79", "player_19", &SavedData::player_19},
        {"dat80", "player_20", &SavedData::player_20},
        {"dat101", "challenge_01_bestTime", &SavedData::challenge_01_bestTime},
        {"dat102", "challenge_02_bestTime", &SavedData::challenge_02_bestTime},
        {"dat103", "challenge_03_bestTime", &SavedData::challenge_03_bestTime},
        {"dat104", "challenge_04_bestTime", &SavedData::challenge_04_bestTime},
        {"dat105", "challenge_05_bestTime", &SavedData::challenge_05_bestTime},
        {"dat106", "challenge_06_bestTime", &SavedData::challenge_06_bestTime},
        {"dat107", "challenge_07_bestTime", &SavedData::challenge_07_bestTime},
        {"dat108", "challenge_08_bestTime", &SavedData::challenge_08_bestTime},
        {"dat109", "challenge_09_bestTime", &SavedData::challenge_09_bestTime},
        {"dat110", "challenge_10_bestTime", &SavedData::challenge_10_bestTime},
        {"dat111", "challenge_11_bestTime", &SavedData::challenge_11_bestTime},
        {"dat112", "challenge_12_bestTime", &SavedData::challenge_12_bestTime},
        {"dat113", "challenge_13_bestTime", &SavedData::challenge_13_bestTime},
        {"dat114", "challenge_14_bestTime", &SavedData::challenge_14_bestTime},
        {"dat115", "challenge_15_bestTime", &SavedData::challenge_15_bestTime},
        {"dat116", "challenge_16_bestTime", &SavedData::challenge_16_bestTime},
        {"dat117", "challenge_17_bestTime", &SavedData::challenge_17_bestTime},
        {"dat118", "challenge_18_bestTime", &SavedData::challenge_18_bestTime},
        {"dat119", "challenge_19_bestTime", &SavedData::challenge_19_bestTime},
        {"dat120", "challenge_20_bestTime", &SavedData::challenge_20_bestTime},
        {"dat201", "achievement_01", &SavedData::achievement_01},
        {"dat202", "achievement_02", &SavedData::achievement_02},
        {"dat203", "achievement_03", &SavedData::achievement_03},
        {"dat204", "achievement_04", &SavedData::achievement_04},
        {"dat205", "achievement_05", &SavedData::achievement_05},
        {"dat206", "achievement_06", &SavedData::achievement_06},
        {"dat207", "achievement_07", &SavedData::achievement_07},
        {"dat208", "achievement_08", &SavedData::achievement_08},
        {"dat209", "achievement_09", &SavedData::achievement_09},
        {"dat210", "achievement_10", &SavedData::achievement_10},
        {"dat211", "achievement_11", &SavedData::achievement_11},
        {"dat212", "achievement_12", &SavedData::achievement_12},
        {"dat213", "achievement_13", &SavedData::achievement_13},
        {"dat214", "achievement_14", &SavedData::achievement_14},
        {"dat215", "achievement_15", &SavedData::achievement_15},
        {"dat216", "achievement_16", &SavedData::achievement_16},
        {"dat217", "achievement_17", &SavedData::achievement_17},
        {"dat218", "achievement_18", &SavedData::achievement_18},
        {"dat219", "achievement_19", &SavedData::achievement_19},
        {"dat220", "achievement_20", &SavedData::achievement_20},
    };
    return fields;
}

// Sets every tagged field to `value` (floats to value + 0.5), so a record that mixes two
// saves shows up as fields that disagree.
inline void SetEveryTaggedField(SavedData& save, int value) {
    // Fields without a row, such as customControls and fwumpButton, keep their values; a caller
    // that needs them to change sets them itself.
    for (const auto& row : SavedRecordFields()) {
        // get_if gives null when the row holds a float member, which leaves exactly one other
        // alternative for the else branch, so std::get cannot throw there.
        if (auto integer = std::get_if<int SavedData::*>(&row.field)) {
            save.**integer = value;
        } else {
            // With value 7 the int fields hold 7 and the float fields 7.5. The half also exposes a
            // float that lost its fraction on the way through the file. A float holds the half
            // exactly while the value stays below 2^23 (8388608); beyond that the sum is rounded,
            // so a check must repeat this same float addition rather than compare with an exact
            // number.
            save.*std::get<float SavedData::*>(row.field) = static_cast<float>(value) + 0.5f;
        }
    }
}
