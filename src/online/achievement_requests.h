#pragma once

#include "engine/core/record_fields.h"

// The request to evaluate the achievements in the next frame: set when a round has ended and
// when every character has been unlocked at once.
#define FWUMP_ACHIEVEMENT_REQUEST_FIELDS(FIELD) FIELD(bool, achievementCheck, false)

struct AchievementRequests {
    static constexpr const char* kOwner = "AchievementManager";

    FWUMP_ACHIEVEMENT_REQUEST_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_ACHIEVEMENT_REQUEST_FIELDS)
};
