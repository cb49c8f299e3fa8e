#pragma once

#include "engine/core/record_fields.h"

// What the music director publishes for others: the sound-effect beat, true in the frame of each
// beat while round music runs (looping scene sounds start on it).
#define FWUMP_MUSIC_SIGNAL_FIELDS(FIELD) FIELD(bool, allowAddSound, false)

struct MusicSignals {
    static constexpr const char* kOwner = "MusicManager";

    FWUMP_MUSIC_SIGNAL_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_MUSIC_SIGNAL_FIELDS)
};
