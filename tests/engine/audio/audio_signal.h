/*
 * Makes test tones and measures rendered sound, so that audio tests can compare levels and pitch
 * instead of exact samples. The measuring functions work on interleaved samples, and FromSecond
 * cuts off the start before the rest is measured.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"

namespace audio_test {

// A sine of a whole number of periods per second, so that it loops without a seam.
inline std::shared_ptr<const engine::AudioClip> SineClip(double hertz, double seconds, float amplitude = 0.5f) {
    const size_t frames = static_cast<size_t>(seconds * engine::kAudioSampleRate);
    std::vector<float> mono(frames);
    for (size_t i = 0; i < frames; ++i) {
        mono[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * i / engine::kAudioSampleRate));
    }
    return engine::AudioClip::FromMono("sine", mono);
}

inline std::span<const float> FromSecond(const std::vector<float>& stereo, double seconds) {
    // Whole frames are skipped, so the rest still begins with a left sample. Past the end the
    // result is empty. The span borrows from the vector, which has to outlive it.
    const size_t skip = static_cast<size_t>(seconds * engine::kAudioSampleRate) * engine::kAudioChannels;
    return std::span<const float>(stereo).subspan(std::min(skip, stereo.size()));
}

inline double Rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float sample : samples) sum += static_cast<double>(sample) * sample;
    // Silence of no length counts as 0 and avoids a division by zero.
    return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

// A ratio of 0.01 gives -40 dB.
inline double Decibels(double ratio) { return 20.0 * std::log10(ratio); }

inline float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

// Frequency of the left channel from its upward zero crossings.
inline double ZeroCrossingFrequency(std::span<const float> stereo) {
    const size_t frames = stereo.size() / engine::kAudioChannels;
    int crossings = 0;
    for (size_t i = 1; i < frames; ++i) {
        // Strictly below, then at or above zero: a sample of exactly 0 is not counted twice.
        if (stereo[(i - 1) * engine::kAudioChannels] < 0.0f && stereo[i * engine::kAudioChannels] >= 0.0f) ++crossings;
    }
    return crossings * static_cast<double>(engine::kAudioSampleRate) / frames;
}

}  // namespace audio_test
