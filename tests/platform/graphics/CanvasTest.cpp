/*
 * Draws through a canvas onto a small white surface and compares the result pixel by pixel with a
 * picture built independently, usually with plain TSurface calls. Those pictures are in surface
 * coordinates, while canvas calls pass through the bound origin and clip, so the numbers differ
 * wherever a test sets an origin. Two line tests compute their reference instead: one from a
 * rounding formula, the other from the same lines drawn without the shaped clip. Drawings
 * accumulate within a test, so one that needs a fresh picture fills the surface with White first.
 */
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <vector>

#include "PixelTest.h"
#include "platform/graphics/canvas/CanvasSaver.h"
#include "platform/graphics/geometry/RegionHandle.h"

using namespace sc;

namespace {

// Pixels hold alpha, red, green and blue from the top byte down. Green is full green, which
// matches clLime and not clGreen.
constexpr std::uint32_t Red = 0xFFFF0000u, Blue = 0xFF0000FFu, Green = 0xFF00FF00u;

using CanvasTest = CanvasFixture;

// The pixels run from the start point on and leave out the end point, so a line from a point to
// itself has none.
struct TLineCase {
  const char* name;
  TPoint from, to;
  std::vector<TPoint> pixels;
};

}  // namespace

// Right and bottom are exclusive: {2, 3, 7, 5} paints columns 2 to 6 of rows 3 and 4.
TEST_F(CanvasTest, FillRectCoversHalfOpenRect) {
  Canvas.Brush.SetColor(clRed);
  Canvas.FillRect({2, 3, 7, 5});
  Canvas.FillRect({10, 10, 10, 20});  // empty
  Canvas.FillRect({20, 10, 15, 20});  // inverted
  Canvas.FillRect({-5, 28, 2, 40});   // off the surface's corner
  Expected.FillRect({2, 3, 7, 5}, Red);
  Expected.FillRect({0, 28, 2, 30}, Red);
  EXPECT_TRUE(SameSurface(Surface, Expected));
}

// The brush is given a visible colour first, so a call that ignored bsClear would leave red on the
// white surface.
TEST_F(CanvasTest, ClearBrushFillsNothing) {
  Canvas.Brush.SetColor(clRed);
  Canvas.Brush.SetStyle(bsClear);
  Canvas.FillRect({0, 0, 40, 30});
  Canvas.FrameRect({0, 0, 40, 30});
  Canvas.FillRegion(TRegion(TRect{0, 0, 40, 30}));
  EXPECT_TRUE(SameSurface(Surface, Expected));
}

TEST_F(CanvasTest, OriginAndClip) {
  TRegion clip(TRect{10, 10, 20, 20});
  clip.Union(TRect{30, 0, 35, 5});
  Canvas.Bind(&Surface, {5, 8}, clip);
  // The clip is bound in surface coordinates but read back in canvas ones. Its two boxes are
  // bounded by (10,0)-(35,20); less the origin (5,8) that is (5,-8)-(30,12).
  EXPECT_EQ(Canvas.ClipRect(), (TRect{5, -8, 30, 12}));
  Canvas.Brush.SetColor(clBlue);
  Canvas.FillRect({0, 0, 100, 100});  // surface (5,8) onwards, inside the clip only
  // The clip's second box ends at surface row 5, above the fill's first row 8, so it stays white.
  Expected.FillRect({10, 10, 20, 20}, Blue);
  EXPECT_TRUE(SameSurface(Surface, Expected));

  Canvas.IntersectClipRect({0, 0, 8, 8});  // surface (5,8)-(13,16)
  // Surface (5,8)-(13,16) meets the first box in (10,10)-(13,16), which is (5,2)-(8,8) from the
  // origin. The second box drops out.
  EXPECT_EQ(Canvas.ClipRect(), (TRect{5, 2, 8, 8}));
  Canvas.Brush.SetColor(clRed);
  Canvas.FillRect({0, 0, 100, 100});
  Expected.FillRect({10, 10, 13, 16}, Red);
  EXPECT_TRUE(SameSurface(Surface, Expected));
  // Reading adds the origin too: (5,2) is surface (10,10), while x = -6 lands on surface column
  // -1.
  EXPECT_EQ(Canvas.GetPixel(5, 2), clRed);
  EXPECT_EQ(Canvas.GetPixel(-6, 0), -1);  // off the surface
}

