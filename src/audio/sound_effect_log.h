#pragma once

#include <string>

#include "engine/core/record_fields.h"

// The last sound effect the sound-effect player was asked for, so that a dump tells what was heard.
#define FWUMP_SOUND_EFFECT_LOG_FIELDS(FIELD) \
    FIELD(std::string, lastEffect, "")       \
    FIELD(std::string, lastClip, "")         \
    FIELD(float, lastVolume, 0)              \
    FIELD(float, lastPitch, 0)               \
    FIELD(int, effectsPlayed, 0)

struct SoundEffectLog {
    static constexpr const char* kOwner = "AudioManager";

    FWUMP_SOUND_EFFECT_LOG_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_SOUND_EFFECT_LOG_FIELDS)
};
