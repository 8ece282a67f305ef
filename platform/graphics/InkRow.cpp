/*
 * Paints one row of one-bit ink into 32-bit pixels, eight at a time with SSE2 and singly for the
 * remainder or without it. Bit i stands for pixel base + i, lowest bit of each 64-bit word first.
 * PaintInkClear touches only pixels whose bit is set, while PaintInkOpaque writes each pixel of
 * [left, right).
 */
#include "platform/graphics/InkRow.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sc {

namespace {

constexpr std::uint32_t Alpha = 0xFF000000u;

bool Bit(const std::uint64_t* bits, int i) { return (bits[i >> 6] >> (i & 63)) & 1; }

// The 8 bits from bit i on; bit i + 7 must lie within the row.
unsigned Bits8(const std::uint64_t* bits, int i) {
  const int word = i >> 6, shift = i & 63;
  std::uint64_t v = bits[word] >> shift;
  // At shift 60 the first word gives 4 bits and the next, moved up by 4, the other 4. Up to 56 one
  // word holds all eight; the next is not read, as it may lie past the row, and a shift by 64
  // would be undefined.
  if (shift > 56) v |= bits[word + 1] << (64 - shift);
  return static_cast<unsigned>(v & 0xFF);
}

#if defined(__SSE2__)
// Four pixel lanes selected by four bits, lowest bit first.
struct TLaneMasks {
  // _mm_load_si128 needs the 16-byte alignment.
  alignas(16) std::uint32_t Lanes[16][4];
  constexpr TLaneMasks() : Lanes{} {
    // For example n = 5 (binary 0101) fills lanes 0 and 2 and leaves 1 and 3 zero.
    for (int n = 0; n < 16; ++n)
      for (int j = 0; j < 4; ++j) Lanes[n][j] = (n >> j) & 1 ? 0xFFFFFFFFu : 0;
  }
};
constexpr TLaneMasks LaneMasks;

__m128i Lanes(unsigned nibble) { return _mm_load_si128(reinterpret_cast<const __m128i*>(LaneMasks.Lanes[nibble])); }

void StoreClear(std::uint32_t* p, unsigned nibble, __m128i rgb, __m128i alpha) {
  if (!nibble) return;
  const __m128i m = Lanes(nibble);
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // Set lanes: the colour bits replaced, the alpha kept.
  const __m128i replaced = _mm_andnot_si128(alpha, m);
  // The colour is OR-ed onto the kept alpha, so the top byte of rgb must be zero.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(_mm_andnot_si128(replaced, d), _mm_and_si128(rgb, m)));
}

void StoreOpaque(std::uint32_t* p, unsigned nibble, __m128i background, __m128i difference) {
  // background ^ (background ^ ink) is ink in set lanes; elsewhere the XOR with zero leaves
  // background.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_xor_si128(background, _mm_and_si128(difference, Lanes(nibble))));
}
#endif

}  // namespace

// Nothing is clamped here: [left, right) must lie within the pixels the bits cover.
void PaintInkClear(std::uint32_t* row, const std::uint64_t* bits, int base, int left, int right, std::uint32_t rgb) {
  int px = left;
#if defined(__SSE2__)
  const __m128i rgbv = _mm_set1_epi32(static_cast<int>(rgb)), alpha = _mm_set1_epi32(static_cast<int>(Alpha));
  for (; px + 8 <= right; px += 8) {
    const unsigned m = Bits8(bits, px - base);
    if (!m) continue;
    StoreClear(row + px, m & 15, rgbv, alpha);
    StoreClear(row + px + 4, m >> 4, rgbv, alpha);
  }
#endif
  for (; px < right; ++px)
    if (Bit(bits, px - base)) row[px] = (row[px] & Alpha) | rgb;
}

void PaintInkOpaque(std::uint32_t* row, const std::uint64_t* bits, int base, int width, int left, int right,
                    std::uint32_t ink, std::uint32_t background) {
  // With base 10, width 20, left 0 and right 16, ink covers [10, 16): background fills 0 to 9 and
  // the right fill is empty. Ink wholly outside leaves just background.
  const int inkLeft = std::clamp(base, left, right), inkRight = std::clamp(base + width, inkLeft, right);
  std::fill(row + left, row + inkLeft, background);
  int px = inkLeft;
#if defined(__SSE2__)
  const __m128i back = _mm_set1_epi32(static_cast<int>(background));
  const __m128i difference = _mm_set1_epi32(static_cast<int>(background ^ ink));
  for (; px + 8 <= inkRight; px += 8) {
    const unsigned m = Bits8(bits, px - base);
    StoreOpaque(row + px, m & 15, back, difference);
    StoreOpaque(row + px + 4, m >> 4, back, difference);
  }
#endif
  for (; px < inkRight; ++px) row[px] = Bit(bits, px - base) ? ink : background;
  std::fill(row + inkRight, row + right, background);
}

}  // namespace sc
