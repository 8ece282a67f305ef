#pragma once
#include <cstdint>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Pixels [left, right) of a surface row, drawn from a row of ink bits whose
// bit 0 lies at pixel `base`; every pixel in the range must have its bit in
// the row's `width` bits.
//
// Clear: where a bit is set the pixel takes `rgb` and keeps its alpha; the
// others stay as they are.
void PaintInkClear(std::uint32_t* row, const std::uint64_t* bits, int base, int left, int right, std::uint32_t rgb);
// Opaque: every pixel is written, `ink` where a bit is set, `background`
// elsewhere; pixels outside the ink's [base, base + width) take the background.
void PaintInkOpaque(std::uint32_t* row, const std::uint64_t* bits, int base, int width, int left, int right,
                    std::uint32_t ink, std::uint32_t background);

// Where the processor has wider stores than the build assumes, they are
// used; false keeps to the build's own (for tests of both).
void UseWideInkStores(bool use);

#pragma GCC visibility pop

}  // namespace sc
