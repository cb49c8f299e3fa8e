#pragma once

#include "engine/core/record_fields.h"

// Requests of the video menu to the resolution manager, each cleared once served.
#define FWUMP_RESOLUTION_REQUEST_FIELDS(FIELD) \
    FIELD(bool, ResArrowLeftButton, false)     \
    FIELD(bool, ResArrowRightButton, false)    \
    FIELD(bool, ApplyButton, false)            \
    FIELD(bool, refreshAll, false)             \
    FIELD(bool, toggle_Fullscreen, false)      \
    FIELD(bool, toggle_Vsync, false)

struct ResolutionRequests {
    static constexpr const char* kOwner = "ResolutionManager";

    FWUMP_RESOLUTION_REQUEST_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_RESOLUTION_REQUEST_FIELDS)
};
