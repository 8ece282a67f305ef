// The demo window at screen scales: the step row's interlocking shapes are
// hit where they are painted, with no gap, texts scale with the row,
// descriptions and scripts stay in design units, and scale 1 is untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "StepControls/StepLabel.h"
#include "StepControls/StepPanel.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/host/ScriptPlayer.h"
#include "platform/stock/Panel.h"
#include "platform/streaming/Writer.h"
#include "platform/windowing/FormEngine.h"
#include "step/StepDemo.h"
#include "tests/support/DemoSession.h"

using namespace sc;

namespace {

// The demo window, shown and active, drawn at a scale; read back in client
// device pixels (the menu bar above y = 0).
// Classes are registered before the session reads the description.
struct TDemoClasses {
  TDemoClasses() {
    SetMiddleEastEnabled(false);
    RegisterDemoClasses();
  }
};

class ScaledDemo : private TDemoClasses {
public:
  // The row as the user sees it: laid out, point into notch, by the first
  // size change after activation (the description's own positions leave
  // gaps between the panels).
  ScaledDemo() {
    const TRect b = Form().GetBoundsRect();
    Form().SetBounds(b.Left, b.Top, b.Width() + 1, b.Height());
    Form().SetBounds(b.Left, b.Top, b.Width(), b.Height());
    Form().PaintPending();
  }

  TStepDemo& Form() { return Session.Form(); }
  TFormEngine& Engine() { return Form().Engine(); }
  const TDeviceScale& Scale() { return Engine().Scale(); }

  void Draw(double s) {
    Form().SetScale(s);
    Form().PaintPending();
  }

  // The step panels of the row, left to right.
  std::vector<TStepPanel*> Row() {
    std::vector<TStepPanel*> row;
    TWinControl& box = *Form().GroupBox1;
    for (int i = 0; i < box.ControlCount(); ++i)
      if (auto* p = dynamic_cast<TStepPanel*>(box.Controls(i))) row.push_back(p);
    std::sort(row.begin(), row.end(), [](TStepPanel* a, TStepPanel* b) { return a->GetLeft() < b->GetLeft(); });
    return row;
  }
  std::vector<TStepLabel*> Labels(TStepPanel* p) {
    std::vector<TStepLabel*> labels;
    for (int i = 0; i < p->ControlCount(); ++i)
      if (auto* l = dynamic_cast<TStepLabel*>(p->Controls(i))) labels.push_back(l);
    return labels;
  }

  // A control's bounds in the form's client area, design units.
  TRect ClientBounds(const TControl* c) {
    const TPoint o = c->GetParent()->ClientOrigin(), f = Form().ClientOrigin();
    return Bounds(o.x - f.x + c->GetLeft(), o.y - f.y + c->GetTop(), c->GetWidth(), c->GetHeight());
  }
  // Client design edges to client device edges, as the engine places them.
  int DeviceX(int x) { return Scale().ToDevice(x); }
  int DeviceY(int y) {
    const int menu = Engine().MenuHeight();
    return Scale().ToDevice(y + menu) - Scale().ToDevice(menu);
  }
  TRect DeviceRect(const TRect& r) { return {DeviceX(r.Left), DeviceY(r.Top), DeviceX(r.Right), DeviceY(r.Bottom)}; }

  std::uint32_t Pixel(int x, int y) { return Form().Surface().Pixel(x, y + Engine().DeviceMenuHeight()); }
  std::vector<std::uint32_t> Pixels() {
    const TSurface& s = Form().Surface();
    return {s.Data(), s.Data() + static_cast<std::size_t>(s.Width()) * s.Height()};
  }

  // The panel a control is, or lies in; nullptr for anything else.
  TStepPanel* PanelOf(TInputTarget* hit) {
    for (auto* c = dynamic_cast<TControl*>(hit); c; c = c->GetParent())
      if (auto* p = dynamic_cast<TStepPanel*>(c)) return p;
    return nullptr;
  }