TEST_F(CanvasTest, SaverRestoresNestedStatesInOrder) {
  Canvas.Bind(&Surface, {5, 8}, TRegion(TRect{0, 0, 40, 30}));
  Canvas.Pen.SetColor(clRed);
  Canvas.Brush.SetColor(clBlue);
  Canvas.Font.SetHeight(-20);
  {
    TCanvasSaver outer(Canvas);
    Canvas.Pen.SetWidth(3);
    Canvas.Brush.SetStyle(bsClear);
    // With the origin at zero, the clip rectangle on the next line has the same numbers in canvas
    // and surface coordinates.
    Canvas.SetOrigin({0, 0});
    Canvas.IntersectClipRect({0, 0, 10, 10});
    {
      TCanvasSaver inner(Canvas);
      Canvas.Font.SetStyle({fsBold});
      Canvas.SetClipRegion(TRegion());
    }
    // Leaving the inner scope undoes the bold style and the empty clip, but must keep what the
    // outer scope changed before the inner saver was made.
    EXPECT_EQ(Canvas.Font.GetStyle(), TFontStyles{});
    EXPECT_EQ(Canvas.ClipRegion(), TRegion(TRect{0, 0, 10, 10}));
    EXPECT_EQ(Canvas.Pen.GetWidth(), 3);
  }
  // The width was not set before the outer saver, so this is the pen's initial value coming back.
  EXPECT_EQ(Canvas.Pen.GetWidth(), 1);
  EXPECT_EQ(Canvas.Pen.GetColor(), clRed);
  EXPECT_EQ(Canvas.Brush.GetStyle(), bsSolid);
  EXPECT_EQ(Canvas.Brush.GetColor(), clBlue);
  EXPECT_EQ(Canvas.Font.GetHeight(), -20);
  EXPECT_EQ(Canvas.Origin(), (TPoint{5, 8}));
  EXPECT_EQ(Canvas.ClipRegion(), TRegion(TRect{0, 0, 40, 30}));
  // The restored clip is in force for drawing, not only for reading back.
  Canvas.FillRect({-5, -8, 100, 100});
  // With the origin back at (5,8), canvas (-5,-8) is surface (0,0), so the fill covers the whole
  // surface. It also needs the solid blue brush to be back.
  Expected.FillRect({0, 0, 40, 30}, Blue);
  EXPECT_TRUE(SameSurface(Surface, Expected));
}

