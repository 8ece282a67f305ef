/*
 * Checks which part of which window becomes pending when a control is invalidated, moved, hidden,
 * shown, resized or shaped, and whether that part is to be erased. The tests repeat one cycle: add
 * controls, call Settle() so that nothing is pending, make one change, then read UpdateRegion and
 * Erase straight from the window. No painting happens between the change and the checks, because
 * painting would empty the regions being examined. Expected rectangles are in the client
 * coordinates of the window that is read, so one screen area can have different numbers in parent
 * and child.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "platform/graphics/geometry/RegionHandle.h"

using namespace sc;

namespace {

class InvalidateTest : public ControlsFixture {
protected:
  InvalidateTest() { ShowAndPaint(); }

  // Include and Exclude modify the local style, so it has to be written back with SetControlStyle
  // to take effect.
  static void SetOpaque(TControl* c, bool opaque) {
    TControlStyle style = c->GetControlStyle();
    opaque ? style.Include(csOpaque) : style.Exclude(csOpaque);
    c->SetControlStyle(style);
  }
  // Everything painted: no window has anything pending.
  void Settle() { Form->PaintPending(); }
  // The handle is dereferenced without a check, so the control must already have its window.
  static const TWindow& Window(TWinControl* c) { return *c->GetHandle(); }
};

TEST_F(InvalidateTest, WindowlessControlsInvalidateTheirRectangleInTheParent) {
  struct Case {
    bool ParentOpaque, ChildOpaque, Erase;
  };
  // Erasing is expected only if neither the parent nor the child is opaque; one opaque control of
  // the two is enough to suppress it.
  for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                        Case{true, true, false}}) {
    auto* parent = Add<TProbeControl>(Form, "", Bounds(10, 10, 100, 80));
    auto* child = Add<TProbeGraphic>(parent, "", Bounds(5, 6, 20, 10));
    SetOpaque(parent, c.ParentOpaque);
    SetOpaque(child, c.ChildOpaque);
    Settle();
    child->Invalidate();
    EXPECT_EQ(Window(parent).UpdateRegion, TRegion(Bounds(5, 6, 20, 10)));
    EXPECT_EQ(Window(parent).Erase, c.Erase) << c.ParentOpaque << c.ChildOpaque;
    // The form's own window is not involved.
    EXPECT_TRUE(Window(Form).UpdateRegion.IsEmpty());
    TComponent::Free(child);
    TComponent::Free(parent);
  }
}

TEST_F(InvalidateTest, WindowedControlsInvalidateTheirWholeClientArea) {
  for (bool opaque : {false, true}) {
    auto* panel = Add<TProbeControl>(Form, "", Bounds(10, 10, 50, 40));
    SetOpaque(panel, opaque);
    Settle();
    panel->Invalidate();
    EXPECT_EQ(Window(panel).UpdateRegion, TRegion(Bounds(0, 0, 50, 40)));
    EXPECT_EQ(Window(panel).Erase, !opaque);
    EXPECT_TRUE(Window(Form).UpdateRegion.IsEmpty());
    TComponent::Free(panel);
  }
}

TEST_F(InvalidateTest, InvalidatingOutsideTheClientAreaAddsNothing) {
  auto* panel = Add<TProbeControl>(Form, "", Bounds(10, 10, 50, 40));
  Settle();
  // The client area is 50 wide and this rectangle starts at x = 60, so nothing remains after
  // clipping, and the erase request of true leaves no mark either.
  const TRect outside = Bounds(60, 0, 10, 10);
  panel->InvalidateRect(&outside, true);
  EXPECT_TRUE(Window(panel).UpdateRegion.IsEmpty());
  EXPECT_FALSE(Window(panel).Erase);
  // Spans 45..55 by 35..45; clipped to the 50x40 client area, 5x5 remains.
  const TRect across = Bounds(45, 35, 10, 10);
  panel->InvalidateRect(&across, false);
  EXPECT_EQ(Window(panel).UpdateRegion, TRegion(Bounds(45, 35, 5, 5)));
}

TEST_F(InvalidateTest, MovingAWindowlessControlRepaintsBothPlaces) {
  auto* child = Add<TProbeGraphic>(Form, "", Bounds(5, 5, 10, 10));
  SetOpaque(child, true);
  Settle();
  child->SetLeft(30);
  // The two places, x 5..15 and x 30..40, do not touch, so the expected region has a gap rather
  // than being one bounding rectangle.
  TRegion both(Bounds(5, 5, 10, 10));
  both.Union(Bounds(30, 5, 10, 10));
  EXPECT_EQ(Window(Form).UpdateRegion, both);
  // The old place is uncovered: it is erased even though the control is opaque.
  EXPECT_TRUE(Window(Form).Erase);
  // Hidden controls invalidate nothing when they move.
  Settle();
  child->SetVisible(false);
  EXPECT_EQ(Window(Form).UpdateRegion, TRegion(Bounds(30, 5, 10, 10)));
  // Hiding has just left the rectangle at 30 pending; without painting it away, the check after
  // the move could not show that moving added nothing.
  Settle();
  child->SetLeft(60);
  EXPECT_TRUE(Window(Form).UpdateRegion.IsEmpty());
}

TEST_F(InvalidateTest, WindowedChangesUncoverWhatLiesBelow) {
  // Below sits at the form's origin, so an area has the same coordinates in both windows and the
  // same rectangles can be expected from each.
  auto* below = Add<TProbeControl>(Form, "Below", Bounds(0, 0, 100, 100));
  auto* above = Add<TProbeControl>(Form, "Above", Bounds(50, 50, 40, 40));
  Settle();

  // Hiding: the parent and the sibling below repaint the area, erasing.
  above->SetVisible(false);
  EXPECT_EQ(Window(Form).UpdateRegion, TRegion(Bounds(50, 50, 40, 40)));
  EXPECT_EQ(Window(below).UpdateRegion, TRegion(Bounds(50, 50, 40, 40)));
  EXPECT_TRUE(Window(below).Erase);
  // Showing repaints the window itself as well.
  Settle();
  above->SetVisible(true);
  EXPECT_EQ(Window(above).UpdateRegion, TRegion(Bounds(0, 0, 40, 40)));
  EXPECT_TRUE(Window(above).Erase);

  // Shrinking: only the strip it gave up is uncovered; the window redraws wholly.
  Settle();
  // The width drops from 40 to 30, so x 50..90 becomes 50..80 and the strip 80..90 is uncovered.
  above->SetBounds(50, 50, 30, 40);
  EXPECT_EQ(Window(below).UpdateRegion, TRegion(Bounds(80, 50, 10, 40)));
  EXPECT_EQ(Window(above).UpdateRegion, TRegion(Bounds(0, 0, 30, 40)));

  // A shape uncovers what it cuts away.
  Settle();
  // The shape is in the window's own coordinates: keeping x 0..10 of 30 cuts away 10..30, which is
  // 60..80 in the window below. The window's own pending region is still its full 30x40, not just
  // the shape.
  SetWindowRgn(above->GetHandle(), CreateRectRgn(0, 0, 10, 40), true);
  EXPECT_EQ(Window(below).UpdateRegion, TRegion(Bounds(60, 50, 20, 40)));
  EXPECT_EQ(Window(above).UpdateRegion, TRegion(Bounds(0, 0, 30, 40)));
}

TEST_F(InvalidateTest, MovingAWindowRepaintsItsChildrenToo) {
  auto* outer = Add<TProbeControl>(Form, "Outer", Bounds(0, 0, 100, 100));
  auto* inner = Add<TProbeControl>(outer, "Inner", Bounds(10, 10, 20, 20));
  Settle();
  // The inner window keeps its place within the outer one, yet all of it becomes pending. The form
  // gets only the 5 pixel strip that was left behind.
  outer->SetLeft(5);
  EXPECT_EQ(Window(inner).UpdateRegion, TRegion(Bounds(0, 0, 20, 20)));
  EXPECT_EQ(Window(Form).UpdateRegion, TRegion(Bounds(0, 0, 5, 100)));
}

}  // namespace