  TDemoSession Session;
};

std::string Name(double s) {
  std::string n = std::to_string(static_cast<int>(std::lround(s * 100)));
  return "x" + n;
}

class ScaledRowTest : public ::testing::TestWithParam<double>, protected ScaledDemo {};

INSTANTIATE_TEST_SUITE_P(Scales, ScaledRowTest, ::testing::Values(1.0, 1.25, 1.5, 2.0, 3.0),
                         [](const auto& info) { return Name(info.param); });

// The device rows that every panel of the row crosses, and the columns from
// the first panel's left edge to the last one's right edge.
TRect RowBand(ScaledDemo& d) {
  const std::vector<TStepPanel*> row = d.Row();
  TRect band = d.DeviceRect(d.ClientBounds(row.front()));
  band.Right = d.DeviceRect(d.ClientBounds(row.back())).Right;
  for (TStepPanel* p : row) {
    const TRect r = d.DeviceRect(d.ClientBounds(p));
    band.Top = std::max(band.Top, r.Top);
    band.Bottom = std::min(band.Bottom, r.Bottom);
  }
  return band;
}

// A point stands out by AO - 1 columns at mid height and its notch is AO
// deep, so between them the row's shapes leave a sliver less than one
// design pixel wide, as at scale 1. Everywhere else across the row a device
// pixel hits a panel or a label in it; in the sliver a row of device pixels
// shows at most the parent through floor(s) + 1 pixels (the centres within
// s), inside the junction's columns.
TEST_P(ScaledRowTest, EveryDevicePixelAcrossTheRowHitsAPanelBesideTheSlivers) {
  const double s = GetParam();
  Draw(s);
  const std::vector<TStepPanel*> row = Row();
  ASSERT_EQ(row.size(), 5u);
  const TRect band = RowBand(*this);
  ASSERT_FALSE(band.IsEmpty());
  std::vector<TRect> junctions;  // device columns where a point meets a notch
  for (std::size_t i = 1; i < row.size(); ++i) {
    const int left = ClientBounds(row[i]).Left;
    junctions.push_back({DeviceX(left), band.Top, DeviceX(left + row[i - 1]->GetArrowOffset() + 1), band.Bottom});
  }
  const int widest = static_cast<int>(std::floor(s)) + 1;
  int stray = 0, wide = 0, gaps = 0;
  std::string where;
  for (int y = band.Top; y < band.Bottom; ++y) {
    std::vector<int> perJunction(junctions.size());
    for (int x = band.Left; x < band.Right; ++x) {
      TInputTarget* hit = Engine().ControlAtDevicePos({x, y}, true);
      if (PanelOf(hit)) continue;
      ++gaps;
      EXPECT_EQ(hit, static_cast<TInputTarget*>(Form().GroupBox1)) << x << "," << y;
      const auto j = std::find_if(junctions.begin(), junctions.end(), [&](const TRect& r) { return r.Contains(TPoint{x, y}); });
      if (j == junctions.end()) {
        if (++stray <= 6) where += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        continue;
      }
      if (++perJunction[static_cast<std::size_t>(j - junctions.begin())] == widest + 1) ++wide;
    }
  }
  EXPECT_EQ(stray, 0) << "device pixels hitting no panel outside the slivers, first at" << where;
  EXPECT_EQ(wide, 0) << "device rows where a sliver is wider than " << widest << " pixels";
  // The slivers grow with the scale, no more: about s * s times the design's.
  RecordProperty("SliverPixels", gaps);
}

// Each panel in a colour of its own, texts and labels out of the way: where a
// panel's colour is painted, that panel is hit, and a panel is hit only where
// its colour, its edges or its step number are painted.
TEST_P(ScaledRowTest, EachDevicePixelHitsThePanelPaintedThere) {
  const std::vector<TStepPanel*> row = Row();
  ASSERT_EQ(row.size(), 5u);
  const TColor colours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220), RGB(200, 120, 0), RGB(120, 0, 160)};
  for (std::size_t i = 0; i < row.size(); ++i) {
    row[i]->SetColor(colours[i]);
    row[i]->SetCaption("");
    for (TStepLabel* l : Labels(row[i])) l->SetVisible(false);
  }
  Draw(GetParam());
  const TRect band = RowBand(*this);
  auto painted = [&](std::uint32_t pixel) -> TStepPanel* {
    for (std::size_t i = 0; i < row.size(); ++i)
      if ((pixel & 0xFFFFFFu) == (ColorToPixel(colours[i]) & 0xFFFFFFu)) return row[i];
    return nullptr;
  };
  long long coloured = 0, wrong = 0;
  std::string where;
  for (int y = band.Top; y < band.Bottom; ++y)
    for (int x = band.Left; x < band.Right; ++x) {
      TStepPanel* paint = painted(Pixel(x, y));
      if (!paint) continue;
      ++coloured;
      TStepPanel* hit = PanelOf(Engine().ControlAtDevicePos({x, y}, true));
      if (hit != paint && ++wrong <= 6)
        where += " (" + std::to_string(x) + "," + std::to_string(y) + ": painted " + paint->GetName() + ", hit " +
                 (hit ? hit->GetName() : "none") + ")";
    }
  EXPECT_EQ(wrong, 0) << where;
  // Not vacuous: most of the band is body colour.
  EXPECT_GT(coloured * 10, static_cast<long long>(band.Width()) * band.Height() * 8);
}

