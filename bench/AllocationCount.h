#pragma once
#include <cstdint>

// Heap allocations (malloc, calloc, realloc, and operator new through them)
// made by the calling thread so far.
std::uint64_t AllocationCount();
