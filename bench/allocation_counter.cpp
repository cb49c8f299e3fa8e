/*
 * Replaces the global operator new and delete so that allocations made through them raise a
 * counter kept per thread. Plain and aligned requests go through separate helpers, which count
 * before asking for memory. Frees leave the counter alone, so the difference of two readings is
 * allocations made, not memory held.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread: the frame's own allocations, not those of the save writer or the audio device.
thread_local uint64_t allocations = 0;

void* Allocate(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would pass for exhaustion here.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++allocations;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 128, while 0 stays 0
    // and takes one whole unit below.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return memory;
    throw std::bad_alloc();
}

}  // namespace

uint64_t AllocationCount() { return allocations; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
// free releases memory from both malloc and aligned_alloc, so size and alignment can go unused.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
