// Counts the benchmark program's heap allocations by standing in for the C
// allocator's entry points and handing each call to glibc's own. free and the
// aligned entry points are left alone: the memory is glibc's either way.
#include "AllocationCount.h"

#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
}

namespace {
// Per thread and without a locked add: the peer benchmark allocates
// thousands of times a frame, and an atomic add each time slowed it by a
// quarter. The benchmarks run on one thread.
thread_local std::uint64_t Allocations = 0;
}

std::uint64_t AllocationCount() { return Allocations; }

extern "C" {
void* malloc(std::size_t size) {
  ++Allocations;
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  ++Allocations;
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) {
  ++Allocations;
  return __libc_realloc(pointer, size);
}
}
