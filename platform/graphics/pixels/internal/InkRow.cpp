/*
 * Paints part of a pixel row from a bit mask in which bit i stands for pixel base + i. The clear
 * form recolours the pixels of set bits only, while the opaque form writes every pixel of its
 * range as ink or background. Both send their range through WalkBits, which cuts it into single
 * pixels and groups of eight and passes these to the One and Eight of a small operations object.
 * UseAvx2 decides on each call whether that object is the AVX2 one or the narrower one.
 */
#include "platform/graphics/pixels/internal/InkRow.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SC_INK_AVX2 1
#endif

#include "platform/graphics/pixels/internal/CpuFeatures.h"

namespace sc {

namespace {

constexpr std::uint32_t Alpha = 0xFF000000u;

// Lowest bit first within each word: i = 70 reads bit 6 of word 1. A negative i would read before
// the mask.
bool Bit(const std::uint64_t* bits, int i) { return (bits[i >> 6] >> (i & 63)) & 1; }

#if defined(__SSE2__)
// Four pixel lanes selected by four bits, lowest bit first.
struct TLaneMasks {
  // The alignment is required by the aligned load in Lanes; each entry is 16 bytes, so every one
  // of them starts on such a boundary.
  alignas(16) std::uint32_t Lanes[16][4];
  constexpr TLaneMasks() : Lanes{} {
    // For n = 5 lanes 0 and 2 are all ones and the other two are zero.
    for (int n = 0; n < 16; ++n)
      for (int j = 0; j < 4; ++j) Lanes[n][j] = (n >> j) & 1 ? 0xFFFFFFFFu : 0;
  }
};
constexpr TLaneMasks LaneMasks;

__m128i Lanes(unsigned nibble) { return _mm_load_si128(reinterpret_cast<const __m128i*>(LaneMasks.Lanes[nibble])); }
#endif

// Eight pixels from eight bits: the set ones take the colour and keep their alpha.
struct TClear {
  std::uint32_t Rgb;
#if defined(__SSE2__)
  // Computed from Rgb, which must therefore stay declared before these members; TClear{rgb} fills
  // them in.
  __m128i RgbLanes = _mm_set1_epi32(static_cast<int>(Rgb)), AlphaLanes = _mm_set1_epi32(static_cast<int>(Alpha));
  void Four(std::uint32_t* p, unsigned nibble) const {
    // An empty group needs neither the load nor the store.
    if (!nibble) return;
    const __m128i m = Lanes(nibble);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Set lanes: the colour bits replaced, the alpha kept.
    const __m128i replaced = _mm_andnot_si128(AlphaLanes, m);
    // Rgb must have a zero top byte, or it would be merged into the kept alpha. With Rgb
    // 0x00445566 a selected pixel 0x80112233 becomes 0x80445566.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                     _mm_or_si128(_mm_andnot_si128(replaced, d), _mm_and_si128(RgbLanes, m)));
  }
  void Eight(std::uint32_t* p, unsigned byte) const {
    Four(p, byte & 15);
    Four(p + 4, byte >> 4);
  }
#else
  void Eight(std::uint32_t* p, unsigned byte) const {
    for (int j = 0; j < 8; ++j)
      if ((byte >> j) & 1) One(p + j);
  }
#endif
  void One(std::uint32_t* p) const { *p = (*p & Alpha) | Rgb; }
};

// Eight pixels from eight bits, every one written: ink or background.
struct TOpaque {
  std::uint32_t Ink, Background;
#if defined(__SSE2__)
  // Eight starts from the background and flips the differing bits where the mask is set: Back ^
  // (Back ^ Ink) is Ink, and Back ^ 0 stays Back. No branch or read of the row is needed.
  __m128i Back = _mm_set1_epi32(static_cast<int>(Background));
  __m128i Difference = _mm_set1_epi32(static_cast<int>(Background ^ Ink));
  void Eight(std::uint32_t* p, unsigned byte) const {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_xor_si128(Back, _mm_and_si128(Difference, Lanes(byte & 15))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), _mm_xor_si128(Back, _mm_and_si128(Difference, Lanes(byte >> 4))));
  }
#else
  void Eight(std::uint32_t* p, unsigned byte) const {
    for (int j = 0; j < 8; ++j) One(p + j, (byte >> j) & 1);
  }
#endif
  void One(std::uint32_t* p, bool set) const { *p = set ? Ink : Background; }
};

// Walks pixels [left, right) of a row against their bits: single pixels up
// to a byte boundary of the bits, then whole bytes (a whole word at a time
// where one fits, skipping it when `skipEmpty` and it is empty), then single
// pixels again.
template <class FOne, class FEight>
void WalkBits(const std::uint64_t* bits, int base, int left, int right, bool skipEmpty, FOne&& one, FEight&& eight) {
  // A range that is not empty must start at or after base. With base 10, left 13 and right 200,
  // pixels 13 to 17 go singly, 18 to 73 by bytes, 74 to 137 as one word, 138 to 193 by bytes and
  // 194 to 199 singly.
  int px = left;
  for (; px < right && ((px - base) & 7); ++px) one(px, Bit(bits, px - base));
  while (px + 8 <= right) {
    const int i = px - base;
    if (!(i & 63) && px + 64 <= right) {
      const std::uint64_t word = bits[i >> 6];
      // The opaque walk must not skip an empty word, because its zero bits still have to be
      // painted as background.
      if (word || !skipEmpty)
        for (int k = 0; k < 8; ++k) eight(px + 8 * k, static_cast<unsigned>(word >> (8 * k)) & 0xFF);
      px += 64;
      continue;
    }
    // Here i is a multiple of 8, so the byte never straddles two words.
    eight(px, static_cast<unsigned>(bits[i >> 6] >> (i & 63)) & 0xFF);
    px += 8;
  }
  for (; px < right; ++px) one(px, Bit(bits, px - base));
}

template <class TClearOps>
void Clear(std::uint32_t* row, const std::uint64_t* bits, int base, int left, int right, const TClearOps& clear) {
  WalkBits(
      bits, base, left, right, true,
      [&](int px, bool set) {
        if (set) clear.One(row + px);
      },
      [&](int px, unsigned byte) {
        // Words with some ink can still hold empty bytes, and TClearAvx2::Eight has no such test
        // of its own.
        if (byte) clear.Eight(row + px, byte);
      });
}

template <class TOpaqueOps>
void Opaque(std::uint32_t* row, const std::uint64_t* bits, int base, int left, int right, const TOpaqueOps& opaque) {
  WalkBits(
      bits, base, left, right, false, [&](int px, bool set) { opaque.One(row + px, set); },
      [&](int px, unsigned byte) { opaque.Eight(row + px, byte); });
}

#if SC_INK_AVX2
// The same eight pixels a 32-byte store at a time, the lanes picked by
// comparing each lane's bit.
struct TClearAvx2 {
  std::uint32_t Rgb;
  __m256i RgbLanes, AlphaLanes, LaneBits;
  __attribute__((target("avx2"))) explicit TClearAvx2(std::uint32_t rgb)
      : Rgb(rgb), RgbLanes(_mm256_set1_epi32(static_cast<int>(rgb))),
        AlphaLanes(_mm256_set1_epi32(static_cast<int>(Alpha))), LaneBits(_mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128)) {}
  __attribute__((target("avx2"))) void Eight(std::uint32_t* p, unsigned byte) const {
    // Lane j becomes all ones when bit j of the byte is set: byte 0x05 selects lanes 0 and 2.
    const __m256i m = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(static_cast<int>(byte)), LaneBits), LaneBits);
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i inked = _mm256_or_si256(_mm256_and_si256(d, AlphaLanes), RgbLanes);
    // All eight pixels are stored, the unselected ones with the value just read.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_blendv_epi8(d, inked, m));
  }
  void One(std::uint32_t* p) const { *p = (*p & Alpha) | Rgb; }
};

