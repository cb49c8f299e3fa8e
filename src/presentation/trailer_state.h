#pragma once

#include "engine/core/record_fields.h"

// Raised when the trailer's character makes its scripted fwump; objects marked to vanish with the
// trailer go then.
#define FWUMP_TRAILER_STATE_FIELDS(FIELD) FIELD(bool, trailer_Destroy, false)

struct TrailerState {
    static constexpr const char* kOwner = "Trailer";

    FWUMP_TRAILER_STATE_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_TRAILER_STATE_FIELDS)
};
