#include "platform/graphics/pixels/Surface.h"

#include <algorithm>
#include <new>
#include <string>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SC_FILL_AVX2 1
#endif

#include "platform/core/Exceptions.h"
#include "platform/graphics/pixels/internal/CpuFeatures.h"

namespace sc {

namespace {
int NonNegative(int v) { return v < 0 ? 0 : v; }

// Rows of `width` pixels, 16 bytes per store: paint fills are mostly rows of a
// few hundred pixels or less, where a library call per row costs more than
// the stores.
void FillRows(std::uint32_t* first, std::size_t stride, int width, int height, std::uint32_t pixel) {
#if defined(__SSE2__)
  // Narrow columns (edges, frames, check boxes): the same few stores for every
  // row, chosen once; 5 to 7 pixels take two stores that overlap.
  if (width < 8) {
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    auto rows = [&](auto&& row) {
      for (; height > 0; --height, first += stride) row(first);
    };
    switch (width) {
      case 1: return rows([&](std::uint32_t* p) { p[0] = pixel; });
      case 2: return rows([&](std::uint32_t* p) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), four); });
      case 3:
        return rows([&](std::uint32_t* p) {
          _mm_storel_epi64(reinterpret_cast<__m128i*>(p), four);
          p[2] = pixel;
        });
      case 4: return rows([&](std::uint32_t* p) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four); });
      default:
        if (width <= 0) return;
        return rows([&](std::uint32_t* p) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(p + width - 4), four);
        });
    }
  }
#endif
  for (; height > 0; --height, first += stride) {
    std::uint32_t* p = first;
    int n = width;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; n >= 4; n -= 4, p += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
#endif
    for (; n > 0; --n) *p++ = pixel;
  }
}

#if SC_FILL_AVX2
// The same with 32-byte stores, aligned after the first: the store port
// limits fills, and a store split across two cache lines costs two.
__attribute__((target("avx2"))) void FillRowsAvx2(std::uint32_t* first, std::size_t stride, int width, int height,
                                                  std::uint32_t pixel) {
  if (width < 8) {
    FillRows(first, stride, width, height, pixel);
    return;
  }
  const __m256i eight = _mm256_set1_epi32(static_cast<int>(pixel));
  for (; height > 0; --height, first += stride) {
    std::uint32_t* const end = first + width;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(first), eight);
    auto* p = reinterpret_cast<std::uint32_t*>((reinterpret_cast<std::uintptr_t>(first) + 32) & ~std::uintptr_t{31});
    for (; p + 8 <= end; p += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(p), eight);
    // The last eight overlap what is already written.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 8), eight);
  }
}

const bool HasAvx2 = CpuHasAvx2();
#endif
}  // namespace

namespace {
// The pixels of a width x height surface, or EOutOfMemory naming the size.
TPixelBuffer Pixels(int width, int height, std::uint32_t fill) {
  try {
    return TPixelBuffer(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("not enough memory for a surface of " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels");
  }
}
}  // namespace

TSurface::TSurface(int width, int height, std::uint32_t fill)
    : FWidth(NonNegative(width)), FHeight(NonNegative(height)), FPixels(Pixels(FWidth, FHeight, fill)) {}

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
  const TRect c = IntersectRect(r, BoundsRect());
  if (c.IsEmpty()) return;
#if SC_FILL_AVX2
  if (HasAvx2) {
    FillRowsAvx2(Row(c.Top) + c.Left, static_cast<std::size_t>(FWidth), c.Width(), c.Height(), pixel);
    return;
  }
#endif
  FillRows(Row(c.Top) + c.Left, static_cast<std::size_t>(FWidth), c.Width(), c.Height(), pixel);
}

void TSurface::Resize(int width, int height, std::uint32_t fill) {
  width = NonNegative(width);
  height = NonNegative(height);
  if (width == FWidth && height == FHeight) return;
  TPixelBuffer pixels = Pixels(width, height, fill);
  const int keepW = std::min(width, FWidth), keepH = std::min(height, FHeight);
  for (int y = 0; y < keepH; ++y)
    std::copy(Row(y), Row(y) + keepW, pixels.Data() + static_cast<std::size_t>(y) * width);
  FPixels = std::move(pixels);
  FWidth = width;
  FHeight = height;
}

}  // namespace sc
