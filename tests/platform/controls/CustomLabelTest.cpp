/*
 * Tests a text label's automatic sizing and its painting against text measured and drawn directly
 * with DrawText. Expected sizes come from the label's own font at run time, so they hold for
 * whatever font is in use. Sizing needs a parent window, which is why the fixture shows the form
 * first and labels get their parent before their caption. The painting tests build the wanted
 * picture on a separate surface and compare it with the form's surface pixel by pixel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/controls/Application.h"
#include "platform/controls/CustomLabel.h"
#include "platform/core/Exceptions.h"
#include "tests/support/FormFixture.h"

using namespace sc;

namespace {

class CustomLabelTest : public FormFixture {
protected:
  void SetUp() override {
    Form->SetBounds(0, 0, 320, 200);
    Form->Show();
  }

  // The parent is set before anything that may size the label, since measuring fails without a
  // parent window. The caption goes last, so with AutoSize on the final size comes from the text
  // and Bounds gives only the starting place. The counter keeps the names unique within the form.
  TCustomLabel* AddLabel(const TRect& Bounds, const std::string& Caption, bool AutoSize = true) {
    TCustomLabel* label = TComponent::Create<TCustomLabel>(Form);
    label->SetName("Label" + std::to_string(++Count));
    label->SetParent(Form);
    label->SetAutoSize(AutoSize);
    label->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    label->SetCaption(Caption);
    return label;
  }

  int Count = 0;
};

// The caption's extent measured straight through DrawText in the label's font.
TRect Measure(const TCustomLabel& label, std::string text, unsigned flags, int width) {
  TCanvas canvas;
  canvas.Font.Assign(*label.GetFont());
  TRect r{0, 0, width, 0};
  // DT_CALCRECT draws nothing and fits r to the text instead. The width passed in matters when the
  // flags ask for word breaks.
  DrawText(canvas.Handle(), text, -1, r, flags | DT_CALCRECT);
  return r;
}

TEST_F(CustomLabelTest, StartsAsAnOpaqueAutoSizedLabel) {
  TCustomLabel* label = TComponent::Create<TCustomLabel>(Form);
  EXPECT_EQ(label->GetBoundsRect(), Bounds(0, 0, 65, 17));
  EXPECT_TRUE(label->GetAutoSize());
  EXPECT_TRUE(label->GetShowAccelChar());
  EXPECT_FALSE(label->GetTransparent());
  EXPECT_TRUE(label->GetParentColor());
  const TControlStyle want{csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks, csReplicatable};
  EXPECT_EQ(label->GetControlStyle(), want);
  // An opaque control promises to cover its whole area, which a transparent label cannot, so the
  // style flag has to go.
  label->SetTransparent(true);
  EXPECT_FALSE(label->GetControlStyle().Contains(csOpaque));
}

// One automatic sizing case; Name becomes part of the test's name.
struct SizeCase {
  const char* Name;
  const char* Caption;
  TAlignment Alignment;
  bool ShowAccelChar;
  const char* Measured;  // what the label measures in place of the caption
};

class CustomLabelAutoSize : public CustomLabelTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CustomLabelAutoSize, TakesTheMeasuredSize) {
  const SizeCase& c = GetParam();
  // Starts with AutoSize off, so alignment, prefix handling and caption are set while the bounds
  // stay fixed. Switching it on at the end sizes the label once, from a known box of 100 to 180.
  TCustomLabel* label = AddLabel(Bounds(100, 30, 80, 40), "", false);
  label->SetAlignment(c.Alignment);
  label->SetShowAccelChar(c.ShowAccelChar);
  label->SetCaption(c.Caption);
  label->SetAutoSize(true);

  // The same prefix rule must apply on both sides: with accelerators shown, the ampersand of
  // "&File" takes no width of its own.
  TRect m = Measure(*label, c.Measured, DT_EXPANDTABS | (c.ShowAccelChar ? 0u : DT_NOPREFIX), 80);
  // Guards the comparisons below: a measurement that failed with zero height would prove nothing.
  ASSERT_GT(m.Bottom, 0);
  EXPECT_EQ(label->GetWidth(), m.Right);
  EXPECT_EQ(label->GetHeight(), m.Bottom);
  EXPECT_EQ(label->GetTop(), 30);
  // The box ran from 100 to 100 + 80 = 180. A right-justified label moves its left edge to keep
  // 180, the others grow or shrink at the right.
  if (c.Alignment == taRightJustify)
    EXPECT_EQ(label->GetLeft() + label->GetWidth(), 180) << "keeps its right edge";
  else
    EXPECT_EQ(label->GetLeft(), 100);
}

// A lone ampersand counts as a prefix with nothing after it, so the label is measured like an
// empty one, as a single space. With accelerators off it is an ordinary character.
INSTANTIATE_TEST_SUITE_P(Cases, CustomLabelAutoSize,
                         ::testing::Values(SizeCase{"Left", "Hello world", taLeftJustify, true, "Hello world"},
                                           SizeCase{"Centre", "Hello world", taCenter, true, "Hello world"},
                                           SizeCase{"Right", "Hello world", taRightJustify, true, "Hello world"},
                                           SizeCase{"Tab", "a\tb", taLeftJustify, true, "a\tb"},
                                           SizeCase{"Accelerator", "&File", taLeftJustify, true, "&File"},
                                           // Still one line high.
                                           SizeCase{"Empty", "", taLeftJustify, true, " "},
                                           SizeCase{"LoneAmpersand", "&", taLeftJustify, true, " "},
                                           SizeCase{"LoneAmpersandShown", "&", taLeftJustify, false, "&"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CustomLabelTest, ResizesOnItsTriggersOnly) {
  TCustomLabel* label = AddLabel(Bounds(10, 10, 80, 40), "Hello", false);
  EXPECT_EQ(label->GetBoundsRect(), Bounds(10, 10, 80, 40));

  label->SetAutoSize(true);
  const TRect first = label->GetBoundsRect();
  EXPECT_NE(first, Bounds(10, 10, 80, 40));

  label->SetCaption("Hello, a longer caption");
  EXPECT_GT(label->GetWidth(), first.Width());

  const int height = label->GetHeight();
  // The font object is changed in place; the label must notice this without any setter of its own
  // being called.
  label->GetFont()->SetSize(20);
  EXPECT_GT(label->GetHeight(), height);

  // With word wrap the caption breaks within the width the label had.
  label->SetAutoSize(false);
  // The width has to be set while AutoSize is off, because it is the width the text is wrapped to.
  // Switching AutoSize on afterwards measures within these 60 pixels and then takes the result as
  // the new size.
  label->SetBounds(10, 10, 60, 20);
  label->SetWordWrap(true);
  label->SetAutoSize(true);
  const TRect wrapped = Measure(*label, label->GetCaption(), DT_EXPANDTABS | DT_WORDBREAK, 60);
  EXPECT_GT(wrapped.Bottom, height);
  EXPECT_EQ(label->GetWidth(), wrapped.Right);
  EXPECT_EQ(label->GetHeight(), wrapped.Bottom);
}

TEST_F(CustomLabelTest, SizingWithoutAParentWindowFails) {
  TCustomLabel* label = TComponent::Create<TCustomLabel>(Form);
  label->SetName("Loose");
  try {
    // A new label sizes itself as soon as its caption changes, and that needs the parent window.
    // The exception comes before any resize, so the default 65 x 17 remains.
    label->SetCaption("text");
    FAIL() << "expected EInvalidOperation";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Control 'Loose' has no parent window");
  }
  EXPECT_EQ(label->GetBoundsRect(), Bounds(0, 0, 65, 17));
}

TEST_F(CustomLabelTest, LoadingDefersTheSizingToLoaded) {
  TCustomLabel* label = AddLabel(Bounds(10, 10, 80, 40), "", false);
  label->BeginLoading();
  label->SetAutoSize(true);
  label->SetCaption("Loaded text");
  EXPECT_EQ(label->GetBoundsRect(), Bounds(10, 10, 80, 40));
  // Ends the reading state before Loaded, which then does the sizing that both setters above had
  // put off.
  label->SetComponentState(csReading, false);
  label->Loaded();
  EXPECT_EQ(label->GetWidth(), Measure(*label, "Loaded text", DT_EXPANDTABS, 80).Right);
}

TEST_F(CustomLabelTest, ForgetsItsFocusControlWhenItGoesAway) {
  TCustomLabel* label = AddLabel(Bounds(10, 10, 80, 40), "&Name");
  auto* edit = TComponent::Create<TWinControl>(Form);
  edit->SetParent(Form);
  label->SetFocusControl(edit);
  EXPECT_EQ(label->GetFocusControl(), edit);
  // The edit is owned by the form, not by the label, so the label must drop its reference when the
  // edit is freed.
  TComponent::Free(edit);
  EXPECT_EQ(label->GetFocusControl(), nullptr);
}

struct PaintCase {
  const char* Name;
  bool Transparent;
  bool Enabled;
  TTextLayout Layout;
  TAlignment Alignment;
};

class CustomLabelPaint : public CustomLabelTest, public ::testing::WithParamInterface<PaintCase> {};

// Cover and compare: the label's pixels against the caption drawn straight
// onto a surface of the form's colour, plus a ring around the label that
// must keep the form's colour.
TEST_P(CustomLabelPaint, DrawsTheCaptionAsPlaced) {
  const PaintCase& c = GetParam();
  constexpr int W = 90, H = 40;
  const std::string caption = "Label";
  // AutoSize stays off, so the label keeps its 90 x 40 box and there is spare room in which layout
  // and alignment can show.
  TCustomLabel* label = AddLabel(Bounds(40, 40, W, H), caption, false);
  label->SetColor(clYellow);
  label->GetFont()->SetColor(clNavy);
  label->SetTransparent(c.Transparent);
  label->SetEnabled(c.Enabled);
  label->SetLayout(c.Layout);
  label->SetAlignment(c.Alignment);
  Form->PaintPending();

  const std::uint32_t face = ColorToPixel(clBtnFace);
  // Under a transparent label the form's own colour must show through; the label's yellow may
  // appear only when it is opaque.
  TSurface expected(W, H, c.Transparent ? face : ColorToPixel(clYellow));
  TCanvas canvas;
  canvas.Bind(&expected, {0, 0}, TRegion(TRect{0, 0, W, H}));
  canvas.Font.Assign(*label->GetFont());
  // A clear brush leaves the background between the letters alone, as the surface is already
  // filled.
  canvas.Brush.SetStyle(bsClear);
  const unsigned flags = DT_EXPANDTABS | (c.Alignment == taCenter ? DT_CENTER : c.Alignment == taRightJustify ? DT_RIGHT : DT_LEFT);
  const int textHeight = Measure(*label, caption, flags, W).Bottom;
  TRect r{0, 0, W, H};
  // DrawText places the text from side to side through its flags, but the vertical place is worked
  // out here. With a text 14 high, the bottom layout shifts it by 40 - 14 = 26 and the centred one
  // by 13.
  OffsetRect(r, 0, c.Layout == tlTop ? 0 : c.Layout == tlBottom ? H - textHeight : (H - textHeight) / 2);
  if (c.Enabled) {
    DrawText(canvas.Handle(), caption, -1, r, flags);
  } else {
    // Disabled text is drawn twice: a highlight copy one pixel down and right, then the shadow
    // copy at the true place. The order matters, since the shadow has to win where the two
    // overlap.
    OffsetRect(r, 1, 1);
    canvas.Font.SetColor(clBtnHighlight);
    DrawText(canvas.Handle(), caption, -1, r, flags);
    OffsetRect(r, -1, -1);
    canvas.Font.SetColor(clBtnShadow);
    DrawText(canvas.Handle(), caption, -1, r, flags);
  }

  int inked = 0;
  // Runs from -1 to W and H inclusive, which adds a ring one pixel wide where the label must not
  // have painted.
  for (int y = -1; y <= H; ++y)
    for (int x = -1; x <= W; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < W && y < H;
      const std::uint32_t want = inside ? expected.Pixel(x, y) : face;
      // The top right corner of the expected picture serves as plain background; pixels that
      // differ from it are text. Without this count, two blank pictures would match and the test
      // would pass.
      inked += inside && want != expected.Pixel(W - 1, 0);
      // An assertion that stops at the first difference, since up to 92 x 42 = 3864 pixels could
      // otherwise each report one.
      ASSERT_EQ(Px(label, x, y), want) << "at (" << x << "," << y << ")";
    }
  EXPECT_GT(inked, 10);
}

// Between them the cases use each layout and each alignment, and pair both enabled states with
// both kinds of background.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomLabelPaint,
    ::testing::Values(PaintCase{"OpaqueTopLeft", false, true, tlTop, taLeftJustify},
                      PaintCase{"TransparentTopLeft", true, true, tlTop, taLeftJustify},
                      PaintCase{"CentredBoth", false, true, tlCenter, taCenter},
                      PaintCase{"BottomRight", true, true, tlBottom, taRightJustify},
                      PaintCase{"DisabledEmbossed", true, false, tlTop, taLeftJustify},
                      PaintCase{"DisabledOpaqueBottom", false, false, tlBottom, taLeftJustify}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
