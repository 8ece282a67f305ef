/*
 * Drives a TFormEngine with mouse calls over a few overlapping fake controls and checks which
 * control each call reaches. The controls record the messages and mouse input they get, and the
 * tests count those records or compare positions. Hover, capture, popup and focus are state inside
 * the engine that carries over from call to call, so the steps of a test depend on the ones before
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeWindows.h"
#include "platform/graphics/geometry/RegionHandle.h"

namespace {

class InputTest : public ::testing::Test {
protected:
  InputTest() : Engine(Root, Form) {
    Root.Engine = &Engine;
    // The same size as Root, so points from (0, 0) to (199, 149) lie in the client area.
    Engine.Surface().Resize(200, 150, 0);
    // The region is in B's own coordinates. B starts at x = 60, so the strip cut away is x = 60 to
    // 69 in Root.
    SetWindowRgn(B.Window.get(), CreateRectRgn(10, 0, 100, 60), false);  // B's left strip is A's
  }
  static int Count(const TFakeControl& c, unsigned msg) {
    return static_cast<int>(std::count(c.Messages.begin(), c.Messages.end(), msg));
  }
  // Counts since the control was made, as the records are never cleared; later checks include
  // earlier input.
  static int Count(const TFakeControl& c, TMouseAction action) {
    return static_cast<int>(
        std::count_if(c.Mouse.begin(), c.Mouse.end(), [&](const TMouseInput& m) { return m.Action == action; }));
  }

  // The order of these members matters. Root and Form must exist before the Engine that takes
  // them, and each control adds itself to its parent's Children when built, so a later sibling
  // lies above an earlier one: B over A, G2 over G1.
  TFakeForm Form;
  TFakeControl Root{nullptr, Rect(0, 0, 200, 150), clWhite};
  TFormEngine Engine;
  TFakeControl A{&Root, Bounds(10, 10, 100, 80), clRed};
  TFakeControl A1{&A, Bounds(5, 5, 30, 30), clLime};
  TFakeControl G1{&A, Bounds(40, 40, 20, 20), clYellow, false};
  TFakeControl G2{&A, Bounds(50, 50, 20, 20), clAqua, false};
  TFakeControl B{&Root, Bounds(60, 30, 100, 60), clBlue};
};

TEST_F(InputTest, HitTestingFollowsOrderShapesAndEnabling) {
  struct Case {
    TPoint P;
    TInputTarget* Want;
    const char* Why;
  };
  // Points are in Root's coordinates. At (65, 68) G1 covers 50 to 69 and G2 60 to 79 both ways, so
  // the upper G2 wins; B's bounds hold the point too, but only in the strip its shape leaves out.
  const Case cases[] = {{{150, 120}, &Root, "root"},
                        {{20, 20}, &A1, "windowed grandchild"},
                        {{55, 55}, &G1, "windowless child"},
                        {{65, 68}, &G2, "upper windowless child wins, outside B's shape"},
                        {{75, 75}, &B, "B above A's windowless children"},
                        {{200, 10}, nullptr, "outside the client area"}};
  for (const Case& c : cases) EXPECT_EQ(Engine.ControlAtPos(c.P, false), c.Want) << c.Why;
  // A disabled windowless child lets the point through to G1 below it. Passing true finds disabled
  // controls as well.
  G2.Enabled = false;
  EXPECT_EQ(Engine.ControlAtPos({65, 68}, false), &G1);
  EXPECT_EQ(Engine.ControlAtPos({65, 68}, true), &G2);
  A.Enabled = false;  // a disabled window swallows the point
  // A1 is itself enabled, but its disabled parent ends the search, and Root is not tried instead.
  EXPECT_EQ(Engine.ControlAtPos({20, 20}, false), nullptr);
  EXPECT_EQ(Engine.ControlAtPos({20, 20}, true), &A1);
}

TEST_F(InputTest, HoverFollowsTheMouseAndTheCaptureKeepsIt) {
  Engine.MouseMove(20, 20, {});
  EXPECT_EQ(Engine.MouseControl(), &A1);
  EXPECT_EQ(Count(A1, CM_MOUSEENTER), 1);
  Engine.MouseMove(75, 75, {});
  EXPECT_EQ(Count(A1, CM_MOUSELEAVE), 1);
  EXPECT_EQ(Count(B, CM_MOUSEENTER), 1);
  EXPECT_EQ(Count(B, TMouseAction::Move), 1);

  A1.Captures = true;
  Engine.MouseDown(mbLeft, 20, 20, {}, 0);
  EXPECT_EQ(Engine.CaptureControl(), &A1);
  Engine.MouseMove(150, 120, {ssLeft});
  // Two counts the opening move to (20, 20) and this one; the press adds no move.
  EXPECT_EQ(Count(A1, TMouseAction::Move), 2);  // the move goes to the capture
  EXPECT_EQ(A1.Mouse.back().Pos, (TPoint{135, 105}));  // in A1's client coordinates
  EXPECT_EQ(Count(Root, TMouseAction::Move), 0);
  Engine.MouseUp(mbLeft, 150, 120, {ssLeft});
  EXPECT_EQ(Count(A1, TMouseAction::Up), 1);
  EXPECT_EQ(Engine.CaptureControl(), nullptr);  // released with the left button

  // Only the left button captures.
  Engine.MouseDown(mbRight, 20, 20, {}, 1000);
  EXPECT_EQ(Engine.CaptureControl(), nullptr);
  Engine.MouseUp(mbRight, 20, 20, {});

  Engine.MouseLeave();
  EXPECT_EQ(Engine.MouseControl(), nullptr);
  EXPECT_EQ(Count(Root, CM_MOUSELEAVE), 1);
}

TEST_F(InputTest, APopupHearsTheMouseAnywhereUntilClosed) {
  Engine.OpenPopup(B);
  Engine.MouseDown(mbLeft, 20, 20, {}, 0);  // over A1
  Engine.MouseUp(mbLeft, 20, 20, {});
  Engine.MouseMove(-5, -5, {});             // outside the client area too
  EXPECT_TRUE(A1.Mouse.empty());
  // The press, the release and the move all went to B. Positions are relative to its origin (60,
  // 30), so (20, 20) arrives as (-40, -10), and negative values are normal.
  ASSERT_EQ(B.Mouse.size(), 3u);
  EXPECT_EQ(B.Mouse[0].Pos, (TPoint{-40, -10}));
  EXPECT_EQ(B.Mouse[2].Pos, (TPoint{-65, -35}));
  Engine.ClosePopup(A);  // another control's close leaves it open
  EXPECT_EQ(Engine.Popup(), &B);

  // A press that captures keeps the mouse from the popup until its release.
  B.Captures = true;
  // The popup is closed first so that the press reaches B by its position and B takes the capture.
  Engine.ClosePopup(B);
  Engine.MouseDown(mbLeft, 75, 75, {}, 5000);
  Engine.OpenPopup(A1);
  Engine.MouseMove(20, 20, {ssLeft});
  // The first move dates from B's time as popup. This one lies over A1, the open popup, and still
  // goes to the capture.
  EXPECT_EQ(Count(B, TMouseAction::Move), 2);
  Engine.MouseUp(mbLeft, 20, 20, {ssLeft});
  Engine.MouseMove(150, 120, {});
  // With the capture gone, the popup A1 hears a move that lies over Root.
  EXPECT_EQ(Count(A1, TMouseAction::Move), 1);
  EXPECT_EQ(Engine.CaptureControl(), nullptr);
}

TEST_F(InputTest, ForgettingAControlDropsWhatStandsInIt) {
  A1.Captures = true;
  Engine.MouseMove(20, 20, {});
  Engine.MouseDown(mbLeft, 20, 20, {}, 0);
  Engine.OpenPopup(A1);
  Engine.SetFocus(&A1);
  // B is unrelated to A1, so forgetting it must leave the engine's state alone.
  Engine.Forget(B);
  EXPECT_EQ(Engine.MouseControl(), &A1);
  // A is only the parent of A1, yet all four references to A1 must go: forgetting a control covers
  // everything inside it.
  Engine.Forget(A);
  EXPECT_EQ(Engine.MouseControl(), nullptr);
  EXPECT_EQ(Engine.CaptureControl(), nullptr);
  EXPECT_EQ(Engine.Popup(), nullptr);
  EXPECT_EQ(Engine.Focus(), nullptr);
}

}  // namespace
