#pragma once

namespace engine {

// The one format of every clip and of the output: float samples, stereo interleaved
// (left, right), 48 kHz. Clips are never resampled except for pitch.
inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;

}  // namespace engine
