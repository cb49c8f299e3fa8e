#include "engine/audio/audio_clip.h"

#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_format.h"

namespace engine {

AudioClip::AudioClip(std::string clipName, std::vector<float> interleavedStereo)
    : name(std::move(clipName)), samples(std::move(interleavedStereo)) {
    if (samples.size() % kAudioChannels != 0) {
        throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(samples.size()) +
                                    " samples is not a whole number of stereo frames");
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(samples[i])) {
            throw std::invalid_argument("audio clip '" + name + "': sample " + std::to_string(i) +
                                        " is not a finite number");
        }
    }
}

std::shared_ptr<const AudioClip> AudioClip::FromMono(std::string name, std::span<const float> mono) {
    std::vector<float> stereo;
    stereo.reserve(mono.size() * kAudioChannels);
    for (float sample : mono) {
        stereo.push_back(sample);
        stereo.push_back(sample);
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(stereo));
}

double AudioClip::LengthSeconds() const { return static_cast<double>(FrameCount()) / kAudioSampleRate; }

}  // namespace engine
