#pragma once

#include <string>

#include "engine/core/record_fields.h"

// What the leaderboards manager shares with the rest of the game: the signed-in user, and the
// maker's score for the mark on the survival track (-1 or 0: no mark).
#define FWUMP_LEADERBOARDS_STATE_FIELDS(FIELD) \
    FIELD(std::string, MyUserName, "")         \
    FIELD(std::string, MyUserId, "")           \
    FIELD(int, OrvoScore, -1)

struct LeaderboardsState {
    static constexpr const char* kOwner = "LeaderboardsManager";

    FWUMP_LEADERBOARDS_STATE_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_LEADERBOARDS_STATE_FIELDS)
};
