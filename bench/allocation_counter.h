#pragma once

#include <cstdint>

// Heap allocations made by the calling thread so far: every operator new of the benchmark binary
// is counted, so a benchmark can tell whether steady frames allocate.
uint64_t AllocationCount();
