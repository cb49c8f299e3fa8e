/*
 * Holds the shared state of a round as one macro list of type, name and starting value. The struct
 * hands that list to two macros, one declaring the members and one serving the dump, so a new
 * entry is written once. Keep // comments out of the list: the trailing backslash would join the
 * following entries to the comment.
 */
#pragma once

#include "engine/core/record_fields.h"

// The round state, shared by every component of a round (owner in the dump: GameplayManager).
#define FWUMP_ROUND_STATE_FIELDS(FIELD)            \
    FIELD(bool, gameOn, false)                     \
    FIELD(bool, playerStarted, false)              \
    FIELD(float, currentLevelPlacement, 0)         \
    FIELD(float, waitATickTimer, 1)                \
    FIELD(bool, waitATick, false)                  \
    FIELD(float, currentRoundScore, 0)             \
    FIELD(float, currentRoundTime, 0)              \
    FIELD(int, currentRoundFwumps, 0)              \
    FIELD(bool, bestScoreAnimate, false)           \
    FIELD(bool, restartRound, false)               \
    FIELD(int, survivalDifficulty, 0)              \
    FIELD(bool, exitingToMenu, false)              \
    FIELD(int, difficultyGate01, 3)                \
    FIELD(int, difficultyGate02, 7)                \
    FIELD(int, difficultyGate03, 12)               \
    FIELD(int, difficultyGate04, 20)               \
    FIELD(int, difficultyGate05, 40)               \
    FIELD(bool, wonRound, false)                   \
    FIELD(bool, powerupPresent, false)             \
    FIELD(bool, powerUp_Time_active, false)        \
    FIELD(float, powerUp_TimeSpeed, 1)             \
    FIELD(bool, powerUp_Weight_active, false)      \
    FIELD(float, powerUp_Weight, 1)                \
    FIELD(bool, powerUp_Power_active, false)       \
    FIELD(bool, powerUp_Stop_active, false)        \
    FIELD(bool, powerUp_Long_active, false)

// kPowerUpEffects points at the powerUp_ members, so a renamed or retyped one must change there
// too. powerUp_TimeSpeed and powerUp_Weight start at 1, and that table gives 0.4 and 0 as their
// values while the effect runs.
struct RoundState {
    static constexpr const char* kOwner = "GameplayManager";
    // A survival distance unit is this many world units of height.
    static constexpr float kHeightPerScoreUnit = 4.0f;

    FWUMP_ROUND_STATE_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_ROUND_STATE_FIELDS)
};
