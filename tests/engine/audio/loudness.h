#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "engine/audio/audio_format.h"

namespace audio_test {

// Integrated loudness in LUFS of interleaved 48 kHz stereo, as broadcast meters
// measure it: K-weighting (a high shelf, then a high-pass), mean power over 400 ms
// blocks every 100 ms, an absolute gate at -70 LUFS and a relative one 10 LU below.
inline double IntegratedLoudness(std::span<const float> stereo) {
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double z1 = 0.0, z2 = 0.0;
        double operator()(double x) {
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    const size_t frames = stereo.size() / engine::kAudioChannels;
    std::vector<double> power(frames, 0.0);
    for (int channel = 0; channel < engine::kAudioChannels; ++channel) {
        Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
        Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
        for (size_t i = 0; i < frames; ++i) {
            const double y = highPass(shelf(stereo[i * engine::kAudioChannels + channel]));
            power[i] += y * y;
        }
    }
    const size_t block = engine::kAudioSampleRate * 4 / 10;
    const size_t hop = engine::kAudioSampleRate / 10;
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= frames; start += hop) {
        double sum = 0.0;
        for (size_t i = start; i < start + block; ++i) sum += power[i];
        blocks.push_back(sum / block);
    }
    auto loudness = [](double meanPower) { return -0.691 + 10.0 * std::log10(meanPower); };
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        int count = 0;
        for (double p : blocks) {
            if (p > 0.0 && loudness(p) > gate) {
                sum += p;
                ++count;
            }
        }
        return count == 0 ? 0.0 : sum / count;
    };
    const double relativeGate = loudness(gatedMean(-70.0)) - 10.0;
    return loudness(gatedMean(relativeGate));
}

}  // namespace audio_test
