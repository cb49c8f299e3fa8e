#include "engine/audio/low_pass_biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_format.h"

namespace engine {

namespace {

// Coefficients are refreshed once per block while gliding.
constexpr int kGlideBlockFrames = 32;
// Fraction of the remaining (logarithmic) distance covered per block: about 5 ms to settle.
constexpr double kGlideFraction = 0.125;
// Closer than this ratio, the glide snaps to its target.
constexpr double kGlideSnapRatio = 1e-4;

}  // namespace

LowPassBiquad::LowPassBiquad() { UpdateCoefficients(); }

void LowPassBiquad::SetTargetCutoff(float cutoffHz) {
    // NaN closes the filter rather than poisoning its state.
    targetCutoff = cutoffHz > kMinimumCutoff ? std::min(cutoffHz, kMaximumCutoff) : kMinimumCutoff;
}

void LowPassBiquad::Reset() {
    currentCutoff = targetCutoff;
    UpdateCoefficients();
    state[0][0] = state[0][1] = state[1][0] = state[1][1] = 0.0;
}

void LowPassBiquad::Process(float* interleavedStereo, int frames) {
    for (int done = 0; done < frames; done += kGlideBlockFrames) {
        if (currentCutoff != targetCutoff) GlideOneBlock();
        ProcessBlock(interleavedStereo + done * kAudioChannels, std::min(kGlideBlockFrames, frames - done));
    }
    FlushTinyState();
}

void LowPassBiquad::GlideOneBlock() {
    const double logDistance = std::log(targetCutoff / currentCutoff);
    if (std::fabs(logDistance) < kGlideSnapRatio) {
        currentCutoff = targetCutoff;
    } else {
        currentCutoff *= std::exp(logDistance * kGlideFraction);
    }
    UpdateCoefficients();
}

void LowPassBiquad::UpdateCoefficients() {
    const double omega = 2.0 * std::numbers::pi * currentCutoff / kAudioSampleRate;
    const double cosine = std::cos(omega);
    const double alpha = std::sin(omega) / std::numbers::sqrt2;  // sin / 2Q with Butterworth's Q = 1/sqrt(2)
    const double a0 = 1.0 + alpha;
    b0 = (1.0 - cosine) / 2.0 / a0;
    b1 = (1.0 - cosine) / a0;
    b2 = b0;
    a1 = -2.0 * cosine / a0;
    a2 = (1.0 - alpha) / a0;
}

void LowPassBiquad::ProcessBlock(float* samples, int frames) {
    for (int i = 0; i < frames; ++i) {
        for (int channel = 0; channel < kAudioChannels; ++channel) {
            double* s = state[channel];
            const double x = samples[i * kAudioChannels + channel];
            const double y = b0 * x + s[0];
            // Terms without y first: they leave the sample-to-sample dependency chain.
            s[0] = b1 * x + s[1] - a1 * y;
            s[1] = b2 * x - a2 * y;
            samples[i * kAudioChannels + channel] = static_cast<float>(y);
        }
    }
}

void LowPassBiquad::FlushTinyState() {
    // A decaying tail would otherwise end in denormals, which are slow on most CPUs.
    for (auto& channel : state) {
        for (double& value : channel) {
            if (std::fabs(value) < 1e-15) value = 0.0;
        }
    }
}

}  // namespace engine
