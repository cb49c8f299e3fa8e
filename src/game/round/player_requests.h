#pragma once

#include "engine/core/record_fields.h"

// Request from the pause menu to end the round as a death.
#define FWUMP_PLAYER_REQUEST_FIELDS(FIELD) FIELD(bool, forceEndRound, false)

struct PlayerRequests {
    static constexpr const char* kOwner = "Player";

    FWUMP_PLAYER_REQUEST_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_PLAYER_REQUEST_FIELDS)
};
