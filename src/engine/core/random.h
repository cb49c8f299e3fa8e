#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seeded random source of a run. Draws are defined here, not by the
// standard distributions, so a seed gives the same game on every build.
class Random {
public:
    explicit Random(uint32_t seed = 1) : generator(seed) {}

    void Seed(uint32_t seed) { generator.seed(seed); }

    // Uniform integer in [0, n); 0 when n <= 0.
    int Range(int n);
    // Uniform integer in [minInclusive, maxExclusive).
    int Range(int minInclusive, int maxExclusive);
    // Uniform real in [a, b], both ends reachable.
    float Range(float a, float b);
    // The coin flip: an integer in [0, 100) compared with 50, true on 51..99 (49 chances in 100).
    bool CoinFlip();
    // 32 raw bits, to seed another source with.
    uint32_t Bits() { return generator(); }

private:
    uint32_t NextBelow(uint32_t bound);
    std::mt19937 generator;
};

}  // namespace engine
