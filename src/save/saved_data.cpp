/*
 * Maps the numbers 1 to 12 to the record's numbered members through two tables of member pointers,
 * which hand out a challenge's time or a character's flag for reading or writing. The best-score
 * query reads the array copy of the times instead of the tables.
 */
#include "save/saved_data.h"

#include <string>

#include "engine/core/log.h"

namespace {

// The stored best time behind each challenge number.
constexpr float SavedData::*kChallengeBestTimes[kChallengeCount] = {
    &SavedData::challenge_01_bestTime, &SavedData::challenge_02_bestTime, &SavedData::challenge_03_bestTime,
    &SavedData::challenge_04_bestTime, &SavedData::challenge_05_bestTime, &SavedData::challenge_06_bestTime,
    &SavedData::challenge_07_bestTime, &SavedData::challenge_08_bestTime, &SavedData::challenge_09_bestTime,
    &SavedData::challenge_10_bestTime, &SavedData::challenge_11_bestTime, &SavedData::challenge_12_bestTime,
};

// Sized by the challenge count, so player_13 to player_20 cannot be reached by number.
constexpr int SavedData::*kCharacterUnlocks[kChallengeCount] = {
    &SavedData::player_01, &SavedData::player_02, &SavedData::player_03, &SavedData::player_04,
    &SavedData::player_05, &SavedData::player_06, &SavedData::player_07, &SavedData::player_08,
    &SavedData::player_09, &SavedData::player_10, &SavedData::player_11, &SavedData::player_12,
};

bool IsChallenge(int challenge) { return challenge >= 1 && challenge <= kChallengeCount; }

}  // namespace

// Number 12 gives index 11, challenge_12_bestTime; 0 and 13 give null before the table is indexed.
float* SavedData::ChallengeBestTime(int challenge) {
    return IsChallenge(challenge) ? &(this->*kChallengeBestTimes[challenge - 1]) : nullptr;
}

const float* SavedData::ChallengeBestTime(int challenge) const {
    return IsChallenge(challenge) ? &(this->*kChallengeBestTimes[challenge - 1]) : nullptr;
}

int* SavedData::CharacterUnlock(int character) {
    return IsChallenge(character) ? &(this->*kCharacterUnlocks[character - 1]) : nullptr;
}

const int* SavedData::CharacterUnlock(int character) const {
    return IsChallenge(character) ? &(this->*kCharacterUnlocks[character - 1]) : nullptr;
}

// SaveManager fills the array from the stored times after reading a save, so a time written
// through ChallengeBestTime shows here only once the array is updated too.
float SavedData::GetBestScore(int gameMode) const {
    if (gameMode == 0) return furthestDistanceTravelled;
    if (IsChallenge(gameMode)) return bestChallengeTimes[static_cast<std::size_t>(gameMode - 1)];
    engine::Log::Error("GetBestScore: no game mode " + std::to_string(gameMode) +
                       " (0 is survival, 1 to 12 the challenges)");
    // Also the value of an untouched survival best; only the log tells the two apart.
    return 0;
}
