#pragma once

#include <cstddef>

namespace engine {

// Asks for the cache lines of `bytes` from `start` without waiting for them. For loops over
// objects that lie apart in memory: fetching a few ahead lets their misses overlap.
inline void Prefetch(const void* start, size_t bytes) {
    constexpr size_t kLine = 64;
    const auto* first = static_cast<const char*>(start);
    for (size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(first + offset);
}

}  // namespace engine
