#pragma once

#include "engine/core/record_fields.h"

// The tutorial state of this launch (never saved).
#define FWUMP_TUTORIAL_STATE_FIELDS(FIELD) \
    FIELD(bool, tutorial, true)             \
    FIELD(int, roundsPlayedSinceOpened, 0)  \
    FIELD(int, enemy01_tutorial, 0)         \
    FIELD(bool, restart_tutorials, false)

struct TutorialState {
    static constexpr const char* kOwner = "Tutorial";

    FWUMP_TUTORIAL_STATE_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_TUTORIAL_STATE_FIELDS)

    // A death of the player; wins do not count.
    void CountDeath();
    // While the hints are on, a beginner's very short distances get no mark on the track.
    bool HidesDistance(float distance) const;
};
