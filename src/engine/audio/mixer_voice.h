#pragma once

#include "engine/audio/low_pass_biquad.h"
#include "engine/audio/voice_control.h"

namespace engine {

// One playing clip inside the mixer: position, pitch resampling (linear
// interpolation), optional low-pass, and a gain that glides over a few milliseconds
// so that volume changes, mute and pitch 0 do not click.
//
// Pitch 0 holds the position and fades the voice to silence (rather than holding a
// DC level); raising the pitch again fades it back in from where it stood.
class MixerVoice {
public:
    explicit MixerVoice(VoiceId id) : id(id) {}

    VoiceId Id() const { return id; }
    void Apply(const VoiceControl& control);
    VoiceStatus Status() const;

    // Adds this voice's next `frames` to `mix`; `scratch` holds at least `frames` stereo frames.
    void MixInto(float* mix, float* scratch, int frames);
    // Moves the position as `seconds` of playback would, without making sound.
    void Advance(double seconds);

private:
    bool HasSound() const;
    float TargetGain() const;
    double Step() const;
    void ApplySettings(const VoiceSettings& next);
    void StartSounding();
    void MoveBy(double clipFrames);
    void Finish();
    int Resample(float* out, int frames);
    void AddWithGain(float* mix, const float* voice, int frames);

    VoiceId id;
    VoiceSettings settings;
    PlayState state = PlayState::Stopped;
    double position = 0.0;  // in clip frames
    float gain = 0.0f;
    LowPassBiquad filter;
};

}  // namespace engine
