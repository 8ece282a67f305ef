#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <random>
#include <string>

#include "FakeWindows.h"
#include "platform/graphics/geometry/RegionHandle.h"

namespace {

// The colour a pixel of the form's client area must show, found the slow
// way: walk down from the root, into the topmost showing windowed child
// whose rectangle and shape hold the point, else the topmost windowless one.
TColor Expected(const TFakeControl& root, TPoint p) {
  const TFakeControl* w = &root;
  for (;;) {
    const TFakeControl* next = nullptr;
    for (auto it = w->Children.rbegin(); it != w->Children.rend(); ++it) {
      const TFakeControl* c = *it;
      if (!c->Visible || !c->Window || !c->Bounds.Contains(p)) continue;
      const TPoint q{p.x - c->Bounds.Left, p.y - c->Bounds.Top};
      if (const TRegion* shape = RegionOf(c->Window->Shape); shape && !shape->Contains(q)) continue;
      next = c;
      break;
    }
    if (!next) break;
    p = {p.x - next->Bounds.Left, p.y - next->Bounds.Top};
    w = next;
  }
  for (auto it = w->Children.rbegin(); it != w->Children.rend(); ++it)
    if (!(*it)->Window && (*it)->Visible && (*it)->Bounds.Contains(p)) return (*it)->Color;
  return w->Color;
}

class EngineFixture : public ::testing::Test {
protected:
  static constexpr int W = 200, H = 150;
  EngineFixture() : Root(nullptr, Rect(0, 0, W, H), clWhite), Engine(Root, Form) {
    Root.Engine = &Engine;
    Engine.Surface().Resize(W, H, 0);
  }

  // Names the first few pixels that differ from the model.
  ::testing::AssertionResult MatchesModel() {
    std::string diffs;
    int count = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const std::uint32_t want = ColorToPixel(Expected(Root, {x, y})), got = Engine.Surface().Pixel(x, y);
        if (want == got) continue;
        if (++count <= 6) {
          char line[80];
          std::snprintf(line, sizeof line, "\n  (%d,%d): %08X, expected %08X", x, y, got, want);
          diffs += line;
        }
      }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << diffs;
  }
  std::uint32_t Px(int x, int y) { return Engine.Surface().Pixel(x, y); }

  TFakeForm Form;
  TFakeControl Root;
  TFormEngine Engine;
};

// Two overlapping siblings, the lower one with a windowed and a windowless
// child, the upper one shaped, a hidden window above them all and a child
// reaching beyond its parent.
class SceneTest : public EngineFixture {
protected:
  SceneTest() {
    Hidden.Visible = false;
    SetWindowRgn(B.Window.get(), CreateRectRgn(10, 0, 80, 40), false);
    Root.InvalidateAll();
    Engine.PaintPending();
  }
  TFakeControl A{&Root, Bounds(10, 10, 100, 80), clRed};
  TFakeControl A1{&A, Bounds(5, 5, 30, 30), clLime};
  TFakeControl A2{&A, Bounds(20, 50, 100, 20), clYellow, false};  // windowless
  TFakeControl A3{&A, Bounds(80, 60, 40, 40), clAqua};            // reaches out of A
  TFakeControl B{&Root, Bounds(60, 30, 100, 60), clBlue};
  TFakeControl Hidden{&Root, Bounds(0, 0, W, H), clBlack};
};

TEST_F(SceneTest, FullPaintShowsEveryWindowInItsVisibleArea) {
  EXPECT_TRUE(MatchesModel());
  struct Case {
    int X, Y;
    TColor Want;
    const char* Why;
  } cases[] = {{12, 12, clRed, "A"},
               {16, 16, clLime, "A's windowed child"},
               {35, 65, clYellow, "A's windowless child"},
               {75, 65, clBlue, "B above A and A's windowless child"},
               {62, 35, clRed, "A beside B's shape"},
               {105, 85, clAqua, "A3 inside A"},
               {115, 85, clWhite, "A3 beyond A"},
               {150, 100, clWhite, "root"}};
  for (const Case& c : cases) EXPECT_EQ(Px(c.X, c.Y), ColorToPixel(c.Want)) << c.Why;
}

