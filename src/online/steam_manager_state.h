#pragma once

#include "engine/core/record_fields.h"

// Whether this run has started the Steam API once; a second start is refused.
#define FWUMP_STEAM_MANAGER_STATE_FIELDS(FIELD) FIELD(bool, s_EverInialized, false)

struct SteamManagerState {
    static constexpr const char* kOwner = "SteamManager";

    FWUMP_STEAM_MANAGER_STATE_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_STEAM_MANAGER_STATE_FIELDS)
};
