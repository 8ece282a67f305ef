#pragma once

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Whether the processor runs AVX2 code (false off x86): the pixel loops
// built for it are chosen at run time, the build itself assumes less.
bool CpuHasAvx2();

#pragma GCC visibility pop

}  // namespace sc
