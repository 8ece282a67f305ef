/*
 * Compares PaintInkOpaque and PaintInkClear with a simple model that works out each pixel on its
 * own. A round makes a random bit row, random pixels and a span from left up to but not including
 * right, then compares the whole buffer, so a write outside the span shows as well. The suite runs
 * once for each setting of UseWideInkStores.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/graphics/pixels/internal/InkRow.h"

using namespace sc;

namespace {

// Rows of random bits drawn at random places over random pixels, by the
// wide stores and by the build's own, against the rule pixel by pixel.
class InkRowTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override { UseWideInkStores(GetParam()); }
  // The switch outlives the test, so it is put back to wide for whatever runs next.
  void TearDown() override { UseWideInkStores(true); }
};

}  // namespace

TEST_P(InkRowTest, SetBitsTakeTheInkAndOnlyThey) {
  // The fixed seed makes a failing round come out the same on every run.
  std::mt19937 random(7);
  constexpr std::uint32_t Ink = 0xFF102030u, Background = 0xFFE0E0E0u, Rgb = Ink & 0x00FFFFFFu;
  for (int round = 0; round < 400; ++round) {
    const int width = 1 + static_cast<int>(random() % 200);
    // Rounded up to whole words: width 65 takes two. Bit 70 would be bit 6 of word 1.
    std::vector<std::uint64_t> bits((width + 63) / 64);
    for (int c = 0; c < width; ++c)
      if (random() % 3 == 0) bits[c >> 6] |= std::uint64_t{1} << (c & 63);
    const int base = static_cast<int>(random() % 40);
    // With base at most 39, at least 41 pixels remain to the right of the ink for the opaque spans
    // to reach.
    std::vector<std::uint32_t> row(width + 80), expected;
    for (std::uint32_t& p : row) p = static_cast<std::uint32_t>(random());
    auto bit = [&](int px) { return ((bits[(px - base) >> 6] >> ((px - base) & 63)) & 1) != 0; };
    const bool opaque = round % 2;
    // Clear: within the ink; opaque: anywhere around it.
    const int lo = opaque ? 0 : base, hi = opaque ? static_cast<int>(row.size()) : base + width;
    // The + 1 lets left equal hi and right equal left, so empty spans are tried too.
    const int left = lo + static_cast<int>(random() % (hi - lo + 1));
    const int right = left + static_cast<int>(random() % (hi - left + 1));
    expected = row;
    // Opaque replaces the whole pixel, alpha included. Clear changes only the colour under set
    // bits: 0x80ABCDEF becomes 0x80102030.
    for (int px = left; px < right; ++px) {
      const bool inside = px >= base && px < base + width;
      if (opaque)
        expected[px] = inside && bit(px) ? Ink : Background;
      else if (bit(px))
        expected[px] = (expected[px] & 0xFF000000u) | Rgb;
    }
    if (opaque)
      PaintInkOpaque(row.data(), bits.data(), base, width, left, right, Ink, Background);
    else
      PaintInkClear(row.data(), bits.data(), base, left, right, Rgb);
    ASSERT_EQ(row, expected) << "round " << round << ": width " << width << ", base " << base << ", [" << left << ", "
                             << right << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, InkRowTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Wide" : "Baseline"; });
