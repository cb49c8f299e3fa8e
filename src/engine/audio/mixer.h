#pragma once

#include <atomic>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/mixer_voice.h"
#include "engine/audio/voice_control.h"

namespace engine {

// Sums the voices, scales by the master volume and soft-clips the result.
//
// Threads: the frame thread hands over each frame's controls (Apply) and reads the
// voices' progress back (ReadStatuses); the render side (Render, Advance) runs on the
// output device's thread, or on the frame thread when no device pulls the mix. The
// two meet only in a hand-over guarded by one mutex, held just long enough to swap
// the latest controls in or copy the statuses out: mixing runs without it. The
// render side neither allocates (for up to kReservedVoices voices) nor frees a clip:
// each hand-over keeps the previous frame's controls alive on the frame thread.
class Mixer {
public:
    static constexpr size_t kReservedVoices = 256;

    Mixer();

    // This frame's voices, in order. A voice whose id is not listed is released.
    // Requests of an earlier hand-over the render side has not taken yet are kept.
    void Apply(std::span<const VoiceControl> controls);
    // One status per voice of the last Apply, in its order. Requests not yet taken
    // by the render side read as done (a voice asked to play reads as playing).
    void ReadStatuses(std::vector<VoiceStatus>& out) const;
    // Voices of the last Apply.
    size_t VoiceCount() const { return appliedIds.size(); }

    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume.load(std::memory_order_relaxed); }

    // Render side. Overwrites `interleavedStereo` with the next `frames` stereo frames of the mix.
    void Render(float* interleavedStereo, int frames);
    // Render side. Moves every playing voice as `seconds` of playback would, without
    // mixing (the null device's stand-in for a device pulling the mix).
    void Advance(double seconds);

private:
    struct PublishedStatus {
        VoiceId id;
        VoiceStatus status;
    };

    void TakeHandOver();
    void RebuildVoices();
    void PublishStatuses();
    void RenderBlock(float* interleavedStereo, int frames);
    MixerVoice TakeOrCreate(VoiceId id, size_t hint);
    VoiceStatus PublishedStatusOf(VoiceId id, size_t hint) const;

    // Frame thread only.
    std::vector<VoiceControl> outgoing;  // this frame's controls before the swap, the older ones after
    std::vector<VoiceId> appliedIds;

    // The hand-over.
    mutable std::mutex handOver;
    std::vector<VoiceControl> pending;
    bool pendingFresh = false;
    std::vector<PublishedStatus> published;

    // Render side only.
    std::vector<VoiceControl> taken;
    std::vector<MixerVoice> voices;
    std::vector<MixerVoice> nextVoices;  // kept to reuse its storage
    std::vector<float> scratch;

    std::atomic<float> masterVolume{1.0f};
};

}  // namespace engine
