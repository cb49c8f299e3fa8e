/*
 * Turns float distances and times into the boards' integers, with a single cut to 32 bits behind
 * both conversions.
 */
#include "online/board_units.h"

#include <cmath>
#include <limits>

namespace {

// Beyond the 32-bit range a value saturates instead of wrapping into nonsense.
int32_t CutToInt32(float value) {
    constexpr float kTwoToThe31 = 2147483648.0f;
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= kTwoToThe31) return std::numeric_limits<int32_t>::max();
    if (value < -kTwoToThe31) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t ULMath::Round(float x) { return CutToInt32(x + 0.5f); }

int32_t BoardUnits::FromDistance(float scoreUnits) { return ULMath::Round(scoreUnits * 100.0f); }

int32_t BoardUnits::FromSeconds(float seconds) { return CutToInt32(seconds * 1000.0f); }
