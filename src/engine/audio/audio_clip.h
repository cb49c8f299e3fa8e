#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Immutable sound data in the audio format (see audio_format.h). Shared between
// sources and the mixer through shared_ptr<const AudioClip>.
class AudioClip {
public:
    // Throws std::invalid_argument, naming the clip, when the sample count is odd or a
    // sample is not a finite number (one NaN would silence a filtered voice for good).
    AudioClip(std::string name, std::vector<float> interleavedStereo);

    // The same signal on both channels.
    static std::shared_ptr<const AudioClip> FromMono(std::string name, std::span<const float> mono);

    const std::string& Name() const { return name; }
    const std::vector<float>& Samples() const { return samples; }
    size_t FrameCount() const { return samples.size() / 2; }
    double LengthSeconds() const;

private:
    std::string name;
    std::vector<float> samples;
};

}  // namespace engine