TEST_F(CanvasTest, SaverRestoresWhenThePainterThrows) {
  Canvas.Pen.SetColor(clRed);
  try {
    // The saver's destructor runs while the stack unwinds, before the handler is entered, so the
    // state is back by the time the exception is caught.
    TCanvasSaver saved(Canvas);
    Canvas.Pen.SetColor(clGreen);
    throw std::runtime_error("paint failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Canvas.Pen.GetColor(), clRed);
}

TEST_F(CanvasTest, UnboundCanvasDrawsNothingButMeasures) {
  TCanvas idle;
  idle.Brush.SetColor(clRed);
  idle.FillRect({0, 0, 10, 10});
  idle.LineTo(5, 5);
  idle.TextOut(0, 0, "x");
  // TextOut leaves the pen at its own x plus the text width, on its own row, even with no surface
  // to draw on.
  EXPECT_EQ(idle.PenPos(), (TPoint{idle.TextWidth("x"), 0}));
  EXPECT_GT(idle.TextWidth("x"), 0);
  EXPECT_EQ(idle.GetPixel(0, 0), -1);
}

TEST_F(CanvasTest, LinesCoverTheStartAndNotTheEnd) {
  const std::vector<TLineCase> cases = {
      {"right", {2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {"left", {6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
      {"down", {3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
      {"up", {3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
      {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      // x-major, ties at y = 0.5 and 1.5 step towards the end point
      {"x-major", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {"x-major reversed", {4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
      {"y-major", {0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {"steep up-left", {10, 10}, {8, 4}, {{10, 10}, {10, 9}, {9, 8}, {9, 7}, {9, 6}, {8, 5}}},
      {"point", {4, 4}, {4, 4}, {}},
  };
  for (const TLineCase& c : cases) {
    Surface.Fill(White);
    TSurface expected(40, 30, White);
    for (TPoint p : c.pixels) expected.SetPixel(p.x, p.y, Red);
    Canvas.Pen.SetColor(clRed);
    Canvas.MoveTo(c.from.x, c.from.y);
    Canvas.LineTo(c.to.x, c.to.y);
    EXPECT_TRUE(SameSurface(Surface, expected)) << c.name;
    // The pen ends on the end point although that pixel is not painted. A following LineTo starts
    // there and paints it, so joined lines do not paint the joint twice.
    EXPECT_EQ(Canvas.PenPos(), c.to) << c.name;
  }
}

// Every octant and slope, short and long runs: each step's minor coordinate
// is the ideal line's, rounded with ties towards the end point.
TEST_F(CanvasTest, LinesMatchTheRoundedIdealAtEverySlope) {
  // End points range from -20 to 220, past the surface on each side, so lines that enter, leave or
  // miss it are covered as well.
  TSurface surface(200, 200, White), expected(200, 200, White);
  TCanvas canvas;
  canvas.Bind(&surface, {0, 0}, TRegion(surface.BoundsRect()));
  canvas.Pen.SetColor(clRed);
  // A fixed seed repeats the same lines on each run, so a failure can be reproduced.
  std::mt19937 random(5);
  std::uniform_int_distribution<int> coordinate(-20, 220), small(-6, 6);
  for (int n = 0; n < 400; ++n) {
    const TPoint from{coordinate(random), coordinate(random)};
    // Half of them nearly straight: long runs.
    const TPoint to = n % 2 ? TPoint{coordinate(random), coordinate(random)}
                            : (n % 4 ? TPoint{from.x + small(random), coordinate(random)}
                                     : TPoint{coordinate(random), from.y + small(random)});
    surface.Fill(White);
    expected.Fill(White);
    canvas.MoveTo(from.x, from.y);
    canvas.LineTo(to.x, to.y);
    const long long dx = to.x - from.x, dy = to.y - from.y;
    // The major axis is the longer one, x when both are equal; the line has one pixel for each
    // step along it.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy), minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    for (long long i = 0; i < major; ++i) {
      // This is i * minor / major rounded to nearest with halves going up, in integers. For (0,0)
      // to (4,2), i = 1, 2, 3 gives 8/8 = 1, 12/8 = 1 and 16/8 = 2. The offset counts away from
      // the start, so rounding up means towards the end point in each direction. A zero-length
      // line never gets here, so major is not zero.
      const long long offset = (2 * i * minor + major) / (2 * major);
      const long long x = from.x + sx * (xMajor ? i : offset), y = from.y + sy * (xMajor ? offset : i);
      expected.SetPixel(static_cast<int>(x), static_cast<int>(y), Red);
    }
    ASSERT_TRUE(SameSurface(surface, expected)) << from.x << "," << from.y << " to " << to.x << "," << to.y;
  }
}

TEST_F(CanvasTest, LinesAreClippedAndSurviveFarEndPoints) {
  Canvas.Bind(&Surface, {0, 0}, TRegion(TRect{0, 0, 40, 10}));
  Canvas.Pen.SetColor(clRed);
  // The distance between the ends is 4,000,000,000, more than a 32-bit int holds, so the line's
  // arithmetic has to be wider than its coordinates. Stepping through the hidden pixels one by one
  // would also take billions of steps.
  Canvas.MoveTo(-2000000000, 5);
  Canvas.LineTo(2000000000, 5);
  Canvas.MoveTo(20, -2000000000);
  Canvas.LineTo(20, 2000000000);
  Canvas.MoveTo(-2000000000, -2000000000);
  Canvas.LineTo(2000000000, 2000000000);  // diagonal through the origin
  Expected.FillRect({0, 5, 40, 6}, Red);
  Expected.FillRect({20, 0, 21, 10}, Red);
  for (int i = 0; i < 10; ++i) Expected.SetPixel(i, i, Red);
  EXPECT_TRUE(SameSurface(Surface, Expected));
}

TEST_F(CanvasTest, LinesThroughAShapedClipKeepExactlyTheirPixelsInsideIt) {
  // A diamond with a square hole: a band per row, two boxes in some.
  const TPoint diamond[] = {{20, -2}, {42, 14}, {20, 31}, {-2, 14}};
  TRegion clip = TRegion::Polygon(diamond);
  clip.Subtract(TRect{14, 10, 24, 18});
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(-8, 48);
  std::vector<std::pair<TPoint, TPoint>> lines(60);  // random, then straight
  for (auto& [from, to] : lines) {
    from = {coordinate(random), coordinate(random)};
    to = {coordinate(random), coordinate(random)};
  }
  // Straight ones through the hole, down and up, left and right.
  for (const auto& line : {std::pair<TPoint, TPoint>{{20, -5}, {20, 40}}, {{9, 35}, {9, 1}}, {{-3, 14}, {45, 14}},
                           {{30, 12}, {2, 12}}})
    lines.push_back(line);
  // Both pictures come from the same lines in the same order, so where lines cross, the later
  // colour wins in each.
  auto draw = [&](TSurface& surface, const TRegion& region) {
    TCanvas canvas;
    canvas.Bind(&surface, {0, 0}, region);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The 64 lines get different colours, so a pixel taken from the wrong line shows. The last
      // has i = 63, giving red 189 and blue 66; beyond 86 lines the components would leave 0 to
      // 255.
      canvas.Pen.SetColor(RGB(static_cast<int>(i * 3), 0, 255 - static_cast<int>(i * 3)));
      canvas.MoveTo(lines[i].first.x, lines[i].first.y);
      canvas.LineTo(lines[i].second.x, lines[i].second.y);
    }
  };
  draw(Expected, TRegion(Surface.BoundsRect()));
  draw(Surface, clip);
  // Clipping must not shift a line's rounding: inside the clip the pixels equal those of the
  // unclipped line, and outside it, the hole included, they stay white.
  for (int y = 0; y < Surface.Height(); ++y)
    for (int x = 0; x < Surface.Width(); ++x)
      ASSERT_EQ(Surface.Pixel(x, y), clip.Contains(x, y) ? Expected.Pixel(x, y) : White) << x << "," << y;
}

TEST_F(CanvasTest, WidePenDrawsSquaresAlongTheLine) {
  Canvas.Pen.SetColor(clRed);
  Canvas.Pen.SetWidth(3);
  Canvas.MoveTo(5, 5);
  Canvas.LineTo(10, 5);
  // The end point (10,5) gets no square of its own; column 10 is reached by the square around
  // point 9.
  Expected.FillRect({4, 4, 11, 7}, Red);  // points 5..9, each a 3x3 square around it
  EXPECT_TRUE(SameSurface(Surface, Expected));
}

TEST_F(CanvasTest, PolylineLeavesOutItsLastPoint) {
  const TPoint points[] = {{1, 1}, {5, 1}, {5, 4}, {2, 4}};
  Canvas.Pen.SetColor(clRed);
  Canvas.MoveTo(30, 20);
  Canvas.Polyline(points);
  Expected.FillRect({1, 1, 5, 2}, Red);
  Expected.FillRect({5, 1, 6, 4}, Red);
  // Each segment leaves out its end, which the next one paints as its start. The last runs from
  // (5,4) over columns 5, 4 and 3, so (2,4) stays white.
  Expected.FillRect({3, 4, 6, 5}, Red);
  EXPECT_TRUE(SameSurface(Surface, Expected));
  // Unlike LineTo, Polyline neither starts from the pen position nor moves it.
  EXPECT_EQ(Canvas.PenPos(), (TPoint{30, 20}));
}

TEST_F(CanvasTest, PolygonFillsThenOutlines) {
  const TPoint square[] = {{2, 2}, {8, 2}, {8, 6}, {2, 6}};
  Canvas.Pen.SetColor(clRed);
  Canvas.Brush.SetColor(clBlue);
  // Four points make four edges: the outline closes itself from the last point back to the first.
  Canvas.Polygon(square);
  Expected.FillRect({3, 3, 8, 6}, Blue);   // pixel centres inside, less the outline
  Expected.FillRect({2, 2, 8, 3}, Red);    // (2,2) -> (8,2)
  Expected.FillRect({8, 2, 9, 6}, Red);    // (8,2) -> (8,6)
  Expected.FillRect({3, 6, 9, 7}, Red);    // (8,6) -> (2,6)
  Expected.FillRect({2, 3, 3, 7}, Red);    // (2,6) -> (2,2)
  EXPECT_TRUE(SameSurface(Surface, Expected));

  Surface.Fill(White);
  Canvas.Brush.SetStyle(bsClear);
  const TPoint triangle[] = {{10, 10}, {20, 10}, {10, 15}};
  Canvas.Polygon(triangle);
  // A clear brush leaves the interior; each edge is drawn as LineTo, so every corner is the start of one.
  TSurface outline(40, 30, White);
  outline.FillRect({10, 10, 20, 11}, Red);
  // The edge from (20,10) to (10,15) steps left ten times and down five. Its first step down is a
  // tie, 0.5, and goes towards the end, giving (19,11); step 2 is exactly 1, and step 3 is 1.5 and
  // rounds to row 12.
  for (TPoint p : {TPoint{20, 10}, {19, 11}, {18, 11}, {17, 12}, {16, 12}, {15, 13}, {14, 13}, {13, 14}, {12, 14},
                   {11, 15}})
    outline.SetPixel(p.x, p.y, Red);
  // The closing edge goes up from (10,15) to row 11; (10,10) was already painted as the start of
  // the top edge.
  outline.FillRect({10, 11, 11, 16}, Red);
  EXPECT_TRUE(SameSurface(Surface, outline));
}

TEST_F(CanvasTest, EachPolygonFillsItsOwnRowsOnACanvasThatFilledAnother) {
  Canvas.Pen.SetColor(clBlue);
  Canvas.Brush.SetColor(clBlue);
  const TPoint first[] = {{2, 2}, {8, 2}, {8, 6}, {2, 6}};
  const TPoint second[] = {{12, 4}, {18, 4}, {18, 8}, {12, 8}};
  // The order covers a change of shape, the same shape again and a return to the earlier one, so
  // rows left over from a previous fill would show. The arrays become pointers in this list, which
  // is why the span needs its length spelled out.
  for (const auto* points : {first, second, second, first}) {
    Surface.Fill(White);
    Canvas.Polygon(std::span<const TPoint>(points, 4));
    TSurface expected(40, 30, White);
    // Pen and brush share a colour, so outline and interior merge into one rectangle. The outline
    // lies on the right and bottom edges themselves, hence the + 1: the first shape covers {2, 2,
    // 9, 7}. Points 0 and 2 must be the top left and bottom right corners.
    expected.FillRect({points[0].x, points[0].y, points[2].x + 1, points[2].y + 1}, Blue);
    EXPECT_TRUE(SameSurface(Surface, expected)) << points[0].x;
  }
}

TEST_F(CanvasTest, FrameRectAndRectangle) {
  Canvas.Brush.SetColor(clBlue);
  Canvas.FrameRect({1, 1, 5, 4});
  Expected.FillRect({1, 1, 5, 4}, Blue);
  // FrameRect draws a border one pixel wide in the brush's colour and leaves the inside alone.
  Expected.FillRect({2, 2, 4, 3}, White);
  Canvas.Pen.SetColor(clRed);
  Canvas.Brush.SetColor(clLime);
  Canvas.Rectangle({10, 10, 15, 14});
  // Rectangle takes its border from the pen and its inside from the brush, and stays within the
  // given bounds: the border's last column is 14 and its last row 13.
  Expected.FillRect({10, 10, 15, 14}, Red);
  Expected.FillRect({11, 11, 14, 13}, Green);
  EXPECT_TRUE(SameSurface(Surface, Expected));
}

TEST_F(CanvasTest, Frame3DTopLeftThenBottomRight) {
  TRect r{1, 1, 6, 5};
  Canvas.Frame3D(r, clRed, clBlue, 1);
  // The rectangle is passed by reference and comes back shrunk by the border width on each side,
  // ready for drawing inside the frame.
  EXPECT_EQ(r, (TRect{2, 2, 5, 4}));
  Expected.FillRect({1, 1, 5, 2}, Red);   // top row less its last pixel
  Expected.FillRect({1, 1, 2, 4}, Red);   // left column less its last pixel
  Expected.FillRect({5, 1, 6, 5}, Blue);  // right column
  Expected.FillRect({1, 4, 6, 5}, Blue);  // bottom row
  EXPECT_TRUE(SameSurface(Surface, Expected));

  Surface.Fill(White);
  TRect twice{10, 10, 16, 16};
  Canvas.Frame3D(twice, clBtnShadow, clBtnHighlight, 2);
  EXPECT_EQ(twice, (TRect{12, 12, 14, 14}));
  const std::uint32_t shadow = ColorToPixel(clBtnShadow), light = ColorToPixel(clBtnHighlight);
  EXPECT_EQ(Surface.Pixel(10, 10), shadow);
  EXPECT_EQ(Surface.Pixel(11, 11), shadow);
  EXPECT_EQ(Surface.Pixel(13, 11), shadow);  // inner ring's top row, less its last pixel
  // The inner ring is {11, 11, 15, 15}, so its right column is 14 and takes the top right corner.
  // In the same way the bottom row takes the bottom left corner, as (10,15) shows for the outer
  // ring.
  EXPECT_EQ(Surface.Pixel(14, 11), light);
  EXPECT_EQ(Surface.Pixel(14, 14), light);
  EXPECT_EQ(Surface.Pixel(10, 15), light);
  EXPECT_EQ(Surface.Pixel(12, 12), White);

  TRect collapsed{0, 0, 2, 2};
  Canvas.Frame3D(collapsed, clRed, clBlue, 5);
  // The sides move by the full width even when they cross: 0 + 5 = 5 and 2 - 5 = -3. The result is
  // inverted, not clamped to empty.
  EXPECT_EQ(collapsed, (TRect{5, 5, -3, -3}));
}

TEST_F(CanvasTest, FocusRectInvertsAlternatePixelsAndUndoes) {
  // A colour other than white makes the inversion visible on different bytes, and part of the
  // surface stays white beside it.
  Surface.FillRect({0, 0, 20, 20}, 0xFF123456u);
  const TSurface before = Surface;
  Canvas.DrawFocusRect({2, 3, 9, 8});
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool onFrame = (x >= 2 && x <= 8 && (y == 3 || y == 7)) || (y >= 3 && y <= 7 && (x == 2 || x == 8));
      // Which pixels flip depends on the parity of x + y and not on the distance along the frame.
      // The XOR leaves the alpha byte as it was, and applying it twice gives back the first value.
      const bool flipped = onFrame && (x + y) % 2 == 0;
      EXPECT_EQ(Surface.Pixel(x, y), flipped ? (before.Pixel(x, y) ^ 0x00FFFFFFu) : before.Pixel(x, y)) << x << "," << y;
    }
  }
  Canvas.DrawFocusRect({2, 3, 9, 8});
  EXPECT_TRUE(SameSurface(Surface, before));
  // The last rectangle's edges all lie off the surface, so drawing it must change nothing.
  for (TRect thin : {TRect{5, 5, 6, 12}, TRect{5, 5, 12, 6}, TRect{-3, -3, 50, 50}}) {
    Canvas.DrawFocusRect(thin);
    Canvas.DrawFocusRect(thin);
    EXPECT_TRUE(SameSurface(Surface, before)) << thin.Left << "," << thin.Top;
  }
  // Drawing twice cannot show a pixel that one call flips twice, where the left and right edges
  // are the same column, because it would come back as well. A single draw does show it.
  Canvas.DrawFocusRect({5, 5, 6, 12});  // one column thin: each pixel flips at most once
  for (int y = 5; y < 12; ++y)
    EXPECT_EQ(Surface.Pixel(5, y), before.Pixel(5, y) ^ ((5 + y) % 2 == 0 ? 0x00FFFFFFu : 0u)) << y;
}

TEST_F(CanvasTest, FillRgnFillsLiveHandlesOnly) {
  Canvas.SetOrigin({3, 2});
  const TPoint triangle[] = {{0, 0}, {4, 0}, {0, 4}};
  const HRGN h = CreatePolygonRgn(triangle, 3, ALTERNATE);
  TBrush brush;
  brush.SetColor(clRed);
  EXPECT_TRUE(FillRgn(Canvas.Handle(), h, brush));
  // The region is moved by the canvas origin (3,2). A pixel belongs to it when its centre is
  // inside: in the top row the slanted edge is at x = 3.5, so centres 0.5, 1.5 and 2.5 count and
  // 3.5 does not. The rows below have two pixels and one.
  Expected.FillRect({3, 2, 6, 3}, Red);
  Expected.FillRect({3, 3, 5, 4}, Red);
  Expected.FillRect({3, 4, 4, 5}, Red);
  EXPECT_TRUE(SameSurface(Surface, Expected));
  DeleteObject(h);
  // A deleted handle has to be refused with false, leaving the surface as the first fill left it.
  EXPECT_FALSE(FillRgn(Canvas.Handle(), h, brush));
  EXPECT_TRUE(SameSurface(Surface, Expected));
}

TEST_F(CanvasTest, SetPixelIsClipped) {
  Canvas.Bind(&Surface, {1, 1}, TRegion(TRect{0, 0, 5, 5}));
  Canvas.SetPixel(2, 2, clRed);
  Canvas.SetPixel(4, 4, clRed);  // surface (5,5): outside the clip
  Canvas.SetPixel(-50, 3, clRed);
  // Canvas (2,2) is surface (3,3) with the origin at (1,1).
  Expected.SetPixel(3, 3, Red);
  EXPECT_TRUE(SameSurface(Surface, Expected));
  EXPECT_EQ(Canvas.GetPixel(2, 2), clRed);
}

TEST_F(CanvasTest, TextOutFillsItsCellWithASolidBrush) {
  Canvas.Font.SetColor(clBlack);
  Canvas.Brush.SetColor(clLime);
  const int w = Canvas.TextWidth("Hi"), h = Canvas.TextHeight("Hi");
  // With an empty cell the checks on its pixels would have nothing to look at, so the test stops
  // here.
  ASSERT_GT(w, 0);
  Canvas.TextOut(3, 4, "Hi");
  EXPECT_EQ(Canvas.PenPos(), (TPoint{3 + w, 4}));
  const TRect cell{3, 4, 3 + w, 4 + h};
  int dark = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const std::uint32_t p = Surface.Pixel(x, y);
      if (!cell.Contains({x, y})) {
        EXPECT_EQ(p, White) << x << "," << y;
        continue;
      }
      // The brush fills the whole cell before or beneath the glyphs, so no white may remain in it:
      // pixels are lime, black or a blend of the two.
      EXPECT_NE(p, White) << x << "," << y;
      // Counting fully black pixels shows that glyphs were drawn and not merely the background.
      dark += p == 0xFF000000u;
    }
  }
  EXPECT_GT(dark, 0);
}

TEST_F(CanvasTest, TextOutWithAClearBrushKeepsTheBackground) {
  Canvas.Font.SetColor(clRed);
  Canvas.Brush.SetStyle(bsClear);
  const int w = Canvas.TextWidth("Hi"), h = Canvas.TextHeight("Hi");
  Canvas.TextOut(3, 4, "Hi");
  const TRect cell{3, 4, 3 + w, 4 + h};
  int red = 0, white = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const std::uint32_t p = Surface.Pixel(x, y);
      if (!cell.Contains({x, y})) {
        EXPECT_EQ(p, White) << x << "," << y;
      }
      red += p == Red;
      // White left inside the cell shows that the clear brush did not fill it.
      white += cell.Contains({x, y}) && p == White;
      // Red and white both have alpha and red at 0xFF, so blending at glyph edges can change green
      // and blue but not the top two bytes.
      EXPECT_EQ(p & 0xFFFF0000u, 0xFFFF0000u) << "only red over white";
    }
  }
  EXPECT_GT(red, 0);
  EXPECT_GT(white, 0);
}
