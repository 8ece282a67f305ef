#include <string>
#include <vector>

#include "StepControls/StepArrow.h"
#include "platform/core/ClassInfo.h"
#include "tests/StepControls/StepLabelFixture.h"

using namespace sc;

namespace {

constexpr int ArrowLeft = 20, ArrowTop = 10;

class StepArrowTest : public StepLabelFixture {
protected:
  void SetUp() override {
    StepLabelFixture::SetUp();
    Arrow = TComponent::Create<TStepArrow>(Form);
    Arrow->SetName("StepArrow1");
    Arrow->SetParent(Form);
    Arrow->SetBounds(ArrowLeft, ArrowTop, 17, 17);
    Paint();
  }

  std::uint32_t Px(int x, int y) const { return StepLabelFixture::Px(Arrow, x, y); }
  void ClickArrow(std::uint32_t timeMs) { ClickAt(ArrowLeft + 8, ArrowTop + 5, timeMs); }

  TStepArrow* Arrow = nullptr;
};

const std::uint32_t Face = ColorToPixel(clBtnFace);
const std::uint32_t Black = ColorToPixel(clBlack);
const std::uint32_t White = ColorToPixel(clWhite);
const std::uint32_t Gray = ColorToPixel(clGray);

// The expanded glyph is made of level, upright and 45-degree strokes only, so
// every pixel of it is fixed: B black, W white, G grey, '.' untouched.
const char* const ExpandedMap[] = {
    ".................",
    ".................",
    ".................",
    "....BBBBBBBBB....",  // row 3: the outline's top edge, columns 4..12
    ".....BWWWWGB.....",  // (5,4) is the outline's left slope over the highlight
    "......BG.GB......",
    ".......BGB.......",
    "........B........",  // apex (8,7)
};

TEST_F(StepArrowTest, ExpandedGlyphIsExactAndNothingElseIsPainted) {
  ASSERT_TRUE(Arrow->GetExpanded());
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 17; ++x) {
      char c = y < 8 ? ExpandedMap[y][x] : '.';
      std::uint32_t want = c == 'B' ? Black : c == 'W' ? White : c == 'G' ? Gray : Face;
      EXPECT_EQ(Px(x, y), want) << "at (" << x << "," << y << ")";
    }
}

TEST_F(StepArrowTest, CollapsedGlyphHasItsOutlineAndStaysInItsBox) {
  Arrow->SetExpanded(false);
  Paint();
  // The outline: right edge column 8 rows 2..10, slopes meeting at the apex (4,6).
  for (int y = 2; y <= 10; ++y) EXPECT_EQ(Px(8, y), Black) << "row " << y;
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(Px(4 + i, 6 - i), Black) << "upper slope " << i;
    EXPECT_EQ(Px(4 + i, 6 + i), Black) << "lower slope " << i;
  }
  EXPECT_EQ(Px(5, 6), White);  // the highlight's start, just inside the apex
  EXPECT_EQ(Px(6, 6), Gray);   // the inner triangle's apex
  EXPECT_EQ(Px(7, 6), Gray);   // its upright edge
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 17; ++x) {
      bool inGlyphBox = x >= 4 && x <= 12 && y >= 2 && y <= 10;
      // Nothing outside the glyph's box, nor right of the outline's upright edge.
      if (!inGlyphBox || x > 8) {
        EXPECT_EQ(Px(x, y), Face) << "at (" << x << "," << y << ")";
      }
    }
}

TEST_F(StepArrowTest, GlyphIsClippedToASmallControl) {
  Arrow->SetBounds(ArrowLeft, ArrowTop, 10, 6);
  Paint();
  for (int x = 4; x <= 9; ++x) EXPECT_EQ(Px(x, 3), Black) << "column " << x;
  // Columns 10..12 of the top edge and the apex lie outside the bounds.
  for (int x = 10; x <= 12; ++x) EXPECT_EQ(Px(x, 3), Face) << "column " << x;
  EXPECT_EQ(Px(8, 7), Face);
  EXPECT_EQ(Px(8, 6), Face);
}

TEST_F(StepArrowTest, SettingTheSameValueStillRepaints) {
  ASSERT_TRUE(Form->PaintPending().IsEmpty());
  Arrow->SetExpanded(true);
  TRegion painted = Form->PaintPending();
  TPoint o = Form->ClientOriginOnSurface();
  EXPECT_TRUE(painted.Contains(o.x + ArrowLeft + 8, o.y + ArrowTop + 3));
  EXPECT_TRUE(Arrow->GetExpanded());
}

TEST_F(StepArrowTest, ClickFlipsBeforeOnClickAndDoubleClickNeverFiresOnDblClick) {
  std::vector<std::string> log;
  Arrow->SetOnClick([&](TObject* sender) {
    EXPECT_EQ(sender, Arrow);
    log.push_back(Arrow->GetExpanded() ? "click:expanded" : "click:collapsed");
  });
  Arrow->SetOnDblClick([&](TObject*) { log.push_back("dblclick"); });

  ClickArrow(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"click:collapsed"}));
  EXPECT_EQ(Px(8, 2), Black);  // the collapsed glyph is on screen

  log.clear();
  ClickArrow(5000);
  ClickArrow(5100);
  EXPECT_EQ(log, (std::vector<std::string>{"click:expanded", "click:collapsed"}));
  EXPECT_FALSE(Arrow->GetExpanded());
}

TEST_F(StepArrowTest, PublishesOnlyItsEventsAndExpandedBeyondTheBase) {
  const TClassInfo& info = TStepArrow::StaticClassInfo();
  std::vector<std::string> names;
  for (const TPropInfo* p : info.Properties()) names.push_back(p->Name);
  std::vector<std::string> base;
  for (const TPropInfo* p : TControl::StaticClassInfo().Properties()) base.push_back(p->Name);
  std::vector<std::string> want = base;
  want.insert(want.end(), {"OnClick", "OnDblClick", "Expanded"});
  EXPECT_EQ(names, want);

  const TPropInfo* expanded = info.FindProperty("Expanded");
  ASSERT_TRUE(expanded && expanded->Default);
  EXPECT_EQ(*expanded->Default, TValue::Ident("True"));
  expanded->Set(*Arrow, TValue::Ident("False"));
  EXPECT_FALSE(Arrow->GetExpanded());
}

}  // namespace