TEST_F(SceneTest, RepaintOfOneWindowChangesOnlyItsVisibleArea) {
  const TSurface before = Engine.Surface();
  const int bPaints = B.Paints, a1Paints = A1.Paints;
  A.Color = clMaroon;
  TFormEngine::InvalidateRect(*A.Window, nullptr, false);
  const TRegion painted = Engine.PaintPending();
  EXPECT_TRUE(MatchesModel());
  // What A shows: its rectangle less B's shape and less its windowed children.
  TRegion want(Bounds(10, 10, 100, 80));
  want.Subtract(Bounds(70, 30, 40, 40)).Subtract(Bounds(15, 15, 30, 30)).Subtract(Bounds(90, 70, 20, 20));
  EXPECT_EQ(painted, want);
  EXPECT_EQ(B.Paints, bPaints);
  EXPECT_EQ(A1.Paints, a1Paints);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (want.Contains(x, y)) continue;
      ASSERT_EQ(Px(x, y), before.Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST_F(SceneTest, PartOfAWindowPaintsOnlyThatPart) {
  A.Color = clMaroon;
  const TRect part = Bounds(0, 0, 4, 100);  // clipped to A's client area
  TFormEngine::InvalidateRect(*A.Window, &part, false);
  EXPECT_EQ(Engine.PaintPending(), TRegion(Bounds(10, 10, 4, 80)));
  EXPECT_EQ(Px(13, 50), ColorToPixel(clMaroon));
  EXPECT_EQ(Px(14, 50), ColorToPixel(clRed));
}

TEST_F(SceneTest, HiddenOrCoveredWindowsDoNotPaint) {
  const int a1Paints = A1.Paints;
  const TRect under = Bounds(0, 0, 5, 5);
  A1.Color = clGreen;
  // B covers none of A1, but A1 is hidden: nothing of it is painted.
  A1.Visible = false;
  TFormEngine::InvalidateRect(*A1.Window, nullptr, false);
  EXPECT_TRUE(Engine.PaintPending().IsEmpty());
  EXPECT_EQ(A1.Paints, a1Paints);
  // A part of A lying wholly under B's shape paints nothing either.
  A1.Visible = true;
  TFormEngine::InvalidateRect(*A.Window, &under, false);
  B.Bounds = Bounds(0, 0, W, H);
  SetWindowRgn(B.Window.get(), HRGN::None, false);
  const int aPaints = A.Paints;
  EXPECT_TRUE(Engine.PaintPending().IsEmpty());
  EXPECT_EQ(A.Paints, aPaints);
}

TEST_F(SceneTest, WindowsChangedOutsideThePassAreRepaintedAsTheModelSays) {
  // Random changes of colour, order, visibility and shapes, each followed by
  // a full repaint: every pixel must follow.
  std::mt19937 random(7);
  TFakeControl* windows[] = {&A, &A1, &A3, &B};
  for (int round = 0; round < 40; ++round) {
    TFakeControl& w = *windows[random() % 4];
    switch (random() % 4) {
      case 0: w.Color = static_cast<TColor>(random() & 0xFFFFFF); break;
      case 1: w.Visible = !w.Visible; break;
      case 2: {
        auto& siblings = w.Parent->Children;
        std::erase(siblings, &w);
        siblings.insert(siblings.begin() + static_cast<long>(random() % (siblings.size() + 1)), &w);
        break;
      }
      default: {
        const int x = static_cast<int>(random() % 40), y = static_cast<int>(random() % 30);
        SetWindowRgn(w.Window.get(), CreateRectRgn(x, y, x + 30, y + 25), false);
      }
    }
    Root.InvalidateAll();
    Engine.PaintPending();
    ASSERT_TRUE(MatchesModel()) << "round " << round;
  }
}

// What the engine keeps of each window's clipping between passes must follow
// every change the controls make, each invalidating only what it uncovers
// and the window it changes: after each change, and after each window is
// then repainted on its own in a new colour, every pixel is as the model says.
class KeptClippingTest : public SceneTest {
protected:
  ::testing::AssertionResult RepaintsAloneMatchTheModel() {
    const std::pair<const char*, TFakeControl*> windows[] = {
        {"Root", &Root}, {"A", &A}, {"A1", &A1}, {"A3", &A3}, {"B", &B}, {"Hidden", &Hidden}};
    for (const auto& [name, w] : windows) {
      NextColor = (NextColor + 0x3B1D2F) & 0xFFFFFF;
      w->Recolor(static_cast<TColor>(NextColor));
      Engine.PaintPending();
      if (::testing::AssertionResult r = MatchesModel(); !r) return r << "\n  after repainting " << name << " alone";
    }
    return ::testing::AssertionSuccess();
  }
  // A new window on top of its siblings, as a control creates it.
  TFakeControl& AddWindow(TFakeControl& parent, TRect bounds) {
    Added.push_back(std::make_unique<TFakeControl>(&parent, bounds, clPurple));
    TFormEngine::InvalidateRect(*Added.back()->Window, nullptr, true);
    return *Added.back();
  }
  std::uint32_t NextColor = 0x102030;
  std::vector<std::unique_ptr<TFakeControl>> Added;
};

TEST_F(KeptClippingTest, FollowsEveryChange) {
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a sibling above given an equal shape",
       [&] {
         const std::uint64_t stamp = B.Window->ShapeStamp;
         SetWindowRgn(B.Window.get(), CreateRectRgn(10, 0, 80, 40), true);
         EXPECT_EQ(B.Window->ShapeStamp, stamp) << "an equal shape counts as no change";
       }},
      {"a sibling above reshaped", [&] { SetWindowRgn(B.Window.get(), CreateRectRgn(0, 10, 50, 60), true); }},
      {"a sibling above moved", [&] { B.MoveTo(Bounds(40, 50, 100, 60)); }},
      {"a sibling above unshaped", [&] { SetWindowRgn(B.Window.get(), HRGN::None, true); }},
      {"a sibling above hidden", [&] { B.Show(false); }},
      {"a sibling above shown", [&] { B.Show(true); }},
      {"the lower window raised", [&] { A.MoveInOrder(99); }},
      {"the upper window lowered", [&] { A.MoveInOrder(0); }},
      {"an ancestor moved", [&] { A.MoveTo(Bounds(30, 20, 100, 80)); }},
      {"an ancestor shrunk", [&] { A.MoveTo(Bounds(30, 20, 60, 50)); }},
      {"a child reparented to a sibling of its parent", [&] { A1.MoveToParent(&B); }},
      {"a child reparented to the top", [&] { A3.MoveToParent(&Root); }},
      {"a child moved in its new parent", [&] { A1.MoveTo(Bounds(0, 0, 40, 20)); }},
      {"a window added above", [&] { AddWindow(Root, Bounds(20, 20, 50, 50)); }},
      {"a window added inside", [&] { AddWindow(B, Bounds(10, 5, 20, 20)); }},
      {"a window destroyed",
       [&] {
         TFakeControl& gone = *Added.front();
         std::erase(Root.Children, &gone);
         TFormEngine::InvalidateArea(Root, gone.Bounds, true);
         Added.erase(Added.begin());
       }},
      {"a window's window recreated",
       [&] {
         // The new window where the old one was, as an allocator may well place it.
         std::destroy_at(A.Window.get());
         std::construct_at(A.Window.get(), &A);
         TFormEngine::InvalidateArea(A, A.TargetClientRect(), true);
       }},
      {"a window shown over all", [&] { Hidden.Show(true); }},
  };
  ASSERT_TRUE(RepaintsAloneMatchTheModel());
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    Engine.PaintPending();
    ASSERT_TRUE(MatchesModel());
    ASSERT_TRUE(RepaintsAloneMatchTheModel());
  }
}

