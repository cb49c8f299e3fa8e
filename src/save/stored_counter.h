#pragma once

#include <limits>

// Stored counters stop at their limit instead of wrapping: a wrapped counter would read as
// negative in every later launch.
inline void AddToCounter(int& counter, int amount) {
    constexpr int kLimit = std::numeric_limits<int>::max();
    counter = amount > 0 && counter > kLimit - amount ? kLimit : counter + amount;
}