struct TOpaqueAvx2 {
  std::uint32_t Ink, Background;
  __m256i InkLanes, BackLanes, LaneBits;
  __attribute__((target("avx2"))) TOpaqueAvx2(std::uint32_t ink, std::uint32_t background)
      : Ink(ink), Background(background), InkLanes(_mm256_set1_epi32(static_cast<int>(ink))),
        BackLanes(_mm256_set1_epi32(static_cast<int>(background))),
        LaneBits(_mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128)) {}
  __attribute__((target("avx2"))) void Eight(std::uint32_t* p, unsigned byte) const {
    const __m256i m = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(static_cast<int>(byte)), LaneBits), LaneBits);
    // Nothing is loaded from the row, since each lane is replaced by one colour or the other.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_blendv_epi8(BackLanes, InkLanes, m));
  }
  void One(std::uint32_t* p, bool set) const { *p = set ? Ink : Background; }
};

// Flattened, so that the walk and its steps are compiled for AVX2 too.
__attribute__((target("avx2"), flatten)) void ClearAvx2(std::uint32_t* row, const std::uint64_t* bits, int base,
                                                         int left, int right, std::uint32_t rgb) {
  // The operations object is built inside the AVX2 function, so its constructor runs only after
  // the caller has tested UseAvx2.
  Clear(row, bits, base, left, right, TClearAvx2(rgb));
}

__attribute__((target("avx2"), flatten)) void OpaqueAvx2(std::uint32_t* row, const std::uint64_t* bits, int base,
                                                          int left, int right, std::uint32_t ink,
                                                          std::uint32_t background) {
  Opaque(row, bits, base, left, right, TOpaqueAvx2(ink, background));
}

// Either setting gives the same pixels; only the width of the stores differs.
bool UseAvx2 = CpuHasAvx2();
#endif

}  // namespace

void UseWideInkStores(bool use) {
#if SC_INK_AVX2
  // Passing true cannot force AVX2 on a processor without it; false selects the narrower stores.
  UseAvx2 = use && CpuHasAvx2();
#endif
}

// There is no mask width to clip against here, so the caller must keep [left, right) within the
// mask's pixels.
void PaintInkClear(std::uint32_t* row, const std::uint64_t* bits, int base, int left, int right, std::uint32_t rgb) {
#if SC_INK_AVX2
  if (UseAvx2) return ClearAvx2(row, bits, base, left, right, rgb);
#endif
  Clear(row, bits, base, left, right, TClear{rgb});
}

void PaintInkOpaque(std::uint32_t* row, const std::uint64_t* bits, int base, int width, int left, int right,
                    std::uint32_t ink, std::uint32_t background) {
  // Limits the walk to pixels the mask covers; left must not exceed right. For base 10, width 20,
  // left 5 and right 25 the background fills 5 to 9 and the bits decide 10 to 24. A mask wholly
  // outside the range leaves an empty walk, and the two fills cover everything.
  const int inkLeft = std::clamp(base, left, right), inkRight = std::clamp(base + width, inkLeft, right);
  std::fill(row + left, row + inkLeft, background);
#if SC_INK_AVX2
  if (UseAvx2)
    OpaqueAvx2(row, bits, base, inkLeft, inkRight, ink, background);
  else
#endif
    Opaque(row, bits, base, inkLeft, inkRight, TOpaque{ink, background});
  std::fill(row + inkRight, row + right, background);
}

}  // namespace sc
