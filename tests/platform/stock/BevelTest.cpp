/*
 * Paints bevels on a flat panel and compares the resulting pixels with the colours their shape and
 * style call for. Painted builds the panel and bevel, sets both properties and paints, so a test
 * can read pixels as soon as it returns. Pixels are read in the bevel's own coordinates and come
 * out as shadow, lit or the panel's face colour. The larger test takes its expectations from a
 * table of small functions, one per shape, written for the lowered style and swapped for the
 * raised one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/stock/Bevel.h"
#include "platform/stock/Panel.h"
#include "tests/platform/stock/StockFixture.h"

using namespace sc;

namespace {

// Names the light side of an edge by its role, to pair with Shadow in the expectations.
constexpr std::uint32_t Lit = White;

class BevelTest : public StockTest {
protected:
  // A bevel on a plain face-coloured panel, painted.
  TBevel* Painted(TBevelShape Shape, TBevelStyle Style, int W = 20, int H = 9) {
    // Each call adds another panel at the same bounds and leaves the earlier ones in place, so a
    // test that loops relies on the newest being painted on top.
    TPanel* panel = Add<TPanel>(Bounds(10, 10, 100, 60));
    // The panel's own outer edge would add light and dark lines of its own; without it the bevel
    // has a plain Face background.
    panel->SetBevelOuter(bvNone);
    TBevel* bevel = Add<TBevel>(Bounds(30, 20, W, H), panel);
    bevel->SetShape(Shape);
    bevel->SetStyle(Style);
    Form->PaintPending();
    return bevel;
  }
};

TEST_F(BevelTest, StartsAsALoweredBox) {
  // Created without Add, which would set bounds, so the 50 by 50 size checked below is the class
  // default.
  TBevel* bevel = TComponent::Create<TBevel>(Form);
  EXPECT_EQ(bevel->GetShape(), bsBox);
  EXPECT_EQ(bevel->GetStyle(), bsLowered);
  EXPECT_EQ(bevel->GetBoundsRect(), Bounds(0, 0, 50, 50));
  EXPECT_FALSE(bevel->GetControlStyle().Contains(csOpaque));
}

TEST_F(BevelTest, BottomLineIsAnEtchedLineAlongTheBottom) {
  const int w = 20, h = 9;
  TBevel* bevel = Painted(bsBottomLine, bsLowered, w, h);
  // The loops run one pixel past the bevel on all four sides to catch a line that spills over.
  // With h = 9, row 7 must be shadow and row 8 lit, while rows -1 and 9 stay Face.
  for (int y = -1; y <= h; ++y) {
    for (int x = -1; x <= w; ++x) {
      bool inside = x >= 0 && x < w;
      std::uint32_t want = inside && y == h - 2 ? Shadow : inside && y == h - 1 ? Lit : Face;
      ASSERT_EQ(Px(bevel, x, y), want) << x << "," << y;
    }
  }
}

// Which colour a lowered bevel of the shape puts at a pixel: 'S' shadow,
// 'L' lit, '.' untouched; a raised bevel swaps S and L.
struct ShapeCase {
  TBevelShape Shape;
  // May also return '?', for a pixel too near a corner or an edge to be judged; the test skips it.
  std::function<char(int x, int y, int w, int h)> At;
};

TEST_F(BevelTest, LinesAndFramesFollowTheShapeAndStyle) {
  const ShapeCase cases[] = {
      {bsTopLine, [](int, int y, int, int) { return y == 0 ? 'S' : y == 1 ? 'L' : '.'; }},
      {bsLeftLine, [](int x, int, int, int) { return x == 0 ? 'S' : x == 1 ? 'L' : '.'; }},
      {bsRightLine, [](int x, int, int w, int) { return x == w - 2 ? 'S' : x == w - 1 ? 'L' : '.'; }},
      {bsSpacer, [](int, int, int, int) { return '.'; }},
      // Edges away from the corners, whose ownership is the frame drawing's.
      {bsBox,
       [](int x, int y, int w, int h) {
         // For w = 16, edgeX holds for x from 2 to 13. A pixel in the ring just inside an edge,
         // such as (5, 1), fails edgeY and ends as '?'.
         bool edgeX = x > 1 && x < w - 2, edgeY = y > 1 && y < h - 2;
         if ((y == 0 && edgeX) || (x == 0 && edgeY)) return 'S';
         if ((y == h - 1 && edgeX) || (x == w - 1 && edgeY)) return 'L';
         return edgeX && edgeY ? '.' : '?';
       }},
      {bsFrame,
       [](int x, int y, int w, int h) {
         // The frame is two outlines, the lit one shifted a pixel right and down from the shadow.
         // With h = 12 the shadow rows are 0 and 10 and the lit rows 1 and 11.
         bool edgeX = x > 2 && x < w - 3, edgeY = y > 2 && y < h - 3;
         if (((y == 0 || y == h - 2) && edgeX) || ((x == 0 || x == w - 2) && edgeY)) return 'S';
         if (((y == 1 || y == h - 1) && edgeX) || ((x == 1 || x == w - 1) && edgeY)) return 'L';
         return edgeX && edgeY ? '.' : '?';
       }},
  };
  const int w = 16, h = 12;
  for (TBevelStyle style : {bsLowered, bsRaised}) {
    for (const ShapeCase& c : cases) {
      SCOPED_TRACE(std::string(BevelShapeInfo.Names[c.Shape]) + " " + BevelStyleInfo.Names[style]);
      TBevel* bevel = Painted(c.Shape, style, w, h);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          char kind = c.At(x, y, w, h);
          // Has to come before the swap, which would turn '?' into 'S' for a raised bevel.
          if (kind == '?') continue;
          if (style == bsRaised && kind != '.') kind = kind == 'S' ? 'L' : 'S';
          std::uint32_t want = kind == 'S' ? Shadow : kind == 'L' ? Lit : Face;
          ASSERT_EQ(Px(bevel, x, y), want) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(BevelTest, ChangingTheShapeRepaintsIt) {
  TBevel* bevel = Painted(bsTopLine, bsLowered);
  EXPECT_EQ(Px(bevel, 5, 0), Shadow);
  // Nothing else here asks for a repaint, so the new picture depends on the setter marking the
  // bevel as needing one.
  bevel->SetShape(bsBottomLine);
  Form->PaintPending();
  EXPECT_EQ(Px(bevel, 5, 0), Face) << "the old line is erased";
  // The bevel has Painted's default height of 9, so the bottom line's shadow lies on row 9 - 2 =
  // 7.
  EXPECT_EQ(Px(bevel, 5, 7), Shadow);
}

}  // namespace
