/*
 * Turns the frame's voice controls into one mixed, soft-clipped stereo stream. Apply fills a list
 * and swaps it into the hand-over under the mutex; Render and Advance first swap it out, then
 * rebuild the voices to match it, carrying existing ones over by id. After moving the voices they
 * publish statuses under the same mutex, and ReadStatuses overlays requests still waiting there.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

#include "engine/audio/audio_format.h"
#include "engine/audio/soft_clip.h"

namespace engine {

namespace {

constexpr int kBlockFrames = 256;

// The element of `items` with `id`: at `hint` when the order is unchanged, as it
// almost always is between frames; `items.size()` when there is none.
template <typename Item>
size_t IndexOf(const std::vector<Item>& items, VoiceId id, size_t hint, VoiceId (*idOf)(const Item&)) {
    // Ids are expected to be unique; without a hit at the hint, the scan returns the first match.
    if (hint < items.size() && idOf(items[hint]) == id) return hint;
    for (size_t i = 0; i < items.size(); ++i) {
        if (idOf(items[i]) == id) return i;
    }
    return items.size();
}

VoiceId ControlId(const VoiceControl& control) { return control.id; }

// The newer request wins field by field: an untaken seek to 3.0 with Playing, followed by a bare
// Paused, becomes Paused with the seek to 3.0. A voice missing from `next` loses its requests.
void KeepUntakenRequests(std::vector<VoiceControl>& next, const std::vector<VoiceControl>& untaken) {
    for (size_t i = 0; i < next.size(); ++i) {
        const size_t older = IndexOf(untaken, next[i].id, i, ControlId);
        if (older == untaken.size()) continue;
        if (!next[i].seekSeconds) next[i].seekSeconds = untaken[older].seekSeconds;
        if (!next[i].requestedState) next[i].requestedState = untaken[older].requestedState;
    }
}

bool HasSound(const VoiceSettings& settings) { return settings.clip && settings.clip->FrameCount() > 0; }

}  // namespace

Mixer::Mixer() : scratch(kBlockFrames * kAudioChannels) {
    for (auto* list : {&outgoing, &pending, &taken}) list->reserve(kReservedVoices);
    voices.reserve(kReservedVoices);
    nextVoices.reserve(kReservedVoices);
    published.reserve(kReservedVoices);
}

void Mixer::Apply(std::span<const VoiceControl> controls) {
    // Copying (and dropping the older controls, perhaps a clip's last owner) happens
    // here, outside the lock.
    outgoing.assign(controls.begin(), controls.end());
    appliedIds.clear();
    for (const VoiceControl& control : controls) appliedIds.push_back(control.id);
    std::lock_guard lock(handOver);
    // Once taken, `pending` holds older controls swapped back by the render side. Merging those
    // would repeat seeks and state changes already carried out, hence the flag.
    if (pendingFresh) KeepUntakenRequests(outgoing, pending);
    pending.swap(outgoing);
    pendingFresh = true;
}

void Mixer::ReadStatuses(std::vector<VoiceStatus>& out) const {
    out.clear();
    std::lock_guard lock(handOver);
    for (size_t i = 0; i < appliedIds.size(); ++i) {
        VoiceStatus status = PublishedStatusOf(appliedIds[i], i);
        if (pendingFresh) {
            // Apply builds `appliedIds` and `pending` from the same controls, so while the
            // hand-over is fresh one index serves both.
            const VoiceControl& request = pending[i];
            if (request.seekSeconds) status.positionSeconds = *request.seekSeconds;
            if (request.requestedState) status.state = *request.requestedState;
            // Checked after the requests are laid over the status, since a voice without a clip,
            // or with an empty one, cannot play.
            if (status.state == PlayState::Playing && !HasSound(request.settings)) status.state = PlayState::Stopped;
            if (status.state == PlayState::Stopped) status.positionSeconds = 0.0;
        }
        out.push_back(status);
    }
}

VoiceStatus Mixer::PublishedStatusOf(VoiceId id, size_t hint) const {
    const size_t index = IndexOf(published, id, hint, +[](const PublishedStatus& item) { return item.id; });
    return index < published.size() ? published[index].status : VoiceStatus{};
}

void Mixer::SetMasterVolume(float volume) {
    masterVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Mixer::TakeHandOver() {
    {
        std::lock_guard lock(handOver);
        if (!pendingFresh) return;
        // The frame thread gets the older controls back and drops them itself.
        taken.swap(pending);
        pendingFresh = false;
    }
    RebuildVoices();
}

void Mixer::RebuildVoices() {
    nextVoices.clear();
    for (size_t i = 0; i < taken.size(); ++i) {
        nextVoices.push_back(TakeOrCreate(taken[i].id, i));
        nextVoices.back().Apply(taken[i]);
    }
    // After the swap `nextVoices` holds the moved-from voices and those no longer listed; clearing
    // it releases the latter and keeps the storage.
    voices.swap(nextVoices);
    nextVoices.clear();
}

MixerVoice Mixer::TakeOrCreate(VoiceId id, size_t hint) {
    // When voices 1, 2, 3 become 1, 3, voice 3 misses at hint 1 and the scan finds it at index 2,
    // with its position and gain intact.
    const size_t index = IndexOf(voices, id, hint, +[](const MixerVoice& voice) { return voice.Id(); });
    if (index < voices.size()) return std::move(voices[index]);
    return MixerVoice(id);
}

void Mixer::PublishStatuses() {
    std::lock_guard lock(handOver);
    published.clear();
    for (const MixerVoice& voice : voices) published.push_back({voice.Id(), voice.Status()});
}

void Mixer::Advance(double seconds) {
    TakeHandOver();
    for (MixerVoice& voice : voices) voice.Advance(seconds);
    PublishStatuses();
}

void Mixer::Render(float* interleavedStereo, int frames) {
    TakeHandOver();
    // 600 frames go out as blocks of 256, 256 and 88, so `scratch` never needs more than one
    // block.
    for (int done = 0; done < frames; done += kBlockFrames) {
        RenderBlock(interleavedStereo + done * kAudioChannels, std::min(kBlockFrames, frames - done));
    }
    PublishStatuses();
}

void Mixer::RenderBlock(float* out, int frames) {
    const int samples = frames * kAudioChannels;
    const float master = MasterVolume();
    std::fill(out, out + samples, 0.0f);
    for (MixerVoice& voice : voices) voice.MixInto(out, scratch.data(), frames);
    // Clipping follows the master volume: samples summing to 1.0 at master 0.5 give 0.5, below the
    // knee and unchanged.
    for (int i = 0; i < samples; ++i) out[i] = SoftClip(out[i] * master);
}

}  // namespace engine
