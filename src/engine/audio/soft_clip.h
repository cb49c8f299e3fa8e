#pragma once

#include <cmath>

namespace engine {

// The master's limiter: untouched up to the knee, then bending smoothly (slope 1 at
// the knee) towards an asymptote of 1, so no sum of voices ever leaves [-1, 1].
inline float SoftClip(float sample) {
    constexpr float kKnee = 0.6f;
    constexpr float kRoom = 1.0f - kKnee;
    const float magnitude = std::fabs(sample);
    if (magnitude <= kKnee) return sample;
    return std::copysign(kKnee + kRoom * std::tanh((magnitude - kKnee) / kRoom), sample);
}

}  // namespace engine
