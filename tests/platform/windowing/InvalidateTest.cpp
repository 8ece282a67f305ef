/*
 * Checks what invalidation requests leave in each window's UpdateRegion and Erase flag, with no
 * paint pass run. The fixture builds a small tree of overlapping fake controls. One test sends
 * rectangles straight to a single window; the others send an area through the root, as a rectangle
 * or a region, and compare what arrives in each descendant, expressed in that window's own
 * coordinates.
 */
#include <gtest/gtest.h>

#include "FakeWindows.h"

namespace {

class InvalidateTest : public ::testing::Test {
protected:
  // Parents are declared before their children because each child is handed its parent's address
  // on construction, and members are destroyed in reverse order.
  TFakeControl Root{nullptr, Rect(0, 0, 200, 150), clWhite};
  TFakeControl A{&Root, Bounds(10, 10, 100, 80), clRed};
  TFakeControl A1{&A, Bounds(5, 5, 30, 30), clLime};
  TFakeControl B{&Root, Bounds(60, 30, 100, 60), clBlue};
  TFakeControl Hidden{&Root, Bounds(0, 0, 50, 50), clBlack};
  TFakeControl Graphic{&Root, Bounds(0, 0, 50, 50), clBlack, false};
};

TEST_F(InvalidateTest, RectsMergeWithinTheClientArea) {
  // A is 100 by 80, so `outside` starts exactly one pixel past its right edge and adds nothing,
  // while `across` reaches to 110, 90 and keeps only its first 10 by 10 pixels.
  const TRect r1 = Bounds(0, 0, 10, 10), r2 = Bounds(5, 5, 10, 10), outside = Bounds(100, 0, 10, 10),
              across = Bounds(90, 70, 20, 20);
  TFormEngine::InvalidateRect(*A.Window, &r1, false);
  TFormEngine::InvalidateRect(*A.Window, &r2, true);
  TFormEngine::InvalidateRect(*A.Window, &outside, false);
  TFormEngine::InvalidateRect(*A.Window, &across, false);
  TRegion want(r1);
  want.Union(r2).Union(Bounds(90, 70, 10, 10));
  EXPECT_EQ(A.Window->UpdateRegion, want);
  EXPECT_TRUE(A.Window->Erase);  // one erasing request is enough
  TFormEngine::InvalidateRect(*A.Window, nullptr, false);
  EXPECT_EQ(A.Window->UpdateRegion, TRegion(Rect(0, 0, 100, 80)));
  EXPECT_TRUE(A.Window->Erase);
  EXPECT_TRUE(A1.Window->UpdateRegion.IsEmpty());
}

TEST_F(InvalidateTest, AnAreaReachesEveryShowingWindowBelowIt) {
  Hidden.Visible = false;
  // The area spans 12..72 by 12..42 in Root. A1 starts at 15, 15 there, so it gets -3..57 by
  // -3..27, cut to 30 by 27. B starts at 60, 30 and gets the 12 by 12 corner. Overlap takes
  // nothing away: Root and A keep the parts their children cover.
  TFormEngine::InvalidateArea(Root, Bounds(12, 12, 60, 30), true);
  EXPECT_EQ(Root.Window->UpdateRegion, TRegion(Bounds(12, 12, 60, 30)));
  EXPECT_EQ(A.Window->UpdateRegion, TRegion(Bounds(2, 2, 60, 30)));
  EXPECT_EQ(A1.Window->UpdateRegion, TRegion(Rect(0, 0, 30, 27)));
  EXPECT_EQ(B.Window->UpdateRegion, TRegion(Rect(0, 0, 12, 12)));
  EXPECT_TRUE(Hidden.Window->UpdateRegion.IsEmpty());
  EXPECT_TRUE(A1.Window->Erase);
  TFormEngine::InvalidateArea(Root, Bounds(0, 0, 0, 10), false);  // empty: nothing
  EXPECT_EQ(Root.Window->UpdateRegion, TRegion(Bounds(12, 12, 60, 30)));
}

// A slanted shape's uncovered area has a rectangle per row; as a region it
// reaches each window as those rectangles one by one would.
TEST_F(InvalidateTest, AnAreaGivenAsARegionReachesEachWindowAsItsRectanglesWould) {
  Hidden.Visible = false;
  TRegion steps;
  for (int i = 0; i < 8; ++i) steps.Union(Bounds(20 + 10 * i, 10 + 8 * i, 30, 8));
  TFormEngine::InvalidateArea(Root, steps, true);
  // Expects bounds in Root's coordinates, which is why A1 is passed as 15, 15 and not its own 5,
  // 5. The copy is clipped first and then shifted to the window's origin.
  auto within = [&](const TRect& bounds) {
    TRegion part = steps;
    part.Intersect(bounds);
    return part.Offset(-bounds.Left, -bounds.Top);
  };
  EXPECT_EQ(Root.Window->UpdateRegion, steps);
  EXPECT_EQ(A.Window->UpdateRegion, within(Bounds(10, 10, 100, 80)));
  EXPECT_EQ(A1.Window->UpdateRegion, within(Bounds(15, 15, 30, 30)));
  EXPECT_EQ(B.Window->UpdateRegion, within(Bounds(60, 30, 100, 60)));
  // Keeps the comparison above from passing with two empty regions.
  EXPECT_FALSE(B.Window->UpdateRegion.IsEmpty());
  EXPECT_TRUE(Hidden.Window->UpdateRegion.IsEmpty());
  EXPECT_TRUE(A1.Window->Erase);
  TFormEngine::InvalidateArea(Root, TRegion(), false);  // empty: nothing
  EXPECT_EQ(Root.Window->UpdateRegion, steps);
}

}  // namespace
