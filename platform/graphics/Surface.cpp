/*
 * Keeps a block of 32-bit pixels, row after row without padding, and fills, reads and resizes it.
 * Negative sizes become zero. Pixel, SetPixel and FillRect accept coordinates outside the surface
 * and check them before touching a row.
 */
#include "platform/graphics/Surface.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sc {

namespace {
int NonNegative(int v) { return v < 0 ? 0 : v; }

// A row of n pixels, 16 bytes per store: paint fills are mostly rows of a
// few hundred pixels or less, where a library call costs more than the stores.
void FillPixels(std::uint32_t* p, int n, std::uint32_t pixel) {
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  // Unaligned stores, since a fill may start at any column. For n = 15 this loop writes 8 pixels,
  // the next step 4 and the last loop 3.
  for (; n >= 8; n -= 8, p += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), four);
  }
  if (n >= 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
    n -= 4;
    p += 4;
  }
#endif
  for (; n > 0; --n) *p++ = pixel;
}
}  // namespace

TSurface::TSurface(int width, int height, std::uint32_t fill)
    : FWidth(NonNegative(width)), FHeight(NonNegative(height)),
      FPixels(static_cast<std::size_t>(FWidth) * FHeight, fill) {}

std::uint32_t TSurface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
  return Row(y)[x];
}

void TSurface::SetPixel(int x, int y, std::uint32_t pixel) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  Row(y)[x] = pixel;
}

void TSurface::Fill(std::uint32_t pixel) { std::fill(FPixels.Data(), FPixels.Data() + FPixels.Size(), pixel); }

void TSurface::FillRect(const TRect& r, std::uint32_t pixel) {
  // FillPixels checks no bounds, so the rectangle is clipped first.
  const TRect c = IntersectRect(r, BoundsRect());
  if (c.IsEmpty()) return;
  for (int y = c.Top; y < c.Bottom; ++y) FillPixels(Row(y) + c.Left, c.Width(), pixel);
}

void TSurface::Resize(int width, int height, std::uint32_t fill) {
  width = NonNegative(width);
  height = NonNegative(height);
  if (width == FWidth && height == FHeight) return;
  // Filled whole, then the common top left part is copied over: from 4 x 3 to 6 x 2, 4 x 2 pixels
  // survive.
  TPixelBuffer pixels(static_cast<std::size_t>(width) * height, fill);
  const int keepW = std::min(width, FWidth), keepH = std::min(height, FHeight);
  for (int y = 0; y < keepH; ++y)
    std::copy(Row(y), Row(y) + keepW, pixels.Data() + static_cast<std::size_t>(y) * width);
  // Replaced only after the copy, which still reads the old rows through Row.
  FPixels = std::move(pixels);
  FWidth = width;
  FHeight = height;
}

}  // namespace sc
