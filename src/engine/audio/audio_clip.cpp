/*
 * Builds clips of 16-bit stereo samples from ready-made PCM or from floats. Both constructors
 * refuse a count that would leave half a frame, and the float one does so before converting.
 * FromMono doubles each sample and goes through the float constructor, so its input meets the same
 * checks.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_format.h"

namespace engine {

namespace {

void CheckWholeFrames(const std::string& name, size_t samples) {
    if (samples % kAudioChannels != 0) {
        throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(samples) +
                                    " samples is not a whole number of stereo frames");
    }
}

std::vector<int16_t> ToPcm(const std::string& name, std::span<const float> samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // std::clamp would let a NaN through and lround has no defined result for one, so it has
        // to be caught before the conversion.
        if (!std::isfinite(samples[i])) {
            throw std::invalid_argument("audio clip '" + name + "': sample " + std::to_string(i) +
                                        " is not a finite number");
        }
        // Clamping before scaling keeps the product inside int16_t: 1.5 becomes 32767, -1 becomes
        // -32767, and 0.5 gives 16383.5, which lround takes to 16384.
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    return pcm;
}

}  // namespace

AudioClip::AudioClip(std::string clipName, std::vector<int16_t> interleavedStereo)
    : name(std::move(clipName)), pcm(std::move(interleavedStereo)) {
    // Reads the member, since the parameter has already been moved from.
    CheckWholeFrames(name, pcm.size());
}

AudioClip::AudioClip(std::string clipName, std::span<const float> interleavedStereo) : name(std::move(clipName)) {
    CheckWholeFrames(name, interleavedStereo.size());
    pcm = ToPcm(name, interleavedStereo);
}

std::shared_ptr<const AudioClip> AudioClip::FromMono(std::string name, std::span<const float> mono) {
    std::vector<float> stereo;
    stereo.reserve(mono.size() * kAudioChannels);
    for (float sample : mono) {
        stereo.push_back(sample);
        stereo.push_back(sample);
    }
    return std::make_shared<const AudioClip>(std::move(name), std::span<const float>(stereo));
}

double AudioClip::LengthSeconds() const { return static_cast<double>(FrameCount()) / kAudioSampleRate; }

}  // namespace engine
