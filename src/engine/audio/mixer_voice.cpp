#include "engine/audio/mixer_voice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_format.h"

namespace engine {

namespace {

// Per-sample approach of the gain to its target: a time constant of about 3 ms.
constexpr float kGainGlide = 0.007f;
constexpr float kGainSnap = 1e-4f;

}  // namespace

void MixerVoice::Apply(const VoiceControl& control) {
    ApplySettings(control.settings);
    if (control.seekSeconds) {
        const double frames = HasSound() ? static_cast<double>(settings.clip->FrameCount()) : 0.0;
        position = std::clamp(*control.seekSeconds * kAudioSampleRate, 0.0, frames);
        if (position >= frames) position = 0.0;
    }
    if (control.requestedState) {
        const bool wasSounding = state == PlayState::Playing;
        state = *control.requestedState;
        if (state == PlayState::Stopped) position = 0.0;
        if (state == PlayState::Playing && !HasSound()) Finish();
        if (state == PlayState::Playing && !wasSounding) StartSounding();
    }
}

void MixerVoice::ApplySettings(const VoiceSettings& next) {
    // A new clip stops the old one: its position means nothing for the new clip.
    if (next.clip != settings.clip) Finish();
    if (next.filtered && !settings.filtered) {
        filter.SetTargetCutoff(next.cutoffHz);
        filter.Reset();
    }
    settings = next;
    filter.SetTargetCutoff(settings.cutoffHz);
}

void MixerVoice::StartSounding() {
    gain = TargetGain();
    filter.Reset();
}

VoiceStatus MixerVoice::Status() const { return {state, position / kAudioSampleRate}; }

bool MixerVoice::HasSound() const { return settings.clip && settings.clip->FrameCount() > 0; }

// Written so that a NaN from the game reads as 0 instead of poisoning the mix.
float MixerVoice::TargetGain() const {
    if (settings.mute || !(settings.pitch > 0.0f) || !(settings.volume > 0.0f)) return 0.0f;
    return std::min(settings.volume, 1.0f);
}

double MixerVoice::Step() const { return settings.pitch > 0.0f ? settings.pitch : 0.0; }

void MixerVoice::Finish() {
    state = PlayState::Stopped;
    position = 0.0;
}

void MixerVoice::Advance(double seconds) {
    if (state == PlayState::Playing) MoveBy(seconds * kAudioSampleRate * Step());
}

void MixerVoice::MoveBy(double clipFrames) {
    position += clipFrames;
    const double length = static_cast<double>(settings.clip->FrameCount());
    if (position < length) return;
    if (settings.loop) {
        position = std::fmod(position, length);
    } else {
        Finish();
    }
}

void MixerVoice::MixInto(float* mix, float* scratch, int frames) {
    if (state != PlayState::Playing) return;
    const float target = TargetGain();
    if (gain == 0.0f && target == 0.0f) {
        // Silent (muted or held): keep time without the work.
        MoveBy(frames * Step());
        return;
    }
    const int produced = Resample(scratch, frames);
    if (settings.filtered) filter.Process(scratch, produced);
    AddWithGain(mix, scratch, produced);
}

int MixerVoice::Resample(float* out, int frames) {
    // 32.32 fixed point: the position step is one integer add, off the float pipeline.
    constexpr double kOne = 4294967296.0;
    constexpr float kFractionScale = 1.0f / 4294967296.0f;
    const int16_t* samples = settings.clip->Pcm().data();
    constexpr float kScale = AudioClip::kSampleScale;
    const size_t length = settings.clip->FrameCount();
    const uint64_t fixedLength = static_cast<uint64_t>(length) << 32;
    const uint64_t step = static_cast<uint64_t>(Step() * kOne);
    uint64_t fixed = static_cast<uint64_t>(position * kOne);
    int produced = frames;
    for (int i = 0; i < frames; ++i) {
        const size_t index = static_cast<size_t>(fixed >> 32);
        const float fraction = static_cast<float>(static_cast<uint32_t>(fixed)) * kFractionScale;
        const size_t next = index + 1 < length ? index + 1 : (settings.loop ? 0 : index);
        for (int channel = 0; channel < kAudioChannels; ++channel) {
            const float from = samples[index * kAudioChannels + channel] * kScale;
            const float to = samples[next * kAudioChannels + channel] * kScale;
            out[i * kAudioChannels + channel] = from + (to - from) * fraction;
        }
        fixed += step;
        if (fixed >= fixedLength) {
            if (!settings.loop) {
                produced = i + 1;
                break;
            }
            fixed %= fixedLength;
        }
    }
    // Clips over 2^21 frames take 32.32 positions past 2^53, which a double rounds: a position a
    // hair under the end must not come out at the end, where the next call would read past it.
    position = std::min(static_cast<double>(fixed) / kOne, std::nextafter(static_cast<double>(length), 0.0));
    if (produced < frames) Finish();
    return produced;
}

void MixerVoice::AddWithGain(float* mix, const float* voice, int frames) {
    const float target = TargetGain();
    const int samples = frames * kAudioChannels;
    if (gain == target) {
        for (int i = 0; i < samples; ++i) mix[i] += voice[i] * gain;
        return;
    }
    for (int i = 0; i < frames; ++i) {
        gain += (target - gain) * kGainGlide;
        for (int channel = 0; channel < kAudioChannels; ++channel) {
            mix[i * kAudioChannels + channel] += voice[i * kAudioChannels + channel] * gain;
        }
    }
    if (std::fabs(target - gain) < kGainSnap) gain = target;
}

}  // namespace engine