TEST_F(KeptClippingTest, FollowsRandomChanges) {
  std::mt19937 random(11);
  TFakeControl* windows[] = {&A, &A1, &A3, &B};
  TFakeControl* parents[] = {&Root, &A, &B};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 120; ++round) {
    TFakeControl& w = *windows[pick(4)];
    switch (pick(6)) {
      case 0: w.Recolor(static_cast<TColor>(random() & 0xFFFFFF)); break;
      case 1: w.MoveTo(Bounds(pick(150) - 20, pick(110) - 20, pick(90) + 1, pick(70) + 1)); break;
      case 2: {
        const int x = pick(40), y = pick(30);
        SetWindowRgn(w.Window.get(), pick(4) ? CreateRectRgn(x, y, x + 40, y + 35) : HRGN::None, true);
        break;
      }
      case 3: w.Show(!w.Visible); break;
      case 4: w.MoveInOrder(static_cast<std::size_t>(pick(4))); break;
      default:
        // Only the leaves change parents, so no window lands inside itself.
        if (&w == &A1 || &w == &A3) w.MoveToParent(parents[pick(3)]);
    }
    Engine.PaintPending();
    ASSERT_TRUE(MatchesModel()) << "round " << round;
  }
}

// Paint waiting in a window that is hidden, or inside one, is kept: shown
// again without a new request, the window paints it.
TEST_F(SceneTest, PaintWaitingInAHiddenWindowIsKeptUntilItShows) {
  for (TFakeControl* hidden : {&A1, &A}) {
    SCOPED_TRACE(hidden == &A ? "its parent hidden" : "itself hidden");
    A1.Color = static_cast<TColor>(A1.Color ^ 0x00FF00);
    TFormEngine::InvalidateRect(*A1.Window, nullptr, false);
    hidden->Visible = false;
    const int paints = A1.Paints;
    Engine.PaintPending();
    EXPECT_EQ(A1.Paints, paints);
    hidden->Visible = true;
    EXPECT_EQ(Engine.PaintPending(), TRegion(Bounds(15, 15, 30, 30)));
    EXPECT_TRUE(MatchesModel());
  }
}

TEST_F(SceneTest, AWindowMovedToAnotherParentWhileWaitingIsPaintedThere) {
  A1.Recolor(clGreen);
  A1.MoveToParent(&B);
  const int aPaints = A.Paints;
  Engine.PaintPending();
  EXPECT_TRUE(MatchesModel());
  EXPECT_EQ(A.Paints, aPaints + 1);  // where A1 was
  // Nothing waits any more, on the old way to it or the new one.
  EXPECT_TRUE(Engine.PaintPending().IsEmpty());
}

