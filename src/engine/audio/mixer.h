#pragma once

#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/mixer_voice.h"
#include "engine/audio/voice_control.h"

namespace engine {

// Sums the voices, scales by the master volume and soft-clips the result.
//
// Threads: Render may run on the output device's thread; every other call comes from
// the frame thread. One mutex guards the voices; the frame thread holds it only
// while handing over a frame's controls or reading back statuses.
class Mixer {
public:
    Mixer();

    // This frame's voices, in order. A voice whose id is not listed is released.
    void Apply(std::span<const VoiceControl> controls);
    // Moves every playing voice as `seconds` of playback would, without mixing
    // (the null device's stand-in for a device pulling the mix).
    void Advance(double seconds);
    // One status per voice, in the order of the last Apply.
    void ReadStatuses(std::vector<VoiceStatus>& out) const;
    size_t VoiceCount() const;

    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Overwrites `interleavedStereo` with the next `frames` stereo frames of the mix.
    void Render(float* interleavedStereo, int frames);

private:
    void RenderBlock(float* interleavedStereo, int frames);
    MixerVoice TakeOrCreate(VoiceId id, size_t hint);

    mutable std::mutex mutex;
    std::vector<MixerVoice> voices;
    std::vector<MixerVoice> nextVoices;  // kept to reuse its storage
    std::vector<float> scratch;
    float masterVolume = 1.0f;
};

}  // namespace engine
