#pragma once

#include "engine/core/record_fields.h"

// Raised by the menus on a confirm while the splash runs.
#define FWUMP_SPLASH_REQUEST_FIELDS(FIELD) FIELD(bool, skipSplash, false)

struct SplashRequest {
    static constexpr const char* kOwner = "SplashSpecial";

    FWUMP_SPLASH_REQUEST_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_SPLASH_REQUEST_FIELDS)
};
