/*
 * Fades the end of rendered stereo audio and saves such audio as a clip file; samples alternate
 * left and right throughout.
 */
#include "clip_output.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_file.h"

namespace soundtrack {

void FadeOutEnd(std::vector<float>& stereo, double seconds) {
    const size_t frames = stereo.size() / 2;
    const size_t fade = std::min(frames, static_cast<size_t>(seconds * 48000.0));
    // i counts back from the last frame, which gets gain 0. With 240 frames to fade, the 240th
    // from the end gets 239/240. A fade of no frames skips the loop, and with it the division by
    // zero.
    for (size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        stereo[2 * (frames - 1 - i)] *= gain;
        stereo[2 * (frames - 1 - i) + 1] *= gain;
    }
}

void WriteClipFile(const std::string& name, const std::vector<float>& stereo, const std::filesystem::path& path) {
    const engine::AudioClip clip(name, std::span<const float>(stereo));
    const std::vector<uint8_t> bytes = engine::EncodeClip(clip);
    const std::filesystem::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace soundtrack
