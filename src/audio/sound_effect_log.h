#pragma once

#include <map>
#include <string>

#include "engine/core/record_fields.h"

// How often each effect has been played.
using EffectCounts = std::map<std::string, int>;

// What the sound-effect player was asked for, so that a dump tells what was heard: the last effect
// with its clip, volume and pitch, and a count of every effect by its operation's name.
#define FWUMP_SOUND_EFFECT_LOG_FIELDS(FIELD) \
    FIELD(std::string, lastEffect, "")       \
    FIELD(std::string, lastClip, "")         \
    FIELD(float, lastVolume, 0)              \
    FIELD(float, lastPitch, 0)               \
    FIELD(EffectCounts, effectsPlayed, {})

struct SoundEffectLog {
    static constexpr const char* kOwner = "AudioManager";

    FWUMP_SOUND_EFFECT_LOG_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_SOUND_EFFECT_LOG_FIELDS)
};
