/*
 * Turns raw 32-bit draws into bounded integers and floats, with NextBelow behind every Range
 * overload.
 */
#include "engine/core/random.h"

namespace engine {

// The bound must be above 0. With bound 10 the limit is 4294967290, so the six highest draws are
// redrawn.
uint32_t Random::NextBelow(uint32_t bound) {
    // Rejection keeps every value equally likely.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    uint32_t value;
    do {
        value = generator();
    } while (value >= limit);
    return value % bound;
}

int Random::Range(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(NextBelow(static_cast<uint32_t>(n)));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return minInclusive + Range(maxExclusive - minInclusive);
}

float Random::Range(float a, float b) {
    constexpr uint32_t steps = 1u << 24;
    // Drawing from 0 to 2^24 inclusive lets t reach exactly 1.
    const float t = static_cast<float>(NextBelow(steps + 1)) / static_cast<float>(steps);
    return a + (b - a) * t;
}

bool Random::CoinFlip() { return Range(100) > 50; }

}  // namespace engine
