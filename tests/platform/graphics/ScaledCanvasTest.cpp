// One-pixel frames and lines on a canvas bound at a screen scale: each side
// covers its design pixel's device pixels and is at least round(s) thick, the
// right and bottom sides growing inwards; nothing else changes.
#include <algorithm>
#include <cmath>
#include <string>

#include "PixelTest.h"
#include "platform/graphics/geometry/DeviceScale.h"

using namespace sc;

namespace {

constexpr std::uint32_t Red = 0xFFFF0000u;

// The mapping written out on its own: round half up.
int D(double s, int v) { return static_cast<int>(std::floor(v * s + 0.5)); }
int Least(double s) { return static_cast<int>(std::floor(s + 0.5)); }

struct TFrameCase {
  double Scale;
  TPoint Origin;  // design units
  TRect Frame;    // canvas coordinates
};

std::string Name(const TFrameCase& c, std::size_t index) {
  return "x" + std::to_string(static_cast<int>(std::lround(c.Scale * 100))) + "_" + std::to_string(index);
}

class ScaledCanvasTest : public ::testing::TestWithParam<TFrameCase> {
protected:
  static constexpr int Size = 96;
  ScaledCanvasTest() : Surface(Size, Size), Expected(Size, Size) {
    // A pattern, so that a pixel written in any colour but its own shows.
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) {
        const std::uint32_t p = 0xFF000000u | static_cast<std::uint32_t>((x * 7 + y * 13) % 251) * 0x010101u;
        Surface.SetPixel(x, y, p);
        Expected.SetPixel(x, y, p);
      }
    Canvas.Bind(&Surface, GetParam().Origin, TRegion(Surface.BoundsRect()), TDeviceScale::FromFactor(GetParam().Scale));
  }
  TSurface Surface, Expected;
  TCanvas Canvas;
};

std::vector<TFrameCase> FrameCases() {
  std::vector<TFrameCase> cases;
  for (double s : {1.0, 1.25, 1.5, 2.0, 3.0})
    for (const TFrameCase& c : {TFrameCase{s, {0, 0}, {3, 5, 17, 14}}, TFrameCase{s, {1, 2}, {0, 0, 9, 21}},
                                TFrameCase{s, {3, 0}, {2, 3, 5, 7}}, TFrameCase{s, {0, 1}, {4, 4, 6, 6}}})
      cases.push_back(c);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, ScaledCanvasTest, ::testing::ValuesIn(FrameCases()),
                         [](const auto& info) { return Name(info.param, info.index); });

// The opaque run along a row or a column from a start, in a direction.
int RedRun(const TSurface& s, int x, int y, int dx, int dy) {
  int n = 0;
  while (x >= 0 && y >= 0 && x < s.Width() && y < s.Height() && s.Pixel(x, y) == Red) ++n, x += dx, y += dy;
  return n;
}

TEST_P(ScaledCanvasTest, FrameRectSidesAreTheirDesignPixelsAtLeastRoundSThick) {
  const TFrameCase& c = GetParam();
  const double s = c.Scale;
  Canvas.Brush.SetColor(clRed);
  Canvas.FrameRect(c.Frame);
  const int L = c.Frame.Left + c.Origin.x, T = c.Frame.Top + c.Origin.y;
  const int R = c.Frame.Right + c.Origin.x, B = c.Frame.Bottom + c.Origin.y;
  const TRect o{D(s, L), D(s, T), D(s, R), D(s, B)};
  const int left = std::max(D(s, L + 1) - D(s, L), Least(s)), top = std::max(D(s, T + 1) - D(s, T), Least(s));
  const int right = std::max(D(s, R) - D(s, R - 1), Least(s)), bottom = std::max(D(s, B) - D(s, B - 1), Least(s));
  if (std::round(s) == s) {
    EXPECT_EQ(left, Least(s));
    EXPECT_EQ(bottom, Least(s));
  }
  // Measured across each side's middle, from the outside in, where a hole
  // is left (thick sides of a small frame meet and fill it).
  const int midX = (o.Left + o.Right) / 2, midY = (o.Top + o.Bottom) / 2;
  if (left + right < o.Width() && top + bottom < o.Height()) {
    EXPECT_EQ(RedRun(Surface, o.Left, midY, 1, 0), left);
    EXPECT_EQ(RedRun(Surface, o.Right - 1, midY, -1, 0), right);
    EXPECT_EQ(RedRun(Surface, midX, o.Top, 0, 1), top);
    EXPECT_EQ(RedRun(Surface, midX, o.Bottom - 1, 0, -1), bottom);
  }
  // And every pixel: the frame, and nothing outside it or in its hole.
  Expected.FillRect({o.Left, o.Top, o.Right, o.Top + top}, Red);
  Expected.FillRect({o.Left, o.Bottom - bottom, o.Right, o.Bottom}, Red);
  Expected.FillRect({o.Left, o.Top, o.Left + left, o.Bottom}, Red);
  Expected.FillRect({o.Right - right, o.Top, o.Right, o.Bottom}, Red);
  EXPECT_TRUE(SameSurface(Surface, Expected));
}

// Lines along the axes, either way: the device pixels of the design pixels
// they cover (the start, not the end), at least round(s) across.
TEST_P(ScaledCanvasTest, AxisLinesCoverTheirDesignPixelsAtLeastRoundSAcross) {
  const TFrameCase& c = GetParam();
  const double s = c.Scale;
  const TRect& f = c.Frame;
  Canvas.Pen.SetColor(clRed);
  Canvas.MoveTo(f.Left, f.Top);
  Canvas.LineTo(f.Right, f.Top);  // rightwards: [Left, Right) on row Top
  Canvas.MoveTo(f.Left, f.Bottom);
  Canvas.LineTo(f.Left, f.Top + 1);  // upwards: (Top + 1, Bottom] in column Left
  const int ox = c.Origin.x, oy = c.Origin.y;
  const int y = f.Top + oy, x = f.Left + ox;
  Expected.FillRect({D(s, f.Left + ox), D(s, y), D(s, f.Right + ox),
                     D(s, y) + std::max(D(s, y + 1) - D(s, y), Least(s))},
                    Red);
  Expected.FillRect({D(s, x), D(s, f.Top + 2 + oy), D(s, x) + std::max(D(s, x + 1) - D(s, x), Least(s)),
                     D(s, f.Bottom + 1 + oy)},
                    Red);
  EXPECT_TRUE(SameSurface(Surface, Expected));
}

}  // namespace
