#pragma once
#include <cstdint>

// Heap allocations (malloc, calloc, realloc, and operator new through them)
// made by the whole program so far.
std::uint64_t AllocationCount();