// The bounding box of the pixels the captions' text changes, per panel, in
// device pixels relative to the panel's device origin.
std::vector<TRect> CaptionInk(ScaledDemo& d, double s) {
  const std::vector<TStepPanel*> row = d.Row();
  for (TStepPanel* p : row)
    for (TStepLabel* l : d.Labels(p)) l->SetVisible(false);
  std::vector<std::string> captions;
  for (TStepPanel* p : row) captions.push_back(p->GetCaption());
  d.Draw(s);
  const std::vector<std::uint32_t> with = d.Pixels();
  for (TStepPanel* p : row) p->SetCaption("");
  d.Form().PaintPending();
  const std::vector<std::uint32_t> without = d.Pixels();
  const int width = d.Form().Surface().Width(), menu = d.Engine().DeviceMenuHeight();
  std::vector<TRect> boxes;
  for (std::size_t i = 0; i < row.size(); ++i) {
    row[i]->SetCaption(captions[i]);
    const TRect r = d.DeviceRect(d.ClientBounds(row[i]));
    TRect box{r.Right, r.Bottom, r.Left, r.Top};
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const std::size_t at = static_cast<std::size_t>(y + menu) * width + x;
        // Only what this panel paints: a neighbour's tip may overlap the rectangle.
        if (with[at] == without[at] || d.PanelOf(d.Engine().ControlAtDevicePos({x, y}, true)) != row[i]) continue;
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
      }
    boxes.push_back(Offset(box, -r.Left, -r.Top));
  }
  d.Form().PaintPending();
  return boxes;
}

class CaptionInkTest : public ::testing::TestWithParam<double> {};

INSTANTIATE_TEST_SUITE_P(Scales, CaptionInkTest, ::testing::Values(1.25, 1.5, 2.0, 3.0),
                         [](const auto& info) { return Name(info.param); });

// Each glyph is drawn where its design position lands, so every ink edge
// lies within a device pixel of where the design ink edge lands (a glyph's
// bearing and width round at the scaled size).
double Lands(int DesignEdge, double s) { return std::round(DesignEdge * s); }

TEST_P(CaptionInkTest, EachCaptionsInkIsItsInkAtScaleOneScaled) {
  const double s = GetParam();
  std::vector<TRect> one, scaled;
  {
    ScaledDemo d;
    one = CaptionInk(d, 1);
  }
  {
    ScaledDemo d;
    scaled = CaptionInk(d, s);
  }
  ASSERT_EQ(one.size(), scaled.size());
  double anchored = 0, far = 0;
  for (std::size_t i = 0; i < one.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_FALSE(one[i].IsEmpty());
    const TRect& a = one[i];
    const TRect& b = scaled[i];
    EXPECT_NEAR(b.Left, Lands(a.Left, s), 1);
    EXPECT_NEAR(b.Top, Lands(a.Top, s), 1);
    EXPECT_NEAR(b.Bottom, Lands(a.Bottom, s), 1);
    EXPECT_NEAR(b.Right, Lands(a.Right, s), 1);
    anchored = std::max({anchored, std::abs(b.Left - a.Left * s), std::abs(b.Top - a.Top * s),
                         std::abs(b.Bottom - a.Bottom * s)});
    far = std::max(far, std::abs(b.Right - a.Right * s));
  }
  RecordProperty("WorstAnchoredEdge", std::to_string(anchored));
  RecordProperty("WorstRightEdge", std::to_string(far));
}

