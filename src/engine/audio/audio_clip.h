#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Immutable sound data in the audio format (see audio_format.h), kept as 16-bit
// samples: the music loops are most of the game's memory, and 16 bits is all the
// rendered clips carry. Shared between sources and the mixer through
// shared_ptr<const AudioClip>.
class AudioClip {
public:
    static constexpr float kSampleScale = 1.0f / 32768.0f;

    // Throws std::invalid_argument, naming the clip, when the sample count is odd.
    AudioClip(std::string name, std::vector<int16_t> interleavedStereo);
    // Rounds to 16 bits, clamping to -1..1. Throws std::invalid_argument, naming the
    // clip, when the sample count is odd or a sample is not a finite number.
    AudioClip(std::string name, std::span<const float> interleavedStereo);

    // The same signal on both channels.
    static std::shared_ptr<const AudioClip> FromMono(std::string name, std::span<const float> mono);

    const std::string& Name() const { return name; }
    const std::vector<int16_t>& Pcm() const { return pcm; }
    float Sample(size_t index) const { return pcm[index] * kSampleScale; }
    size_t FrameCount() const { return pcm.size() / 2; }
    double LengthSeconds() const;

private:
    std::string name;
    std::vector<int16_t> pcm;
};

}  // namespace engine
