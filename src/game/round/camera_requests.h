#pragma once

#include "engine/core/record_fields.h"

// The camera's requests, and its height published for the round.
#define FWUMP_CAMERA_REQUEST_FIELDS(FIELD) \
    FIELD(bool, startFollowingPlayer, false)  \
    FIELD(bool, stopFollowingPlayer, false)   \
    FIELD(bool, resetCamera, false)           \
    FIELD(float, cameraGlobalHeight, 0)

struct CameraRequests {
    static constexpr const char* kOwner = "CameraFollow";

    FWUMP_CAMERA_REQUEST_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_CAMERA_REQUEST_FIELDS)
};
