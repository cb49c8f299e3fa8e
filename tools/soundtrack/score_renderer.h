#pragma once

#include <filesystem>
#include <vector>

#include "score.h"

namespace soundtrack {

// The game's beat in frames at 48 kHz (0.51725 s).
inline constexpr int kFramesPerBeat = 24828;

// Renders `score` with FluidSynth's synthesizer (offline, no audio driver) and the
// SoundFont at `soundFont`, into interleaved 48 kHz stereo. A layer comes out exactly
// its bars long and loops without a seam: it is played three times and the middle
// pass kept, so the notes still ringing at its end sound again at its start. A one-shot
// keeps its tail and fades out at the end.
std::vector<float> RenderScore(const Score& score, const std::filesystem::path& soundFont);

}  // namespace soundtrack
