#pragma once

#include "engine/core/record_fields.h"

// Requests for a shake of the view.
#define FWUMP_SHAKE_REQUEST_FIELDS(FIELD) \
    FIELD(bool, shakeReset, false)  \
    FIELD(bool, shakeSmall, false)

struct ShakeRequests {
    static constexpr const char* kOwner = "CameraShakeNew";

    FWUMP_SHAKE_REQUEST_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_SHAKE_REQUEST_FIELDS)
};
