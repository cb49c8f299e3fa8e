#pragma once

#include "engine/core/record_fields.h"

// Requests for the unlock notice: a new character, all unlocked, or all locked again.
#define FWUMP_NOTICE_REQUEST_FIELDS(FIELD) \
    FIELD(bool, playerUnlockParticle, false)         \
    FIELD(bool, playerUnlockParticle_kcode, false)   \
    FIELD(bool, playerUnlockParticle_relock, false)

struct NoticeRequests {
    static constexpr const char* kOwner = "NewUnlock";

    FWUMP_NOTICE_REQUEST_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_NOTICE_REQUEST_FIELDS)
};
