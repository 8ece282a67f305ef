/*
 * Checks what the panel paints, pixel by pixel: the edges and arrow point of the three styles, the
 * placement of number and caption, and which parts a repaint draws again. For the last of these a
 * test paints, covers the surface with fuchsia without telling the panel, triggers a repaint and
 * counts the fuchsia left; what remains was not painted. Other tests compare two pictures of the
 * same state, or the window's shape and the painted region after a change. Each picture is read
 * after PaintPending, as the setters only ask for a repaint.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "StepControls/StepPanel.h"
#include "StepPanelFixture.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/windowing/Window.h"
#include "platform/core/ClassInfo.h"
#include "platform/streaming/Reader.h"

using namespace sc;

namespace {

// The demo's first panel: 157 x 99, arrow offset 12, so P1 (145, 0), P2 (156, 49),
// P3 (145, 98) and, with a text gutter of 16, the text rectangle (28, 3, 142, 96).
constexpr int W = 157, H = 99, Mid = 49;
// The left side is the arrow offset plus the gutter, 12 + 16 = 28. Tests that use this rectangle
// depend on both settings.
const TRect TextRect{28, 3, 142, 96};

const std::uint32_t White = Px(clBtnHighlight);
const std::uint32_t Grey = Px(clBtnShadow);

struct TEdgeCase {
  const char* Name;
  TStepPanelStyle Style;
  TBevelCut BevelEnter;
  bool RolledOver;
};

// Paints one panel per table row and works out the two edge colours expected for it, Hi for the
// outer line and Sh for the one beside it.
class StepPanelEdgeTest : public StepPanelFixture, public ::testing::WithParamInterface<TEdgeCase> {
protected:
  void SetUp() override {
    StepPanelFixture::SetUp();
    const TEdgeCase& c = GetParam();
    Panel = AddPanel(Form, Bounds(20, 20, W, H), c.Style);
    Panel->SetBevelEnter(c.BevelEnter);
    Panel->SetColorStep(BodyColor);  // keeps the step number out of the way
    // Done before the form is shown, so the very first paint is already a rolled-over one.
    if (c.RolledOver) Panel->Perform(CM_MOUSEENTER);
    ShowAndPaint();
    // Only bvLowered swaps the two colours. The rows with bvNone and bvSpace expect the same light
    // as bvRaised.
    const bool lowered = c.BevelEnter == bvLowered;
    Hi = lowered ? Grey : White;
    Sh = lowered ? White : Grey;
  }

  TProbePanel* Panel = nullptr;
  std::uint32_t Hi = 0, Sh = 0;
  const std::uint32_t Body = Px(BodyColor);
  const std::uint32_t Outside = Px(FormColor);
};

// These two add nothing of their own. Separate types let the point tests and the end tests take
// different tables, while the tests of the base class run with both.
class StepPanelPointEdgeTest : public StepPanelEdgeTest {};
class StepPanelEndEdgeTest : public StepPanelEdgeTest {};

TEST_P(StepPanelPointEdgeTest, ArrowPointIsHighlightWithShadowOnePixelLeft) {
  // Where the canvas puts the polyline P1, P2, P3.
  TSurface reference(W, H, 0);
  TCanvas canvas;
  canvas.Bind(&reference, {0, 0}, TRegion(reference.BoundsRect()));
  canvas.Pen.SetColor(clWhite);
  const TPoint point[] = {{145, 0}, {156, Mid}, {145, H - 1}};
  canvas.Polyline(point);
  // Outside the window's shape what lies below shows instead.
  const TRegion* shape = RegionOf(Panel->GetHandle()->Shape);
  ASSERT_NE(shape, nullptr);
  // Gives the colour to expect at a point: the painted one inside the window's shape, and the
  // form's colour outside it.
  auto seen = [&](int x, int y, std::uint32_t painted) { return shape->Contains(x, y) ? painted : Outside; };
  const bool topEdge = GetParam().RolledOver;
  int plotted = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (reference.Pixel(x, y) == 0) continue;
      ++plotted;
      EXPECT_EQ(Pixel(Panel, x, y), seen(x, y, Hi)) << x << "," << y;
      EXPECT_EQ(Pixel(Panel, x - 1, y), seen(x - 1, y, Sh)) << x << "," << y;
      // In row 0 the top edge of a rolled-over panel runs right up to the point's shadow line, so
      // the highlight stands here instead of the body.
      EXPECT_EQ(Pixel(Panel, x - 2, y), y == 0 && topEdge ? Hi : Body) << x << "," << y;
      EXPECT_EQ(Pixel(Panel, x + 1, y), seen(x + 1, y, Body)) << x << "," << y;
      EXPECT_EQ(Pixel(Panel, x + 2, y), Outside) << x << "," << y;
    }
  // The line is steep, so it has one pixel per row, and a polyline leaves out its end point: 98
  // pixels for 99 rows.
  EXPECT_EQ(plotted, H - 1);
  EXPECT_EQ(Pixel(Panel, 156, Mid), Hi);  // the tip
  EXPECT_EQ(Pixel(Panel, 155, Mid), Sh);
  EXPECT_EQ(Pixel(Panel, 156, 0), Outside);
  EXPECT_EQ(Pixel(Panel, 156, H - 1), Outside);
  EXPECT_EQ(Pixel(Panel, 150, 3), Outside);
}

TEST_P(StepPanelEndEdgeTest, EndPanelHasTwoVerticalRightEdges) {
  // Stops before the last row, since the edge lines leave out their end point.
  for (int y = 0; y < H - 1; ++y) {
    EXPECT_EQ(Pixel(Panel, W - 1, y), Hi) << "row " << y;
    EXPECT_EQ(Pixel(Panel, W - 2, y), Sh) << "row " << y;
    // Row 0 again belongs to the top edge when rolled over.
    EXPECT_EQ(Pixel(Panel, W - 3, y), y == 0 && GetParam().RolledOver ? Hi : Body) << "row " << y;
  }
  EXPECT_EQ(Pixel(Panel, W - 1, H - 1), Body);  // the end point of the edge lines
  EXPECT_EQ(Pixel(Panel, W, Mid), Outside);
}

TEST_P(StepPanelEdgeTest, TopLeftAndBottomEdgesShowOnlyWhenRolledOver) {
  const TEdgeCase& c = GetParam();
  const bool over = c.RolledOver;
  EXPECT_EQ(Pixel(Panel, 50, 0), over ? Hi : Body);
  EXPECT_EQ(Pixel(Panel, 50, H - 1), over ? Sh : Body);
  EXPECT_EQ(Pixel(Panel, 50, Mid), Body);
  if (c.Style == StStart) {
    EXPECT_EQ(Pixel(Panel, 0, Mid), over ? Hi : Body);
    EXPECT_EQ(Pixel(Panel, 0, 0), over ? Hi : Body);
    EXPECT_EQ(Pixel(Panel, 0, H - 1), over ? Hi : Body);  // the left edge starts at P4
  } else {
    // The notch lies outside the window's shape.
    EXPECT_EQ(Pixel(Panel, 0, Mid), Outside);
    // The notch is as deep as the arrow offset, 12, at the middle row: x = 8 is still cut out, x =
    // 14 is body.
    EXPECT_EQ(Pixel(Panel, 8, Mid), Outside);
    EXPECT_EQ(Pixel(Panel, 14, Mid), Body);
    EXPECT_EQ(Pixel(Panel, 0, 0), over ? Hi : Body);
  }
  EXPECT_EQ(Pixel(Panel, -1, Mid), Outside);
  EXPECT_EQ(Pixel(Panel, 50, H), Outside);
}

const TEdgeCase PointCases[] = {
    {"StartPlain", StStart, bvRaised, false},         {"StartOver", StStart, bvRaised, true},
    {"StartLoweredPlain", StStart, bvLowered, false}, {"StartLoweredOver", StStart, bvLowered, true},
    {"MiddlePlain", StMiddle, bvNone, false},         {"MiddleOver", StMiddle, bvSpace, true},
    {"MiddleLoweredOver", StMiddle, bvLowered, true},
};
const TEdgeCase EndCases[] = {
    {"EndPlain", StEnd, bvRaised, false},
    {"EndOver", StEnd, bvRaised, true},
    {"EndLoweredOver", StEnd, bvLowered, true},
};
auto CaseName = [](const auto& info) { return std::string(info.param.Name); };
INSTANTIATE_TEST_SUITE_P(Styles, StepPanelPointEdgeTest, ::testing::ValuesIn(PointCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Styles, StepPanelEndEdgeTest, ::testing::ValuesIn(EndCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Points, StepPanelEdgeTest, ::testing::ValuesIn(PointCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Ends, StepPanelEdgeTest, ::testing::ValuesIn(EndCases), CaseName);

class StepPanelPaintTest : public StepPanelFixture {
protected:
  // The demo's look: number at the right, caption at the bottom, flicker-free.
  TProbePanel* AddDemoPanel() {
    TProbePanel* panel = AddPanel(Form, Bounds(20, 20, W, H));
    panel->SetTextGutter(16);
    panel->SetStep(3);
    panel->SetStepAlignment(taRightJustify);
    panel->SetStepVAlignment(CaMiddle);
    panel->SetCaptionAlignment(CaBottom);
    panel->SetCaption("Go");
    panel->GetFont()->SetName("Arial");
    panel->GetFont()->SetHeight(-16);
    panel->GetFont()->SetStyle({fsBold});
    // Blue is the caption, lime the number and red the number of a checked panel. As nothing else
    // in the panel has these colours, counting one of them tells whether that part was painted.
    panel->GetFont()->SetColor(clBlue);
    panel->GetStepFont()->SetName("Arial Black");
    panel->GetStepFont()->SetHeight(-40);
    panel->SetColorChecked(clRed);
    panel->SetColorUnchecked(clLime);
    panel->SetColorStep(clLime);
    panel->SetFlickerFree(true);
    panel->SetBevelEnter(bvRaised);
    return panel;
  }
  // Writes straight to the surface without invalidating anything, so the panel does not know of
  // it. Fuchsia that survives a later paint marks pixels this paint left alone.
  void Scribble(const TControl* Control, const TRect& Area) {
    for (int y = Area.Top; y < Area.Bottom; ++y)
      for (int x = Area.Left; x < Area.Right; ++x) SetPixel(Control, x, y, clFuchsia);
  }
  int Area(const TRect& r) const { return r.Width() * r.Height(); }
  // The panel's pixels, row by row.
  std::vector<std::uint32_t> Snapshot(const TControl* Control) const {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) pixels.push_back(Pixel(Control, x, y));
    return pixels;
  }
};

TEST_F(StepPanelPaintTest, FlickerFreeRollOverRedrawsOnlyTheEdges) {
  TProbePanel* panel = AddDemoPanel();
  ShowAndPaint();
  // Makes sure that number and caption are there to begin with; otherwise the counts further down
  // would prove nothing.
  EXPECT_GT(CountPixels(panel, TextRect, clLime), 0);
  EXPECT_GT(CountPixels(panel, TextRect, clBlue), 0);

  Scribble(panel, TextRect);
  // Entering invalidates only the edges, so the whole scribble inside the text rectangle must
  // outlast the paint.
  panel->Perform(CM_MOUSEENTER);
  Form->PaintPending();
  EXPECT_EQ(CountPixels(panel, TextRect, clFuchsia), Area(TextRect));
  EXPECT_EQ(Pixel(panel, 50, 0), White);  // the rollover edges did change

  // A new step colour is drawn over what is there, still without filling the body.
  panel->SetChecked(true);
  Form->PaintPending();
  EXPECT_GT(CountPixels(panel, TextRect, clRed), 0);
  EXPECT_GT(CountPixels(panel, TextRect, clBlue), 0);
  // Some fuchsia is left between the letters, which shows that the texts were drawn without a fill
  // beneath them.
  EXPECT_GT(CountPixels(panel, TextRect, clFuchsia), 0);

  // Only once: the paint took the colour into the step font.
  Scribble(panel, TextRect);
  panel->Invalidate();
  // The step colour now equals the step font's colour, so this paint has nothing new to draw and
  // is back to edges only.
  Form->PaintPending();
  EXPECT_EQ(CountPixels(panel, TextRect, clFuchsia), Area(TextRect));
}

// A repaint the window system asks for (a size change, being uncovered)
// finds nothing of the last paint on screen: the flicker-free panel under the
// mouse paints its number and caption too, and its own rollover repaints
// still draw only the edges.
TEST_F(StepPanelPaintTest, ARepaintTheWindowSystemAsksForIsCompleteWhileRolledOver) {
  // Two ways for the window system to ask: a new size, and an area that was covered before and has
  // to be erased first.
  struct TCase {
    const char* Name;
    std::function<void(TProbePanel*)> Ask;
  } cases[] = {
      {"size change", [](TProbePanel* p) { p->SetWidth(W + 1); }},
      {"uncovered", [](TProbePanel* p) { p->InvalidateRect(nullptr, true); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TProbePanel* panel = AddDemoPanel();
    ShowAndPaint();
    // Entering and its paint come before the scribble, so the repaint asked for next meets a panel
    // that is already rolled over.
    panel->Perform(CM_MOUSEENTER);
    Form->PaintPending();
    Scribble(panel, TextRect);
    c.Ask(panel);
    Form->PaintPending();
    EXPECT_EQ(CountPixels(panel, TextRect, clFuchsia), 0);
    EXPECT_GT(CountPixels(panel, TextRect, clLime), 0);  // the number
    EXPECT_GT(CountPixels(panel, TextRect, clBlue), 0);  // the caption
    EXPECT_EQ(Pixel(panel, 50, 0), White);              // still rolled over

    Scribble(panel, TextRect);
    // The complete paint was owed to that one request. An Invalidate by the panel itself draws
    // only the edges again, and all the fuchsia stays.
    panel->Invalidate();
    Form->PaintPending();
    EXPECT_EQ(CountPixels(panel, TextRect, clFuchsia), Area(TextRect));
    TComponent::Free(panel);
  }
}

// Rolling over and back in flicker-free mode changes only the edges, so only
// they are painted again, unless something else in the panel was invalidated
// (or changed unseen) meanwhile: then the way back paints the whole panel.
TEST_F(StepPanelPaintTest, RollingOverAndBackRepaintsOnlyWhatChanged) {
  // Either function may be null. EdgesOnly tells whether the scribble must still be whole after
  // the mouse has left.
  struct TCase {
    const char* Name;
    TStepPanelStyle Style;
    TBevelCut BevelEnter;
    bool PaintWhileOver;
    std::function<void(TProbePanel*)> BeforeEntering, WhileOver;
    bool EdgesOnly;
  } cases[] = {
      {"start", StStart, bvRaised, true, nullptr, nullptr, true},
      {"middle, lowered", StMiddle, bvLowered, true, nullptr, nullptr, true},
      {"end", StEnd, bvRaised, true, nullptr, nullptr, true},
      {"no paint while over", StStart, bvRaised, false, nullptr, nullptr, true},
      {"not flicker-free", StStart, bvRaised, true, [](TProbePanel* p) { p->SetFlickerFree(false); }, nullptr, false},
      {"change waiting when entering", StStart, bvRaised, true, [](TProbePanel* p) { p->SetCaption("New"); },
       nullptr, false},
      {"caption changed while over", StStart, bvRaised, true, nullptr,
       [](TProbePanel* p) { p->SetCaption("New"); }, false},
      {"step font changed in place while over", StStart, bvRaised, true, nullptr,
       [](TProbePanel* p) { p->GetStepFont()->SetHeight(-30); }, false},
      {"step colour changed while over", StStart, bvRaised, true, nullptr,
       [](TProbePanel* p) { p->SetColorStep(clRed); }, false},
      {"hint shown while over", StMiddle, bvRaised, true, nullptr, [](TProbePanel* p) { p->SetShowHint(true); },
       false},
      {"bevel changed while over", StEnd, bvRaised, true, nullptr,
       [](TProbePanel* p) { p->SetBevelEnter(bvLowered); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TProbePanel* panel = AddDemoPanel();
    panel->SetStyle(c.Style);
    panel->SetBevelEnter(c.BevelEnter);
    ShowAndPaint();
    // Done after a complete paint and before entering, so each later paint either keeps or covers
    // the fuchsia.
    Scribble(panel, TextRect);
    if (c.BeforeEntering) c.BeforeEntering(panel);
    panel->Perform(CM_MOUSEENTER);
    if (c.PaintWhileOver) Form->PaintPending();
    if (c.WhileOver) {
      c.WhileOver(panel);
      // The change gets its own paint while the mouse is still over. Leaving must then paint the
      // whole panel, because an edges-only paint would keep what lies under the changed text.
      Form->PaintPending();
    }
    panel->Perform(CM_MOUSELEAVE);
    Form->PaintPending();
    const std::vector<std::uint32_t> back = Snapshot(panel);

    // A complete paint of the same state: only the scribble, when it was left, may differ.
    panel->Invalidate();
    Form->PaintPending();
    int differ = 0, scribbled = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const std::uint32_t was = back[static_cast<std::size_t>(y * W + x)];
        // A kept scribble is counted apart from real differences: 114 * 93 = 10602 pixels when
        // only the edges were painted, and 0 after a complete paint.
        if (TextRect.Contains({x, y}) && was == Px(clFuchsia))
          ++scribbled;
        else
          differ += was != Pixel(panel, x, y);
      }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(scribbled, c.EdgesOnly ? Area(TextRect) : 0);
    TComponent::Free(panel);
    // Repaints the form where the panel stood, so the next round starts on a plain background.
    Form->PaintPending();
  }
}

// What rolling over repaints holds every edge a rollover paint draws: painting
// the whole panel again in that state changes nothing.
TEST_F(StepPanelPaintTest, RollingOverRepaintsEveryEdgeItChanges) {
  for (TStepPanelStyle style : {StStart, StMiddle, StEnd})
    for (TBevelCut bevel : {bvRaised, bvLowered}) {
      SCOPED_TRACE(testing::Message() << "style " << style << ", bevel " << bevel);
      TProbePanel* panel = AddDemoPanel();
      panel->SetStyle(style);
      panel->SetBevelEnter(bevel);
      ShowAndPaint();
      panel->Perform(CM_MOUSEENTER);
      Form->PaintPending();
      const std::vector<std::uint32_t> over = Snapshot(panel);
      // The snapshot runs row by row, so an index below W lies in row 0; W / 2 is column 78, well
      // away from the corners.
      EXPECT_NE(over[W / 2], Px(BodyColor));  // the top edge is drawn
      panel->Invalidate();
      Form->PaintPending();
      // Entering repainted only the area it had invalidated. If an edge lay outside that area,
      // this second paint over the full panel would add it, and the pictures would differ.
      EXPECT_EQ(Snapshot(panel), over);
      TComponent::Free(panel);
      Form->PaintPending();
    }
}

TEST_F(StepPanelPaintTest, EveryOtherPaintIsComplete) {
  // Edges only needs three things together: flicker-free, rolled over and no hint. The hint row
  // lies between, with the texts drawn but the body not filled, so fuchsia remains around the
  // letters.
  struct TCase {
    const char* Name;
    bool FlickerFree;
    bool RolledOver;
    bool ShowHint;
    bool BodyFilled;
    bool TextsDrawn;
  } cases[] = {
      {"plain, flicker-free", true, false, false, true, true},
      {"rolled over", false, true, false, true, true},
      {"rolled over, flicker-free, hint", true, true, true, false, true},
      {"rolled over, flicker-free", true, true, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TProbePanel* panel = AddDemoPanel();
    panel->SetFlickerFree(c.FlickerFree);
    panel->SetShowHint(c.ShowHint);
    ShowAndPaint();
    if (c.RolledOver) {
      panel->Perform(CM_MOUSEENTER);
      Form->PaintPending();
    }
    Scribble(panel, TextRect);
    panel->Invalidate();
    Form->PaintPending();
    const int left = CountPixels(panel, TextRect, clFuchsia);
    // No fuchsia left means that the body was filled; a single surviving pixel means that it was
    // not.
    EXPECT_EQ(left == 0, c.BodyFilled);
    EXPECT_EQ(CountPixels(panel, TextRect, clLime) > 0, c.TextsDrawn);
    EXPECT_EQ(CountPixels(panel, TextRect, clBlue) > 0, c.TextsDrawn);
    TComponent::Free(panel);
    Form->PaintPending();
  }
}

TEST_F(StepPanelPaintTest, DisabledCaptionIsEmbossedEvenInARollOverPaint) {
  TProbePanel* panel = AddDemoPanel();
  panel->SetEnabled(false);
  // Lime is (0, 255, 0), so lightened by 88 it becomes (88, 255, 88), a colour that no other part
  // has.
  const TColor lightened = LightenColor(clLime, 88);
  ShowAndPaint();
  EXPECT_GT(CountPixels(panel, TextRect, lightened), 0);  // the step in the lightened colour
  panel->Perform(CM_MOUSEENTER);
  Form->PaintPending();
  Scribble(panel, TextRect);
  panel->Invalidate();
  Form->PaintPending();

  // The scribble covered the number, so a count of 0 shows that the rollover paint did not draw it
  // again. The caption was drawn, but in highlight and shadow instead of its blue.
  EXPECT_EQ(CountPixels(panel, TextRect, lightened), 0);
  EXPECT_EQ(CountPixels(panel, TextRect, clBlue), 0);
  EXPECT_GT(CountPixels(panel, TextRect, clBtnHighlight), 0);
  EXPECT_GT(CountPixels(panel, TextRect, clBtnShadow), 0);
}

class StepPanelCaptionTest : public StepPanelFixture {
protected:
  TProbePanel* AddCaptionPanel(TCaptionAlignment Alignment, bool WordWrap) {
    TProbePanel* panel = AddPanel(Form, Bounds(20, 20, W, H));
    panel->SetTextGutter(16);
    panel->SetCaption("gather requirements");
    panel->GetFont()->SetName("Arial");
    panel->GetFont()->SetHeight(-12);
    panel->GetFont()->SetStyle({fsBold});
    panel->GetFont()->SetColor(clBlack);
    panel->SetColorStep(BodyColor);
    panel->SetCaptionAlignment(Alignment);
    panel->SetWordWrap(WordWrap);
    // Measures with a copy of the caption's font, so the expected positions follow the font
    // actually used instead of fixed numbers.
    TCanvas measure;
    measure.Font.Assign(*panel->GetFont());
    TextWidth = measure.TextWidth(panel->GetCaption());
    LineHeight = measure.TextHeight("W");
    return panel;
  }
  // First and one-past-last row of the text rectangle with caption ink (the
  // step number is painted in the body colour).
  std::pair<int, int> CaptionRows(const TControl* Panel) const {
    // Without any ink both stay -1, which the caller checks before it uses the rows.
    int top = -1, bottom = -1;
    for (int y = TextRect.Top; y < TextRect.Bottom; ++y)
      for (int x = TextRect.Left; x < TextRect.Right; ++x)
        if (Pixel(Panel, x, y) != Px(BodyColor)) {
          if (top < 0) top = y;
          bottom = y + 1;
        }
    return {top, bottom};
  }
  int TextWidth = 0, LineHeight = 0;
};

TEST_F(StepPanelCaptionTest, WrappedCaptionIsPlacedByItsEstimatedLineCount) {
  struct TCase {
    TCaptionAlignment Alignment;
    bool WordWrap;
  } cases[] = {{CaTop, true}, {CaMiddle, true}, {CaBottom, true}, {CaBottom, false}, {CaMiddle, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "alignment " << c.Alignment << " wrap " << c.WordWrap);
    TProbePanel* panel = AddCaptionPanel(c.Alignment, c.WordWrap);
    // These two bounds make the estimate come out at 2 lines: the text is too wide for one line
    // but no wider than two.
    ASSERT_GT(TextWidth, TextRect.Width());
    ASSERT_LE(TextWidth, 2 * TextRect.Width());
    ShowAndPaint();
    const int lines = c.WordWrap ? 2 : 1;
    // With a line height of 15, for example, two lines leave 93 - 30 = 63 rows free, so the
    // caption starts at row 3 at the top, 3 + 31 = 34 in the middle and 66 at the bottom.
    const int free = TextRect.Height() - LineHeight * lines;
    const int top = TextRect.Top + (c.Alignment == CaTop ? 0 : c.Alignment == CaMiddle ? free / 2 : free);
    auto [inkTop, inkBottom] = CaptionRows(panel);
    ASSERT_GE(inkTop, 0);
    EXPECT_GE(inkTop, top);
    EXPECT_LE(inkBottom, top + LineHeight * lines);
    // Ink below the start of the last line proves that the text did wrap and did not stay on one
    // line.
    EXPECT_GT(inkBottom, top + LineHeight * (lines - 1));  // the last line is used
    TComponent::Free(panel);
    Form->PaintPending();
  }
}

// With no width left for the caption the estimate is one line: nothing divides by zero.
TEST_F(StepPanelCaptionTest, CaptionWithoutWidthStillPaints) {
  for (int gutter : {130, 140}) {  // text width 0 and -10
    TProbePanel* panel = AddCaptionPanel(CaBottom, true);
    panel->SetTextGutter(gutter);
    ShowAndPaint();
    EXPECT_EQ(Pixel(panel, 60, Mid), Px(BodyColor));
    // The tip is still drawn, so the paint ran on past the caption to the edges.
    EXPECT_EQ(Pixel(panel, 156, Mid), White);
    TComponent::Free(panel);
  }
}

// Holds the global right-to-left switch for one scope. The destructor sets it back even when a
// failed ASSERT leaves the test early.
struct TMiddleEastGuard {
  TMiddleEastGuard() { SetMiddleEastEnabled(true); }
  ~TMiddleEastGuard() { SetMiddleEastEnabled(false); }
};

TEST_F(StepPanelPaintTest, RightToLeftFlipsTheCaptionButNotTheStepNumber) {
  TMiddleEastGuard rtl;
  TProbePanel* panel = AddDemoPanel();
  panel->SetFlickerFree(false);
  // Number and caption are both set to the left, so that any difference in side comes from the
  // reading direction alone.
  panel->SetStepAlignment(taLeftJustify);
  panel->SetAlignment(taLeftJustify);
  panel->SetParentBiDiMode(false);
  panel->SetBiDiMode(bdRightToLeft);
  ShowAndPaint();
  // Splits the text rectangle at its middle, (28 + 142) / 2 = 85.
  const TRect leftHalf{TextRect.Left, TextRect.Top, 85, TextRect.Bottom};
  const TRect rightHalf{85, TextRect.Top, TextRect.Right, TextRect.Bottom};
  EXPECT_GT(CountPixels(panel, leftHalf, clLime), 0);
  EXPECT_EQ(CountPixels(panel, rightHalf, clLime), 0);
  EXPECT_EQ(CountPixels(panel, leftHalf, clBlue), 0);
  EXPECT_GT(CountPixels(panel, rightHalf, clBlue), 0);
}

TEST_F(StepPanelPaintTest, PanelWithoutWindowPaintsTheBodyButFillsAnEmptyRegion) {
  auto* panel = TComponent::Create<TProbePanel>(Form);
  panel->SetColor(BodyColor);
  panel->SetArrowOffset(12);
  panel->SetColorStep(BodyColor);
  panel->SetBounds(0, 0, W, H);
  // Ten pixels larger than the panel each way and filled with black, so a pixel outside the panel
  // that should stay untouched can be told apart.
  TSurface surface(W + 10, H + 10, 0xFF000000u);
  panel->GetCanvas()->Bind(&surface, {0, 0}, TRegion(surface.BoundsRect()));
  panel->Paint();
  // The surface is a local and goes before the panel does, so the canvas must let go of it here.
  panel->GetCanvas()->Unbind();

  // Without a window the region points stay at (0, 0), and a region made from them has no area.
  // The outline does follow the bounds, and body and edges appear all the same.
  for (const TPoint& q : panel->GetRegionPoints()) EXPECT_EQ(q, TPoint{});
  ASSERT_NE(RegionOf(panel->GetRegion()), nullptr);
  EXPECT_TRUE(RegionOf(panel->GetRegion())->IsEmpty());
  EXPECT_EQ(panel->GetOutline()[2], (TPoint{W - 1, Mid}));
  EXPECT_EQ(surface.Pixel(10, 10), Px(BodyColor));
  EXPECT_EQ(surface.Pixel(W - 1, Mid), White);
  EXPECT_EQ(surface.Pixel(W - 2, Mid), Grey);
  // Inside the bounds but beside the slanted edge, which reaches this column only near the middle
  // row.
  EXPECT_EQ(surface.Pixel(W - 1, 5), 0xFF000000u);
  EXPECT_EQ(surface.Pixel(W, Mid), 0xFF000000u);
}

TEST_F(StepPanelPaintTest, OutlineRegionAndShapeFollowArrowOffsetAtOnce) {
  TProbePanel* panel = AddPanel(Form, Bounds(20, 20, W, H));
  panel->SetColorStep(BodyColor);
  ShowAndPaint();
  panel->SetArrowOffset(20);
  Form->PaintPending();

  EXPECT_EQ(panel->GetOutline()[1], (TPoint{W - 20, 0}));
  // The region runs one pixel further right than the outline: with offset 20 the outline's corner
  // is at 157 - 20 = 137 and the region's at 138.
  EXPECT_EQ(panel->GetRegionPoints()[1], (TPoint{W - 20 + 1, 0}));
  EXPECT_EQ(Pixel(panel, W - 20, 0), White);
  EXPECT_EQ(Pixel(panel, W - 21, 0), Grey);
  // Column 141 was inside while the corner stood at 145 with offset 12, so the window's shape must
  // have followed the new offset.
  EXPECT_EQ(Pixel(panel, W - 16, 0), Px(FormColor));  // outside the new shape
  EXPECT_EQ(Pixel(panel, W - 1, Mid), White);
}

// What a description sets is set in code in another order, before and after
// the bounds and the parent: both panels paint the same pixels, for each
// style and a few settings.
TEST_F(StepPanelPaintTest, APanelBuiltInCodePaintsAsTheSameFromADescription) {
  struct TCase {
    const char* Name;
    TStepPanelStyle Style;
    int ArrowOffset;
    bool FlickerFree;
  } cases[] = {
      {"start", StStart, 12, false},
      {"middle", StMiddle, 12, true},
      {"end", StEnd, 12, false},
      {"deep middle", StMiddle, 29, false},
      {"shallow end", StEnd, 1, true},
  };
  // Indexed by the style's value, so the names must keep the order of the enum.
  const char* styleNames[] = {"StStart", "StMiddle", "StEnd"};
  // The reader has to find the class by the name in the description, so it is registered before
  // the first ReadForm.
  RegisterClass(TStepPanel::StaticClassInfo());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A second application owns the described form, which keeps the two forms apart and releases
    // this one at the end of the round.
    auto read = std::make_unique<TApplication>();
    TForm* described = TComponent::Create<TForm>(read.get());
    // The colours are the fixture's in decimal: 10485760 is 0xA00000, which is RGB(0, 0, 160), and
    // 3973150 is 0x3CA01E, which is RGB(30, 160, 60).
    const std::string text = std::string("object F: TForm\n  Color = 10485760\n  object P: TStepPanel\n") +
                             "    Left = 20\n    Top = 20\n    Width = " + std::to_string(W) +
                             "\n    Height = " + std::to_string(H) + "\n    Step = 3\n    Style = " +
                             styleNames[c.Style] + "\n    ArrowOffset = " + std::to_string(c.ArrowOffset) +
                             "\n    ColorStep = clRed\n    FlickerFree = " + (c.FlickerFree ? "True" : "False") +
                             "\n    Caption = 'step'\n    Color = 3973150\n  end\nend\n";
    ReadForm(text, "panel.form", *described);
    described->SetClientWidth(420);
    described->SetClientHeight(220);
    described->Show();
    described->PaintPending();

    Form->SetColor(TColor(10485760));
    auto* panel = TComponent::Create<TStepPanel>(Form);
    panel->SetArrowOffset(c.ArrowOffset);
    panel->SetParent(Form);
    panel->SetStep(3);
    // Shown between the setters on purpose, so that some of them act before a window exists and
    // the rest on a live one.
    Form->Show();
    panel->SetBounds(20, 20, W, H);
    panel->SetColorStep(clRed);
    panel->SetFlickerFree(c.FlickerFree);
    panel->SetCaption("step");
    panel->SetColor(TColor(3973150));
    panel->SetStyle(c.Style);
    Form->PaintPending();

    // The forms may start at different places on their surfaces, so each is read from its own
    // origin. The whole client area is compared, including what lies around the panel.
    const TPoint a = described->ClientOriginOnSurface(), b = Form->ClientOriginOnSurface();
    int differ = 0;
    for (int y = 0; y < 220; ++y)
      for (int x = 0; x < 420; ++x)
        differ += described->Surface().Pixel(a.x + x, a.y + y) != Form->Surface().Pixel(b.x + x, b.y + y);
    EXPECT_EQ(differ, 0);
    TComponent::Free(panel);
  }
}

TEST_F(StepPanelPaintTest, EveryPaintBuildsItsOwnRegionAndLeavesTheWindowShapeAlone) {
  TProbePanel* panel = AddPanel(Form, Bounds(20, 20, W, H));
  ShowAndPaint();
  const HRGN shape = panel->GetHandle()->Shape;
  ASSERT_NE(RegionOf(shape), nullptr);
  EXPECT_NE(panel->GetRegion(), shape);

  // Only the handle is kept. After the next paint RegionOf no longer finds a region for it, which
  // shows that the panel let go of the old one.
  const HRGN first = panel->GetRegion();
  panel->SetStyle(StMiddle);
  Form->PaintPending();
  EXPECT_EQ(RegionOf(first), nullptr);  // released when replaced
  ASSERT_NE(RegionOf(panel->GetRegion()), nullptr);
  // (5, 49) lies in the notch of the middle style, which is 12 deep in that row; a region with the
  // start style's straight left side would contain it.
  EXPECT_FALSE(RegionOf(panel->GetRegion())->Contains(5, Mid));  // six points for the new style
  const HRGN reshaped = panel->GetHandle()->Shape;
  EXPECT_NE(panel->GetRegion(), reshaped);
  ASSERT_NE(RegionOf(reshaped), nullptr);
  EXPECT_FALSE(RegionOf(reshaped)->Contains(5, Mid));
}

// The body is whole after every paint, also while the window's shape and the
// outline region differ (they follow a change at different times), and also
// where erasing leaves out what the paint says it fills.
TEST_F(StepPanelPaintTest, ACompletePaintCoversTheWholeShape) {
  struct TCase {
    const char* Name;
    std::function<void(TProbePanel*)> Change;
  } cases[] = {
      {"as sized", [](TProbePanel*) {}},
      {"style changed after sizing", [](TProbePanel* p) { p->SetStyle(StMiddle); }},
      {"end style", [](TProbePanel* p) { p->SetStyle(StEnd); }},
      {"arrow offset changed after sizing", [](TProbePanel* p) { p->SetArrowOffset(20); }},
      {"rolled over", [](TProbePanel* p) { p->Perform(CM_MOUSEENTER); }},
      // Only the edges are drawn again: the erase must still cover the body.
      {"rolled over, flicker free",
       [](TProbePanel* p) {
         p->SetFlickerFree(true);
         p->Perform(CM_MOUSEENTER);
       }},
      {"disabled", [](TProbePanel* p) { p->SetEnabled(false); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TProbePanel* panel = AddPanel(Form, Bounds(20, 20, W, H));
    ShowAndPaint();
    c.Change(panel);
    Form->PaintPending();
    // Covers the full rectangle, edges included, so any spot that neither the erase nor the paint
    // reaches stays fuchsia.
    Scribble(panel, Rect(0, 0, W, H));
    panel->InvalidateRect(nullptr, true);  // as when uncovered: erased first
    Form->PaintPending();
    const TRegion* shape = RegionOf(panel->GetHandle()->Shape);
    ASSERT_NE(shape, nullptr);
    int old = 0;
    // Counts inside the window's shape only, as the pixels outside it belong to the form and not
    // to this panel.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) old += shape->Contains(x, y) && Pixel(panel, x, y) == ColorToPixel(clFuchsia);
    EXPECT_EQ(old, 0);
    TComponent::Free(panel);
    Form->PaintPending();
  }
}

}  // namespace
