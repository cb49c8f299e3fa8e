#pragma once

#include "engine/audio/low_pass_biquad.h"
#include "engine/core/component.h"

namespace engine {

// Muffles the AudioSource on the same object while this component is enabled.
class AudioLowPassFilter : public Component {
public:
    // Clamped to 10..22000 Hz.
    void SetCutoffFrequency(float hertz);
    float CutoffFrequency() const { return cutoffFrequency; }

private:
    float cutoffFrequency = LowPassBiquad::kMaximumCutoff;  // open until told otherwise
};

}  // namespace engine