// Descriptions stay in design units: the dump is the same at every scale,
// and coming back to scale 1 paints what scale 1 painted.
TEST(ScaledDemoRoundTrip, ScalesOneToTwoAndBackLeaveTheDumpAndThePixels) {
  ScaledDemo d;
  const std::string dump = WriteComponent(d.Form());
  const std::vector<std::uint32_t> before = d.Pixels();
  const int width = d.Form().Surface().Width(), height = d.Form().Surface().Height();
  for (double s : {1.5, 2.0, 1.0}) {
    SCOPED_TRACE(s);
    d.Draw(s);
    EXPECT_EQ(d.Form().Surface().Width(), d.Scale().ToDevice(width));
    EXPECT_EQ(WriteComponent(d.Form()), dump);
  }
  ASSERT_EQ(d.Form().Surface().Width(), width);
  ASSERT_EQ(d.Form().Surface().Height(), height);
  const std::vector<std::uint32_t> after = d.Pixels();
  const auto diff = std::mismatch(before.begin(), before.end(), after.begin());
  EXPECT_TRUE(diff.first == before.end())
      << "first differing pixel at " << (diff.first - before.begin()) % width << ","
      << (diff.first - before.begin()) / width;
}

// A script in design units clicks the same label at every scale: at its
// first pixel, its middle and its last, each a label of another panel.
struct TClickCase {
  double Scale;
  int Panel;  // in the row, left to right
  int Label;
  int Where;  // 0 top left, 1 middle, 2 bottom right
};

class ScaledScriptTest : public ::testing::TestWithParam<TClickCase> {};

std::vector<TClickCase> ClickCases() {
  std::vector<TClickCase> cases;
  const double scales[] = {1.0, 1.25, 1.5, 2.0, 3.0};
  // Each scale clicks into three of the panels, each panel is clicked at three scales.
  for (int k = 0; k < 5; ++k)
    for (int where = 0; where < 3; ++where) cases.push_back({scales[k], (k + 2 * where) % 5, where, where});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, ScaledScriptTest, ::testing::ValuesIn(ClickCases()), [](const auto& info) {
  return Name(info.param.Scale) + "_" + std::to_string(info.index);
});

TEST_P(ScaledScriptTest, AClickOnALabelsDesignPixelChecksItsPanel) {
  const TClickCase c = GetParam();
  ScaledDemo d;
  d.Draw(c.Scale);
  TStepPanel* panel = d.Row()[static_cast<std::size_t>(c.Panel)];
  TStepLabel* label = d.Labels(panel)[static_cast<std::size_t>(c.Label)];
  ASSERT_FALSE(panel->GetChecked());
  const TRect r = d.ClientBounds(label);
  const TPoint at[] = {{r.Left, r.Top}, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, {r.Right - 1, r.Bottom - 1}};
  const TPoint p = at[c.Where];
  std::ostringstream out;
  TScriptPlayer player(d.Session.App(), d.Form(), out);
  player.Play("click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n", "scaled.script");
  EXPECT_TRUE(panel->GetChecked());
  EXPECT_EQ(d.Session.CheckedPanels(), 1);
  EXPECT_EQ(label->GetFont()->GetColor(), clWhite);
}

// At scale 1 setting the scale changes nothing: the same screenshot, byte for byte.
TEST(ScaledDemoAtOne, SetScaleOneLeavesTheScreenshot) {
  ScaledDemo d;
  std::ostringstream out;
  TScriptPlayer player(d.Session.App(), d.Form(), out);
  const std::string dir = ::testing::TempDir();
  player.WriteScreenshot(dir + "scale-before.png");
  for (double s : {1.0, 1.0001}) d.Draw(s);
  player.WriteScreenshot(dir + "scale-after.png");
  auto bytes = [](const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string before = bytes(dir + "scale-before.png");
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(bytes(dir + "scale-after.png"), before);
  EXPECT_EQ(d.Form().GetScale(), 1.0);
}

}  // namespace
