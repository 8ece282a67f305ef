#include <string>
#include <vector>

#include "StepControls/StepPanel.h"
#include "platform/controls/CustomPanel.h"
#include "tests/StepControls/StepLabelFixture.h"

using namespace sc;

namespace {

const std::uint32_t Face = ColorToPixel(clBtnFace);
const std::uint32_t Black = ColorToPixel(clBlack);
const std::uint32_t White = ColorToPixel(clWhite);
const std::uint32_t Gray = ColorToPixel(clGray);
const std::uint32_t Highlight = ColorToPixel(clBtnHighlight);
const std::uint32_t Yellow = ColorToPixel(clYellow);
const std::uint32_t Red = ColorToPixel(clRed);
const std::uint32_t Lime = ColorToPixel(clLime);

class StepLabelPaint : public StepLabelFixture {};

struct BoxCase {
  const char* Name;
  TStepLabelStyle Style;
  bool Transparent;
  bool Checked;
  int Width, Height;
};

// What a label with an empty caption shows at (x, y) of its own coordinates,
// with the form's face colour around it and yellow as the label's Color.
std::uint32_t ExpectedBoxPixel(const BoxCase& c, int x, int y) {
  if (x < 0 || y < 0 || x >= c.Width || y >= c.Height) return Face;
  const std::uint32_t background = c.Transparent ? Face : Yellow;
  const int d = (c.Height - 10) / 2;
  const int L = c.Style == stBoxRight ? c.Width - 11 : 1, R = L + 10;
  const int B = c.Height - 1 - d, T = B - 10;
  if (x < L || x > R || y < T || y > B) return background;
  // The frame: black from bottom-left up and across, white down and back.
  if ((x == L && y > T) || (y == T && x < R)) return Black;
  if (x == R || y == B) return White;
  if (!c.Checked) return background;
  const int l = L + 1, t = T + 1, r = R - 1, b = B - 1;
  if ((x == l && y > t) || (y == t && x < r)) return Highlight;
  if (x == r || y == b) return Black;
  return Gray;
}

class StepLabelBox : public StepLabelPaint, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(StepLabelBox, FrameMarkAndBackground) {
  const BoxCase& c = GetParam();
  TStepLabel* label = AddLabel(Form, Bounds(20, 20, c.Width, c.Height));
  label->SetColor(clYellow);
  label->SetTransparent(c.Transparent);
  label->SetStyle(c.Style);
  label->SetCheckBox(true);
  label->SetChecked(c.Checked);
  Paint();
  for (int y = -2; y < c.Height + 2; ++y)
    for (int x = -2; x < c.Width + 2; ++x)
      ASSERT_EQ(Px(label, x, y), ExpectedBoxPixel(c, x, y)) << "at (" << x << "," << y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepLabelBox,
    ::testing::Values(BoxCase{"OpaqueUncheckedRight", stBoxRight, false, false, 60, 13},
                      BoxCase{"OpaqueCheckedRight", stBoxRight, false, true, 60, 13},
                      BoxCase{"TransparentUncheckedRight", stBoxRight, true, false, 60, 13},
                      BoxCase{"TransparentCheckedRight", stBoxRight, true, true, 60, 13},
                      BoxCase{"OpaqueCheckedLeft", stBoxLeft, false, true, 60, 13},
                      BoxCase{"TransparentUncheckedLeft", stBoxLeft, true, false, 60, 13},
                      // Odd spare height: the box sits one pixel lower than centred.
                      BoxCase{"TallCheckedRight", stBoxRight, false, true, 40, 24},
                      // Lower than the box: its top frame row falls outside and is clipped.
                      BoxCase{"LowCheckedRight", stBoxRight, true, true, 30, 10}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StepLabelPaint, CheckBoxOffLeavesTheBoxAreaAlone) {
  TStepLabel* label = AddLabel(Form, Bounds(20, 20, 60, 13));
  label->SetColor(clYellow);
  label->SetChecked(true);
  Paint();
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(Px(label, x, y), Yellow) << "at (" << x << "," << y << ")";
  EXPECT_EQ(label->GetBoxRect(), Rect(49, 1, 59, 11));
  EXPECT_EQ(label->GetCheckRect(), Rect(50, 2, 58, 10));
}

// The text's extent as the label measures it: one line starting at y = -1.
TRect MeasureText(const TStepLabel& label, const std::string& text) {
  TCanvas canvas;
  canvas.Font.Assign(*label.GetFont());
  TRect r{0, -1, label.GetWidth(), label.GetHeight() + 1};
  DrawText(canvas.Handle(), text, -1, r, DT_EXPANDTABS | DT_CALCRECT);
  return r;
}

int TextWidthOf(const TStepLabel& label, const std::string& text) {
  TCanvas canvas;
  canvas.Font.Assign(*label.GetFont());
  return canvas.TextWidth(text);
}

struct UnderlineCase {
  const char* Name;
  TTextLayout Layout;
  TStepLabelStyle Style;
  bool Hovered;
  bool OnLastRow;      // the final underline on the label's last row
  bool OnMeasureRow;   // the measuring step's underline
};

class StepLabelUnderline : public StepLabelPaint, public ::testing::WithParamInterface<UnderlineCase> {};

TEST_P(StepLabelUnderline, LiesWhereTheLayoutPutsIt) {
  const UnderlineCase& c = GetParam();
  constexpr int W = 80, H = 40;
  TStepLabel* label = AddLabel(Form, Bounds(20, 20, W, H), "Ab");
  label->SetTransparent(true);
  label->SetColorUnderline(clRed);
  label->SetStyle(c.Style);
  label->SetLayout(c.Layout);
  if (c.Hovered) label->Perform(CM_MOUSEENTER);
  Paint();

  const int w = TextWidthOf(*label, "Ab");
  ASSERT_GT(w, 4);
  // A line from the text rectangle's side away from the box, the caption's
  // width long, its end pixel left out. The measuring step's rectangle is the
  // measured one, so there it ends at the caption's width.
  struct Span {
    int Row, First, Last;
  };
  const bool right = c.Style == stBoxRight;
  std::vector<Span> lines;
  if (c.OnLastRow) lines.push_back(right ? Span{H - 1, 0, w - 1} : Span{H - 1, W - w + 1, W - 1});
  const int measureRow = MeasureText(*label, "Ab").Bottom - 2;
  if (c.OnMeasureRow) lines.push_back(right ? Span{measureRow, 0, w - 1} : Span{measureRow, 1, w});
  auto onLine = [&](int x, int y) {
    for (const Span& s : lines)
      if (s.Row == y && x >= s.First && x <= s.Last) return true;
    return false;
  };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (onLine(x, y))
        EXPECT_EQ(Px(label, x, y), Red) << "at (" << x << "," << y << ")";
      else
        EXPECT_NE(Px(label, x, y), Red) << "at (" << x << "," << y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepLabelUnderline,
    ::testing::Values(UnderlineCase{"TopHovered", tlTop, stBoxRight, true, true, false},
                      UnderlineCase{"TopHoveredBoxLeft", tlTop, stBoxLeft, true, true, false},
                      UnderlineCase{"TopNotHovered", tlTop, stBoxRight, false, false, false},
                      // The final underline falls below the label and is clipped away.
                      UnderlineCase{"CenterHovered", tlCenter, stBoxRight, true, false, true},
                      UnderlineCase{"BottomHovered", tlBottom, stBoxRight, true, false, true},
                      UnderlineCase{"BottomHoveredBoxLeft", tlBottom, stBoxLeft, true, false, true},
                      UnderlineCase{"CenterNotHovered", tlCenter, stBoxRight, false, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A parent that is not a step panel, standing in for the "other class" branch.
TWinControl* MakePlainPanel(TForm* form) {
  auto* panel = TComponent::Create<TCustomPanel>(form);
  panel->SetParent(form);
  panel->SetBounds(10, 10, 250, 100);
  return panel;
}

TWinControl* MakeStepPanel(TForm* form, bool flickerFree) {
  auto* panel = TComponent::Create<TStepPanel>(form);
  panel->SetParent(form);
  panel->SetBounds(10, 10, 250, 100);
  panel->SetFlickerFree(flickerFree);
  return panel;
}

struct ParentCase {
  const char* Name;
  int Parent;  // 0 plain panel, 1 step panel, 2 flicker-free step panel
  bool Hovered;
  std::uint32_t Expected;  // on the last row under the caption; 0: neither Lime nor Red
};

class StepLabelFlickerFree : public StepLabelPaint, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(StepLabelFlickerFree, ParentDecidesTheIdleUnderline) {
  const ParentCase& c = GetParam();
  TWinControl* parent = c.Parent == 0 ? MakePlainPanel(Form) : MakeStepPanel(Form, c.Parent == 2);
  constexpr int W = 100, H = 20;
  TStepLabel* label = AddLabel(parent, Bounds(16, 8, W, H), "Ab");
  label->SetTransparent(true);
  label->SetColor(clLime);
  label->SetColorUnderline(clRed);
  label->SetFlickerFree(c.Parent != 2);  // the label's own flag plays no part
  if (c.Hovered) label->Perform(CM_MOUSEENTER);
  Paint();
  const int w = TextWidthOf(*label, "Ab");
  for (int x = 0; x < w; ++x) {
    std::uint32_t p = Px(label, x, H - 1);
    if (c.Expected)
      EXPECT_EQ(p, c.Expected) << "column " << x;
    else
      EXPECT_TRUE(p != Lime && p != Red) << "column " << x;
  }
  EXPECT_NE(Px(label, w + 1, H - 1), Lime);
  EXPECT_NE(Px(label, w + 1, H - 1), Red);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepLabelFlickerFree,
                         ::testing::Values(ParentCase{"PlainPanel", 0, false, 0},
                                           ParentCase{"StepPanel", 1, false, 0},
                                           ParentCase{"FlickerFreeStepPanel", 2, false, Lime},
                                           ParentCase{"FlickerFreeStepPanelHovered", 2, true, Red},
                                           ParentCase{"PlainPanelHovered", 0, true, Red}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TextCase {
  const char* Name;
  bool Enabled;
  bool Hovered;
};

class StepLabelText : public StepLabelPaint, public ::testing::WithParamInterface<TextCase> {};

// Cover and compare: the label's pixels against the same caption drawn
// straight onto a face-coloured surface the way the look prescribes.
TEST_P(StepLabelText, MatchesTheLookOfItsState) {
  const TextCase& c = GetParam();
  constexpr int W = 70, H = 18;
  const std::string caption = "Hello";
  TStepLabel* label = AddLabel(Form, Bounds(30, 30, W, H), caption);
  label->SetTransparent(true);
  label->GetFont()->SetColor(clNavy);
  label->SetColorRollOver(clRed);
  label->SetColorUnderline(clGreen);
  label->SetEnabled(c.Enabled);
  if (c.Hovered) label->Perform(CM_MOUSEENTER);
  Paint();

  TSurface expected(W, H, Face);
  TCanvas canvas;
  canvas.Bind(&expected, {0, 0}, TRegion(TRect{0, 0, W, H}));
  canvas.Font.Assign(*label->GetFont());
  canvas.Brush.SetStyle(bsClear);
  TRect r{0, -1, W, H + 1};
  if (c.Enabled) {
    canvas.Font.SetColor(c.Hovered ? clRed : clNavy);
    DrawText(canvas.Handle(), caption, -1, r, DT_EXPANDTABS);
    if (c.Hovered) {
      canvas.Pen.SetColor(clGreen);
      canvas.MoveTo(0, H - 1);
      canvas.LineTo(canvas.TextWidth(caption), H - 1);
    }
  } else {
    OffsetRect(r, 1, 1);
    canvas.Font.SetColor(clBtnHighlight);
    DrawText(canvas.Handle(), caption, -1, r, DT_EXPANDTABS);
    OffsetRect(r, -1, -1);
    canvas.Font.SetColor(clBtnShadow);
    DrawText(canvas.Handle(), caption, -1, r, DT_EXPANDTABS);
  }
  int inked = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      inked += expected.Pixel(x, y) != Face;
      ASSERT_EQ(Px(label, x, y), expected.Pixel(x, y)) << "at (" << x << "," << y << ")";
    }
  EXPECT_GT(inked, 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepLabelText,
                         ::testing::Values(TextCase{"Enabled", true, false}, TextCase{"Hovered", true, true},
                                           TextCase{"Disabled", false, false},
                                           // Embossed, no roll-over colour, no underline.
                                           TextCase{"DisabledHovered", false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
