/*
 * Keeps the transition cover's shared state in one field list, expanded once for the members and
 * once for the dump, so a field added to the list reaches both.
 */
#pragma once

#include "engine/core/record_fields.h"

// The requests and state of the transition cover.
#define FWUMP_TRANSITION_FLAG_FIELDS(FIELD) \
    FIELD(bool, startTransition, false)        \
    FIELD(bool, startTransitionExit, false)    \
    FIELD(float, transitionExitDelayTimer, 0)  \
    FIELD(bool, resumeTransition, false)       \
    FIELD(bool, transitionActive, false)       \
    FIELD(bool, buttonHighlight, false)

struct TransitionFlags {
    static constexpr const char* kOwner = "TransitionManager";

    FWUMP_TRANSITION_FLAG_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_TRANSITION_FLAG_FIELDS)
};
