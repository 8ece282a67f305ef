#include <gtest/gtest.h>

#include "platform/graphics/Surface.h"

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
