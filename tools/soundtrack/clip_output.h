#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soundtrack {

// Fades the last `seconds` of an interleaved stereo signal to silence, so a one-shot
// never ends on a step.
void FadeOutEnd(std::vector<float>& stereo, double seconds);

// Writes the game's clip file (engine/audio/clip_file.h) through a temporary file, so
// a failed render never leaves a half-written clip behind for the build to trust.
void WriteClipFile(const std::string& name, const std::vector<float>& stereo, const std::filesystem::path& path);

}  // namespace soundtrack
