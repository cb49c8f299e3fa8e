/*
 * Holds the pending arrow flags, built from one field list that is expanded twice in the struct:
 * once to declare the members and once for the record dump. A flag added to the list therefore
 * reaches both.
 */
#pragma once

#include "engine/core/record_fields.h"

// One request per option arrow: light it and pop the press effect at it.
#define FWUMP_ARROW_REQUEST_FIELDS(FIELD) \
    FIELD(bool, language_Left, false)       \
    FIELD(bool, language_Right, false)      \
    FIELD(bool, sound_Left, false)          \
    FIELD(bool, sound_Right, false)         \
    FIELD(bool, music_Left, false)          \
    FIELD(bool, music_Right, false)         \
    FIELD(bool, choice_Left, false)         \
    FIELD(bool, choice_Right, false)        \
    FIELD(bool, resolution_Left, false)     \
    FIELD(bool, resolution_Right, false)    \
    FIELD(bool, challenge_Left, false)      \
    FIELD(bool, challenge_Right, false)     \
    FIELD(bool, playerSelect_Left, false)   \
    FIELD(bool, playerSelect_Right, false)  \
    FIELD(bool, leaderToggle_Left, false)   \
    FIELD(bool, leaderToggle_Right, false)

// Each flag also needs a row in ArrowHighlight's table, because the loop over that table is what
// clears the flag and lights the arrow.
struct ArrowRequests {
    static constexpr const char* kOwner = "ArrowHighlight";

    FWUMP_ARROW_REQUEST_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_ARROW_REQUEST_FIELDS)
};
