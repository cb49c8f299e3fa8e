#include "engine/audio/mixer.h"

#include <algorithm>

#include "engine/audio/audio_format.h"
#include "engine/audio/soft_clip.h"

namespace engine {

namespace {

constexpr int kBlockFrames = 256;

}  // namespace

Mixer::Mixer() : scratch(kBlockFrames * kAudioChannels) {}

void Mixer::Apply(std::span<const VoiceControl> controls) {
    std::lock_guard lock(mutex);
    nextVoices.clear();
    for (size_t i = 0; i < controls.size(); ++i) {
        nextVoices.push_back(TakeOrCreate(controls[i].id, i));
        nextVoices.back().Apply(controls[i]);
    }
    voices.swap(nextVoices);
    // The released voices (and perhaps the last owner of their clips) go here, on the frame thread.
    nextVoices.clear();
}

MixerVoice Mixer::TakeOrCreate(VoiceId id, size_t hint) {
    // The order rarely changes between frames, so the hint is almost always right.
    auto matches = [id](const MixerVoice& voice) { return voice.Id() == id; };
    if (hint < voices.size() && matches(voices[hint])) return std::move(voices[hint]);
    const auto found = std::find_if(voices.begin(), voices.end(), matches);
    if (found != voices.end()) return std::move(*found);
    return MixerVoice(id);
}

void Mixer::Advance(double seconds) {
    std::lock_guard lock(mutex);
    for (MixerVoice& voice : voices) voice.Advance(seconds);
}

void Mixer::ReadStatuses(std::vector<VoiceStatus>& out) const {
    std::lock_guard lock(mutex);
    out.clear();
    for (const MixerVoice& voice : voices) out.push_back(voice.Status());
}

size_t Mixer::VoiceCount() const {
    std::lock_guard lock(mutex);
    return voices.size();
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex);
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(mutex);
    return masterVolume;
}

void Mixer::Render(float* interleavedStereo, int frames) {
    std::lock_guard lock(mutex);
    for (int done = 0; done < frames; done += kBlockFrames) {
        RenderBlock(interleavedStereo + done * kAudioChannels, std::min(kBlockFrames, frames - done));
    }
}

void Mixer::RenderBlock(float* out, int frames) {
    const int samples = frames * kAudioChannels;
    std::fill(out, out + samples, 0.0f);
    for (MixerVoice& voice : voices) voice.MixInto(out, scratch.data(), frames);
    for (int i = 0; i < samples; ++i) out[i] = SoftClip(out[i] * masterVolume);
}

}  // namespace engine
