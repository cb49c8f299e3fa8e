#pragma once

#include "engine/core/record_fields.h"

// Asks the edge markers to be placed on the view's edges again.
#define FWUMP_SCREEN_BOUNDS_REQUEST_FIELDS(FIELD) FIELD(bool, screenBoundsRefresh, false)

struct ScreenBoundsRequest {
    static constexpr const char* kOwner = "ScreenBoundsDefine";

    FWUMP_SCREEN_BOUNDS_REQUEST_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_SCREEN_BOUNDS_REQUEST_FIELDS)
};
