#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// A clip file that is not one the game can play; the message names the clip and the fault.
class ClipFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Clip files are RIFF/WAVE, 16-bit PCM, stereo, 48 kHz: what the build renders, and
// what any sound tool opens for a listen. Nothing else is accepted (no conversion
// at load time), and no clip is longer than this.
inline constexpr double kMaximumClipSeconds = 120.0;

// Reads a clip from the bytes of a file; throws ClipFileError on truncated, oversized,
// mislabelled or garbage data. Never reads outside `bytes`.
std::shared_ptr<const AudioClip> ParseClip(const std::string& name, std::span<const uint8_t> bytes);

// ParseClip on a file's contents; a file too large to be a clip is refused before it is read.
std::shared_ptr<const AudioClip> LoadClipFile(const std::string& name, const std::filesystem::path& path);

// The bytes of the clip file for `clip` (what ParseClip reads back).
std::vector<uint8_t> EncodeClip(const AudioClip& clip);

}  // namespace engine
