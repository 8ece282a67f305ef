#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/graphics/canvas/Canvas.h"

using namespace sc;

constexpr std::uint32_t White = 0xFFFFFFFFu;

// Whole surfaces compared, so that a stray pixel anywhere fails; names the first few differences.
inline ::testing::AssertionResult SameSurface(const TSurface& actual, const TSurface& expected) {
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
    return ::testing::AssertionFailure() << "sizes differ";
  std::string diffs;
  int count = 0;
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      if (actual.Pixel(x, y) == expected.Pixel(x, y)) continue;
      if (++count <= 8) {
        char line[80];
        std::snprintf(line, sizeof line, "\n  (%d,%d): %08X, expected %08X", x, y, actual.Pixel(x, y),
                      expected.Pixel(x, y));
        diffs += line;
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " pixels differ" << diffs;
}

// Pixels of the surface inside r that are not white.
inline int Inked(const TSurface& s, const TRect& r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += s.Pixel(x, y) != White;
  return n;
}

// A white surface with a canvas bound to all of it, and the picture the test expects.
class CanvasFixture : public ::testing::Test {
protected:
  CanvasFixture() : Surface(40, 30, White), Expected(40, 30, White) {
    Canvas.Bind(&Surface, {0, 0}, TRegion(Surface.BoundsRect()));
  }

  TSurface Surface;
  TSurface Expected;
  TCanvas Canvas;
};