TEST_F(EngineFixture, ManySiblingsClipEachOtherInOrder) {
  // Overlapping siblings, each a pixel right of the one below it: each
  // shows the one column that no later sibling covers.
  std::vector<std::unique_ptr<TFakeControl>> siblings;
  for (int i = 0; i < 60; ++i)
    siblings.push_back(std::make_unique<TFakeControl>(&Root, Bounds(i, 5, 20, 20),
                                                      static_cast<TColor>(0x010203 * (i + 1))));
  Root.InvalidateAll();
  const TRegion painted = Engine.PaintPending();
  EXPECT_TRUE(MatchesModel());
  EXPECT_EQ(painted, TRegion(Bounds(0, 0, W, H)));
  siblings[30]->Color = clRed;
  TFormEngine::InvalidateRect(*siblings[30]->Window, nullptr, false);
  EXPECT_EQ(Engine.PaintPending(), TRegion(Bounds(30, 5, 1, 20)));
  EXPECT_TRUE(MatchesModel());
}

// Erasing leaves out what a window says its paint writes whole: a window
// that paints nothing shows the erase colour around that rectangle and the
// old pixels inside it (here the part of it inside the update region).
TEST_F(EngineFixture, ErasingLeavesOutTheOpaqueRectangle) {
  TFakeControl a(&Root, Bounds(20, 20, 100, 80), clRed);
  Root.InvalidateAll();
  Engine.PaintPending();
  a.FillsClient = false;
  a.Opaque = Rect(10, 10, 40, 30);
  const std::uint32_t old = 0xFF123456u;
  Engine.Surface().FillRect(Bounds(0, 0, W, H), old);
  const TRect part = Rect(0, 20, 100, 80);
  TFormEngine::InvalidateRect(*a.Window, &part, true);
  Engine.PaintPending();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const bool updated = Bounds(20, 40, 100, 60).Contains({x, y});
      const bool opaque = Rect(30, 30, 60, 50).Contains({x, y});
      ASSERT_EQ(Px(x, y), updated && !opaque ? ColorToPixel(clRed) : old) << x << "," << y;
    }
}

TEST_F(EngineFixture, AWindowAddedWhilePaintingWaitsForTheNextPass) {
  TFakeControl a(&Root, Bounds(0, 0, 50, 50), clRed), b(&Root, Bounds(60, 0, 50, 50), clBlue);
  std::unique_ptr<TFakeControl> late;
  b.OnPaint = [&] {
    if (late) return;
    late = std::make_unique<TFakeControl>(&Root, Bounds(100, 100, 20, 20), clLime);
    TFormEngine::InvalidateRect(*late->Window, nullptr, false);
  };
  Root.InvalidateAll();
  Engine.PaintPending();
  EXPECT_EQ(late->Paints, 0);
  Engine.PaintPending();
  EXPECT_EQ(late->Paints, 1);
  EXPECT_TRUE(MatchesModel());
}

TEST_F(EngineFixture, WindowsInvalidatedByAPaintLaterInThePassArePaintedInIt) {
  // A's paint invalidates its child and the sibling above it, which
  // overlaps it: both show their new colours after one pass.
  TFakeControl a(&Root, Bounds(10, 10, 80, 80), clRed), a1(&a, Bounds(10, 10, 20, 20), clLime),
      b(&Root, Bounds(50, 50, 80, 80), clBlue);
  Root.InvalidateAll();
  Engine.PaintPending();
  a.OnPaint = [&] {
    a1.Color = clGreen;
    TFormEngine::InvalidateRect(*a1.Window, nullptr, false);
    b.Color = clNavy;
    TFormEngine::InvalidateRect(*b.Window, nullptr, false);
  };
  TFormEngine::InvalidateRect(*a.Window, nullptr, false);
  Engine.PaintPending();
  EXPECT_EQ(a1.Paints, 2);
  EXPECT_EQ(b.Paints, 2);
  EXPECT_TRUE(MatchesModel());
}

TEST_F(EngineFixture, AWindowReplacedByItsOwnPaintIsPaintedInTheNextPass) {
  TFakeControl a(&Root, Bounds(10, 10, 50, 50), clRed);
  bool replaced = false;
  a.OnPaint = [&] {
    if (replaced) return;
    replaced = true;
    a.Window = std::make_unique<TWindow>(&a);
    TFormEngine::InvalidateRect(*a.Window, nullptr, false);
  };
  Root.InvalidateAll();
  Engine.PaintPending();
  a.Color = clBlue;
  EXPECT_EQ(Engine.PaintPending(), TRegion(Bounds(10, 10, 50, 50)));
  EXPECT_TRUE(MatchesModel());
}

}  // namespace
