#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/graphics/pixels/Surface.h"

using namespace sc;

TEST(Surface, OutOfRangeReadsZeroAndIgnoresWrites) {
  TSurface s(3, 2, 0xFF112233u);
  EXPECT_EQ(s.Pixel(2, 1), 0xFF112233u);
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
    EXPECT_EQ(s.Pixel(x, y), 0u);
    s.SetPixel(x, y, 1);
  }
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s.Pixel(x, y), 0xFF112233u);
}

TEST(Surface, FillRectIsHalfOpenAndClipped) {
  TSurface s(5, 4, 0);
  s.FillRect({-3, 1, 2, 10}, 7);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(s.Pixel(x, y), (x < 2 && y >= 1) ? 7u : 0u) << x << "," << y;
}

// Each width takes its own stores (narrow columns, overlapping wide stores,
// aligned runs): each must write its pixels and not one more, wherever it starts.
TEST(Surface, FillRectWritesExactlyItsPixelsAtEveryWidthAndStart) {
  TSurface s(64, 4, 0);
  for (int width = 1; width <= 40; ++width)
    for (int left = 0; left < 16; ++left) {
      s.Fill(0);
      s.FillRect({left, 1, left + width, 3}, 7);
      int wrong = 0;
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) wrong += s.Pixel(x, y) != (x >= left && x < left + width && y >= 1 && y < 3 ? 7u : 0u);
      EXPECT_EQ(wrong, 0) << "width " << width << " from " << left;
    }
}

TEST(Surface, ResizeKeepsTheSharedArea) {
  TSurface s(3, 3, 1);
  s.SetPixel(2, 0, 5);
  s.SetPixel(0, 2, 6);
  s.Resize(4, 2, 9);
  EXPECT_EQ(s.Width(), 4);
  EXPECT_EQ(s.Height(), 2);
  EXPECT_EQ(s.Pixel(2, 0), 5u);
  EXPECT_EQ(s.Pixel(0, 1), 1u);
  EXPECT_EQ(s.Pixel(3, 0), 9u);
  EXPECT_EQ(s.Pixel(3, 1), 9u);
  s.Resize(-1, 5);
  EXPECT_EQ(s.Width(), 0);
  EXPECT_EQ(s.Pixel(0, 0), 0u);
}

// A size the memory cannot hold is an error that names it, and the surface
// keeps what it had.
TEST(Surface, ASizeBeyondMemoryIsAnErrorNamingIt) {
  TSurface s(2, 2, 7);
  try {
    s.Resize(2147483647, 2147483647);
    FAIL() << "resized";
  } catch (const EOutOfMemory& e) {
    EXPECT_STREQ(e.what(), "not enough memory for a surface of 2147483647 x 2147483647 pixels");
  }
  EXPECT_EQ(s.Width(), 2);
  EXPECT_EQ(s.Pixel(1, 1), 7u);
  EXPECT_THROW(TSurface(2147483647, 2147483647), EOutOfMemory);
}

// Sizes on both sides of where the pixel memory moves to huge pages: a small
// bitmap, just under a huge page, the demo window, exactly one, one pixel
// more, and a full-screen surface that only partly fills its last one.
constexpr std::pair<int, int> BufferSizes[] = {{7, 5},       {600, 745},  {822, 586},
                                               {1024, 512},  {1024, 513}, {1920, 1080}};

TEST(Surface, EverySizeHoldsItsPixelsThroughCopyMoveAndResize) {
  for (std::size_t i = 0; i < std::size(BufferSizes); ++i) {
    const auto [w, h] = BufferSizes[i];
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    TSurface s(w, h, 0xFF000001u);
    s.SetPixel(0, 0, 0xFF000002u);
    s.SetPixel(w - 1, h - 1, 0xFF000003u);

    TSurface copy(s);
    s.SetPixel(w - 1, h - 1, 0xFF000004u);
    EXPECT_EQ(copy.Pixel(w - 1, h - 1), 0xFF000003u);
    EXPECT_EQ(copy.Pixel(w / 2, h / 2), 0xFF000001u);

    TSurface moved(std::move(copy));
    EXPECT_EQ(moved.Pixel(0, 0), 0xFF000002u);
    copy = moved;
    EXPECT_EQ(copy.Pixel(w - 1, h - 1), 0xFF000003u);

    // Into the next size up (and the last one back to the first).
    const auto [nw, nh] = BufferSizes[(i + 1) % std::size(BufferSizes)];
    s.Resize(nw, nh, 0xFF000005u);
    EXPECT_EQ(s.Pixel(0, 0), 0xFF000002u);
    EXPECT_EQ(s.Pixel(std::min(w, nw) - 1, std::min(h, nh) - 1), (nw >= w && nh >= h) ? 0xFF000004u : 0xFF000001u);
    EXPECT_EQ(s.Pixel(nw - 1, nh - 1), (nw > w || nh > h) ? 0xFF000005u : 0xFF000001u);
    s.Fill(0xFF000006u);
    EXPECT_EQ(s.Pixel(nw - 1, nh - 1), 0xFF000006u);
  }
}
