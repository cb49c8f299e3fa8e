#pragma once

#include <cstdint>

// The game's rounding: the integer part of x + 0.5 in single precision, so halves go up.
namespace ULMath {
int32_t Round(float x);
}  // namespace ULMath

// What the boards hold: survival distances as the score display shows them (score units × 100,
// halves up) and challenge times in milliseconds, cut toward zero.
namespace BoardUnits {
int32_t FromDistance(float scoreUnits);
int32_t FromSeconds(float seconds);
}  // namespace BoardUnits
