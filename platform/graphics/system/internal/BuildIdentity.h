#pragma once
#include <cstddef>
#include <string>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// The build this code is part of: the build id the linker wrote into its
// file, else that file as stat saw it. Caches are stamped with it, so that
// another build, which may shape or rasterise differently, starts cold.
// Empty when neither can be found: then nothing counts as the same build.
const std::string& BuildIdentity();

// The build id in an ELF note segment's bytes, as hexadecimal; empty when
// the segment holds none.
std::string BuildIdInNotes(const unsigned char* notes, std::size_t size);

#pragma GCC visibility pop

}  // namespace sc
