#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "platform/graphics/geometry/RegionHandle.h"
#include "platform/windowing/MenuBar.h"

using namespace sc;

namespace {

// A parent P at (10,10) 100x80 filled red, holding a windowed child C at
// (20,20) 30x30 filled blue and two overlapping windowless children G1
// (green, 5..35) and G2 (yellow, 15..45) whose Paint tries to fill far
// beyond its bounds.
class PaintPassTest : public ControlsFixture {
protected:
  PaintPassTest() {
    P = Add<TProbeControl>(Form, "P", Bounds(10, 10, 100, 80), clRed);
    C = Add<TProbeControl>(P, "C", Bounds(20, 20, 30, 30), clBlue);
    G1 = Add<TProbeGraphic>(P, "G1", Bounds(5, 5, 30, 30), clGreen);
    G2 = Add<TProbeGraphic>(P, "G2", Bounds(15, 15, 30, 30));
    G2->OnPaint = [](TCanvas& canvas) {
      canvas.Brush.SetColor(clYellow);
      canvas.FillRect(Rect(-100, -100, 200, 200));
    };
    ShowAndPaint();
  }
  // A pixel in P's client coordinates.
  std::uint32_t InP(int x, int y) const { return Px(10 + x, 10 + y); }

  TProbeControl *P, *C;
  TProbeGraphic *G1, *G2;
};

TEST_F(PaintPassTest, EachLayerPaintsOnlyItsOwnArea) {
  struct Case {
    int X, Y;
    TColor Want;
    const char* Why;
  };
  for (const Case& c : {Case{2, 2, clRed, "parent"}, Case{7, 7, clGreen, "first windowless child"},
                        Case{17, 17, clYellow, "later windowless child on top"},
                        Case{22, 22, clBlue, "windowed child above windowless ones"},
                        Case{47, 16, clRed, "right of G2: its paint is clipped"},
                        Case{16, 46, clRed, "below G2"}, Case{60, 60, clRed, "parent"},
                        Case{99, 79, clRed, "parent's last pixel"}, Case{100, 79, clWhite, "beyond the parent"}})
    EXPECT_EQ(InP(c.X, c.Y), Pix(c.Want)) << c.Why << " at " << c.X << "," << c.Y;
  EXPECT_EQ(Px(5, 5), Pix(clWhite));
}

TEST_F(PaintPassTest, ParentRepaintLeavesWindowedChildrenAlone) {
  const int childPaints = C->Paints, g1Paints = G1->Paints;
  P->Fill = clMaroon;
  C->Fill = clLime;  // would show if C were repainted
  P->Invalidate();
  Form->PaintPending();
  EXPECT_EQ(InP(60, 60), Pix(clMaroon));
  EXPECT_EQ(InP(22, 22), Pix(clBlue));
  EXPECT_EQ(C->Paints, childPaints);
  // Windowless children are painted again, after the parent, on top of it.
  EXPECT_EQ(G1->Paints, g1Paints + 1);
  EXPECT_EQ(InP(7, 7), Pix(clGreen));
  EXPECT_EQ(InP(17, 17), Pix(clYellow));
}

TEST_F(PaintPassTest, PixelsOutsideTheUpdateRegionAreKept) {
  P->Fill = clMaroon;
  const TRect corner = Bounds(60, 60, 10, 5);
  P->InvalidateRect(&corner, false);
  const TRegion painted = Form->PaintPending();
  EXPECT_EQ(painted, TRegion(Offset(corner, 10, 10)));
  for (int y = 58; y < 68; ++y)
    for (int x = 58; x < 72; ++x)
      EXPECT_EQ(InP(x, y), Pix(corner.Contains({x, y}) ? clMaroon : clRed)) << x << "," << y;
  EXPECT_EQ(InP(7, 7), Pix(clGreen));
}

TEST_F(PaintPassTest, WindowlessInvalidateRepaintsParentAndChildrenInItsRectangleOnly) {
  const int g2Paints = G2->Paints;
  P->Fill = clMaroon;
  G1->Fill = clTeal;
  G1->Invalidate();
  const TRegion painted = Form->PaintPending();
  TRegion want(Bounds(15, 15, 30, 30));  // G1 on the surface
  want.Subtract(Bounds(30, 30, 30, 30));  // less C
  EXPECT_EQ(painted, want);
  EXPECT_EQ(InP(7, 7), Pix(clTeal));
  EXPECT_EQ(InP(17, 17), Pix(clYellow));  // G2 painted again above G1
  EXPECT_EQ(G2->Paints, g2Paints + 1);
  EXPECT_EQ(InP(40, 8), Pix(clRed));      // outside G1: untouched
}

TEST_F(PaintPassTest, ErasingFillsWithTheControlsColour) {
  auto* plain = Add<TProbeControl>(Form, "Plain", Bounds(150, 10, 20, 20));
  auto* opaque = Add<TProbeControl>(Form, "Opaque", Bounds(150, 40, 20, 20), clNavy);
  Form->PaintPending();
  TControlStyle style = opaque->GetControlStyle();
  opaque->SetControlStyle(style.Include(csOpaque));
  opaque->Fill = clNone;
  plain->SetColor(clAqua);  // repaints, erasing: nothing else draws there
  opaque->SetColor(clAqua);
  Form->PaintPending();
  EXPECT_EQ(Px(155, 15), Pix(clAqua));
  EXPECT_EQ(Px(155, 45), Pix(clNavy));  // not erased: the old pixels stay
}

TEST_F(PaintPassTest, WindowShapeLimitsPaintingAndHits) {
  C->Fill = clNavy;
  SetWindowRgn(C->GetHandle(), CreateRectRgn(0, 0, 10, 10), true);
  Form->PaintPending();
  EXPECT_EQ(InP(25, 25), Pix(clNavy));  // C (5,5): inside the shape
  EXPECT_EQ(InP(45, 45), Pix(clRed));   // C (25,25): cut away, the parent shows
  EXPECT_EQ(InP(32, 32), Pix(clYellow));  // C (12,12): G2 shows through
  EXPECT_EQ(Form->ControlAtPos({10 + 25, 10 + 25}, false), C);
  EXPECT_EQ(Form->ControlAtPos({10 + 45, 10 + 45}, false), P);
  EXPECT_EQ(Form->ControlAtPos({10 + 32, 10 + 32}, false), G2);
}

TEST_F(PaintPassTest, SiblingsAboveAreNeverPaintedOver) {
  auto* low = Add<TProbeControl>(Form, "Low", Bounds(120, 10, 40, 40), clGreen);
  auto* high = Add<TProbeControl>(Form, "High", Bounds(140, 30, 40, 40), clBlue);
  Form->PaintPending();
  low->Fill = clLime;
  low->Invalidate();
  Form->PaintPending();
  EXPECT_EQ(Px(125, 15), Pix(clLime));
  EXPECT_EQ(Px(145, 35), Pix(clBlue));
  // Brought to the front, the lower one covers the other.
  low->BringToFront();
  Form->PaintPending();
  EXPECT_EQ(Px(145, 35), Pix(clLime));
  EXPECT_EQ(Px(175, 65), Pix(clBlue));
  EXPECT_EQ(high->GetParent()->Controls(high->GetParent()->ControlCount() - 1), low);
}

TEST_F(PaintPassTest, PaintStartsWithTheControlsLook) {
  P->GetFont()->SetColor(clPurple);
  P->GetFont()->SetHeight(-20);
  P->SetColor(clSilver);
  G1->SetColor(clOlive);
  Form->PaintPending();
  EXPECT_EQ(P->BrushAtPaint, clSilver);
  EXPECT_EQ(P->PenAtPaint, clBlack);
  EXPECT_EQ(P->FontColorAtPaint, clPurple);
  EXPECT_EQ(P->FontHeightAtPaint, -20);
  // Windowless children start from their own look, not what the parent left.
  EXPECT_EQ(G1->BrushAtPaint, clOlive);
  EXPECT_EQ(G1->FontHeightAtPaint, -20);  // by ParentFont
  EXPECT_FALSE(P->GetCanvas()->IsBound());
  EXPECT_FALSE(G1->GetCanvas()->IsBound());
}

TEST_F(PaintPassTest, UpdatePaintsOneWindowAtOnce) {
  const int parentPaints = P->Paints, childPaints = C->Paints;
  C->Fill = clLime;
  P->Invalidate();
  C->Invalidate();
  C->Update();
  EXPECT_EQ(C->Paints, childPaints + 1);
  EXPECT_EQ(P->Paints, parentPaints);
  EXPECT_EQ(InP(22, 22), Pix(clLime));
  EXPECT_FALSE(P->GetHandle()->UpdateRegion.IsEmpty());
  // A windowless control's Update paints its parent's window.
  G1->Update();
  EXPECT_EQ(P->Paints, parentPaints + 1);
}

TEST_F(PaintPassTest, HiddenFormsAndWindowsPaintNothing) {
  const int childPaints = C->Paints;
  C->SetVisible(false);
  C->Invalidate();
  Form->PaintPending();
  EXPECT_EQ(C->Paints, childPaints);
  EXPECT_EQ(InP(22, 22), Pix(clYellow));  // what lay below shows again
  Form->Hide();
  P->Invalidate();
  EXPECT_TRUE(Form->PaintPending().IsEmpty());
}

class TColorBar : public TMenuBar {
public:
  using TMenuBar::TMenuBar;
  void PaintBar(TCanvas& Canvas, const TRect& Bar) override {
    ++Paints;
    Canvas.Brush.SetColor(clGray);
    Canvas.FillRect(Rect(Bar.Left, Bar.Top, Bar.Right, Bar.Bottom + 50));
  }
  int Paints = 0;
};

TEST_F(PaintPassTest, MenuBarSitsAboveTheClientArea) {
  auto* bar = TComponent::Create<TColorBar>(Form);
  Form->SetMenu(bar);
  const TRegion painted = Form->PaintPending();
  EXPECT_EQ(bar->Paints, 1);
  EXPECT_EQ(Form->ClientOriginOnSurface(), (TPoint{0, 19}));
  EXPECT_EQ(Form->Surface().Pixel(0, 18), Pix(clGray));
  EXPECT_EQ(Form->Surface().Pixel(0, 19), Pix(clWhite));  // the bar cannot paint below itself
  EXPECT_EQ(Px(10 + 22, 10 + 22), Pix(clBlue));         // everything moved down
  EXPECT_TRUE(painted.Contains(0, 0));
  // Painted again only when asked.
  Form->PaintPending();
  EXPECT_EQ(bar->Paints, 1);
  Form->InvalidateMenu();
  Form->PaintPending();
  EXPECT_EQ(bar->Paints, 2);
}

}  // namespace
