#pragma once

namespace engine {

// Second-order Butterworth low-pass on an interleaved stereo stream. A new cutoff is
// reached by a short exponential glide (a few milliseconds), recomputing the
// coefficients every few frames, so that sudden changes do not click.
class LowPassBiquad {
public:
    static constexpr float kMinimumCutoff = 10.0f;
    static constexpr float kMaximumCutoff = 22000.0f;

    LowPassBiquad();

    // Clamped to the supported range.
    void SetTargetCutoff(float cutoffHz);
    // Jumps to the target and forgets the signal history, for a voice starting afresh.
    void Reset();
    void Process(float* interleavedStereo, int frames);

    float CurrentCutoff() const { return static_cast<float>(currentCutoff); }

private:
    void GlideOneBlock();
    void UpdateCoefficients();
    void ProcessBlock(float* interleavedStereo, int frames);
    void FlushTinyState();

    double targetCutoff = kMaximumCutoff;
    double currentCutoff = kMaximumCutoff;
    // Transposed direct form II; double keeps the 10 Hz poles (a hair inside the unit circle) stable.
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double state[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
};

}  // namespace engine
