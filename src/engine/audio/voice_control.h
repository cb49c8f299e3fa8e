#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/low_pass_biquad.h"

namespace engine {

using VoiceId = uint32_t;

enum class PlayState { Stopped, Playing, Paused };

// What a voice should sound like; sent whole every frame.
struct VoiceSettings {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // clamped to 0..1 by the voice
    float pitch = 1.0f;   // playback speed; 0 or below holds the position
    bool loop = false;
    bool mute = false;
    bool filtered = false;
    float cutoffHz = LowPassBiquad::kMaximumCutoff;
};

// One frame's hand-over for one voice. The requests are set only in the frame the
// game asked for them, so that the mixer's own state (a clip that ended) stands otherwise.
struct VoiceControl {
    VoiceId id = 0;
    VoiceSettings settings;
    std::optional<PlayState> requestedState;
    std::optional<double> seekSeconds;  // applied before the requested state
};

// What the game reads back.
struct VoiceStatus {
    PlayState state = PlayState::Stopped;
    double positionSeconds = 0.0;
};

}  // namespace engine
