// Counts the benchmark program's heap allocations by standing in for the C
// allocator's entry points and handing each call to glibc's own. free and the
// aligned entry points are left alone: the memory is glibc's either way.
#include "AllocationCount.h"

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
}

namespace {
std::atomic<std::uint64_t> Allocations{0};
}

std::uint64_t AllocationCount() { return Allocations.load(std::memory_order_relaxed); }

extern "C" {
void* malloc(std::size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(pointer, size);
}
}
