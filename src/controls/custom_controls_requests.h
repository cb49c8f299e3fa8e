#pragma once

#include "engine/core/record_fields.h"

// Requests to the custom binding of the controls menu, and whether it waits for an input.
#define FWUMP_CUSTOM_CONTROLS_FIELDS(FIELD)        \
    FIELD(bool, customButton_Pressed, false)       \
    FIELD(bool, defaultButton_Pressed, false)      \
    FIELD(bool, customControlsMenu_Refresh, false) \
    FIELD(bool, customizing, false)

struct CustomControlsRequests {
    static constexpr const char* kOwner = "CustomControlsManager";

    FWUMP_CUSTOM_CONTROLS_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_CUSTOM_CONTROLS_FIELDS)
};
