/*
 * Clamps the cutoff to the biquad's limits, for AudioSource::TakeControl to copy each frame.
 */
#include "engine/audio/audio_low_pass_filter.h"

#include <algorithm>

namespace engine {

void AudioLowPassFilter::SetCutoffFrequency(float hertz) {
    cutoffFrequency = std::clamp(hertz, LowPassBiquad::kMinimumCutoff, LowPassBiquad::kMaximumCutoff);
}

}  // namespace engine
