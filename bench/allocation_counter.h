#pragma once

#include <cstdint>

// Heap allocations made by this process so far: every operator new of the benchmark binary is
// counted, so a benchmark can tell whether steady frames allocate.
uint64_t AllocationCount();
