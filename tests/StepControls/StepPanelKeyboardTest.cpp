/*
 * Drives a row of three step panels with key presses and checks where the focus, the check, the
 * label mark and the expanded state end up. Keys enter through the form's engine, as real input
 * would, and the results are read back from the controls as indexes and strings of label captions.
 * The last test compares surface pixels with and without the focus to find the focus line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StepControls/StepArrow.h"
#include "StepControls/StepLabel.h"
#include "StepControls/StepRow.h"
#include "StepPanelFixture.h"
#include "platform/controls/Control.h"
#include "platform/graphics/text/SystemMetrics.h"

namespace {

struct TKey {
  int Key;
  TShiftState Shift;
};

// A row of three steps built as the demo's, with TabStop on for its panels.
class StepPanelKeyboardTest : public StepPanelFixture {
protected:
  // Builds everything anew, because the table test below also calls it once per row to start from
  // a fresh form.
  void SetUp() override {
    StepPanelFixture::SetUp();
    Form->SetClientWidth(600);
    Row = BuildStepRow(*Form, *Form, {{"One", {"a", "b"}}, {"Two", {"c", "d"}}, {"Three", {"e", "f"}}});
    Form->SetClientHeight(220);  // the row fits its parent's height to itself
    for (TStepPanel* p : Row.Panels) p->SetTabStop(true);
    ShowAndPaint();
    // Every sequence starts from an active form with the focus on the first panel, index 0.
    Form->Engine().Activate(true);
    Row.Panels[0]->SetFocus();
  }
  void Press(const std::vector<TKey>& Keys) {
    for (const TKey& k : Keys) {
      Form->Engine().KeyDown(k.Key, k.Shift);
      // Space also sends its character between press and release; the other keys send only down
      // and up.
      if (k.Key == VK_SPACE) Form->Engine().KeyChar(' ');
      Form->Engine().KeyUp(k.Key, k.Shift);
    }
  }
  // Gives -1 when the control is not one of the row's panels, which includes no control at all.
  int IndexOf(const TControl* c) const {
    const auto at = std::find(Row.Panels.begin(), Row.Panels.end(), c);
    return at == Row.Panels.end() ? -1 : static_cast<int>(at - Row.Panels.begin());
  }
  // Returns the first checked panel, so a second checked one further right would not show here.
  int Checked() const {
    for (std::size_t i = 0; i < Row.Panels.size(); ++i)
      if (Row.Panels[i]->GetChecked()) return static_cast<int>(i);
    return -1;
  }
  // The captions are single letters joined in the order of Row.Tasks: "c" means that only the
  // first label of the second step is white.
  std::string White() const {
    std::string names;
    for (TStepLabel* t : Row.Tasks)
      if (t->GetFont()->GetColor() == clWhite) names += t->GetCaption();
    return names;
  }
  std::string Marked() const {
    std::string names;
    for (TStepLabel* t : Row.Tasks)
      if (t->GetFocusMark()) names += t->GetCaption();
    return names;
  }

  TStepRow Row;
};

TEST_F(StepPanelKeyboardTest, KeySequencesMoveTheFocusAndClick) {
  const TKey left{VK_LEFT, {}}, right{VK_RIGHT, {}}, home{VK_HOME, {}}, end{VK_END, {}}, up{VK_UP, {}},
      down{VK_DOWN, {}}, space{VK_SPACE, {}}, enter{VK_RETURN, {}}, tab{VK_TAB, {}}, backTab{VK_TAB, {ssShift}},
      collapse{VK_UP, {ssCtrl}}, expand{VK_DOWN, {ssCtrl}};
  struct Case {
    const char* Why;
    std::vector<TKey> Keys;
    int Focused;
    int Checked;
    const char* Marked;
    const char* White;
    bool Expanded;
  };
  // In {end, down, down, space} End focuses panel 2, the first Down marks e, the second marks f,
  // and Space clicks f: panel 2 is checked and f is white. Clicking a panel without a mark turns
  // its first label white instead, as in {right, space}, which gives c.
  const Case cases[] = {
      {"right twice", {right, right}, 2, -1, "", "", true},
      {"no wrap at the end", {right, right, right}, 2, -1, "", "", true},
      {"and back", {right, left}, 0, -1, "", "", true},
      {"end and home", {end}, 2, -1, "", "", true},
      {"home", {end, home}, 0, -1, "", "", true},
      {"tab goes on too", {tab, tab, backTab}, 1, -1, "", "", true},
      {"space clicks the panel", {right, space}, 1, 1, "", "c", true},
      {"enter clicks the panel", {end, enter}, 2, 2, "", "e", true},
      {"down marks the first label", {down}, 0, -1, "a", "", true},
      {"down down space clicks the second label", {end, down, down, space}, 2, 2, "f", "f", true},
      {"up stops at the first label", {down, down, up, up}, 0, -1, "a", "", true},
      {"moving on drops the mark", {down, right}, 1, -1, "", "", true},
      {"ctrl+up collapses the row", {collapse}, 0, -1, "", "", false},
      {"and drops the mark", {down, collapse, down}, 0, -1, "", "", false},
      {"ctrl+down expands it again", {collapse, expand}, 0, -1, "", "", true},
      {"ctrl+down on an expanded row does nothing", {expand}, 0, -1, "", "", true},
  };
  for (const Case& c : cases) {
    // gtest has already run SetUp before the first round, and its own TearDown after the last
    // round finds App null, which reset accepts.
    SetUp();
    Press(c.Keys);
    EXPECT_EQ(IndexOf(Form->GetActiveControl()), c.Focused) << c.Why;
    EXPECT_EQ(Checked(), c.Checked) << c.Why;
    EXPECT_EQ(Marked(), c.Marked) << c.Why;
    EXPECT_EQ(White(), c.White) << c.Why;
    EXPECT_EQ(Row.Arrow->GetExpanded(), c.Expanded) << c.Why;
    for (TStepPanel* p : Row.Panels) EXPECT_EQ(p->GetExpanded(), c.Expanded) << c.Why;
    TearDown();
  }
}

TEST_F(StepPanelKeyboardTest, TheKeysActOnlyWithTabStopAndTheClickRaisesTheMouseEvents) {
  // Both handlers write to one list, so the comparison checks their order as well as their number.
  std::vector<std::string> events;
  TStepPanel* p = Row.Panels[0];
  p->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("down"); };
  p->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("up"); };
  Press({{VK_SPACE, {}}});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(p->GetChecked());
  // Without TabStop the panel keeps its focus (given in code) but no key does anything.
  p->SetChecked(false);
  p->SetTabStop(false);
  // With TabStop on, these keys would check the panel, move the focus, mark a label and collapse
  // the row, so each expectation below answers one of them.
  Press({{VK_SPACE, {}}, {VK_RIGHT, {}}, {VK_DOWN, {}}, {VK_UP, {ssCtrl}}});
  EXPECT_FALSE(p->GetChecked());
  EXPECT_EQ(Form->GetActiveControl(), p);
  EXPECT_EQ(Marked(), "");
  EXPECT_TRUE(Row.Arrow->GetExpanded());
}

// Right to left the row reads from the right: Home and End swap, while Left
// and Right still go the way they point.
TEST_F(StepPanelKeyboardTest, RightToLeftReadsTheRowFromTheRight) {
  SetMiddleEastEnabled(true);
  for (TStepPanel* p : Row.Panels) p->SetBiDiMode(bdRightToLeft);
  // Each press goes on from where the last one left the focus. Left at panel 0 has nowhere to go,
  // Right reaches 1, Home jumps to 2, the rightmost, Left returns to 1 and End lands on 0.
  const std::pair<int, int> steps[] = {{VK_LEFT, 0}, {VK_RIGHT, 1}, {VK_HOME, 2}, {VK_LEFT, 1}, {VK_END, 0}};
  for (auto [key, focused] : steps) {
    Press({{key, {}}});
    EXPECT_EQ(IndexOf(Form->GetActiveControl()), focused) << key;
  }
  // The switch belongs to no form and would outlast this test, so it is set back for the ones that
  // follow.
  SetMiddleEastEnabled(false);
}

// The focus line: only black and white pixels, on the panel's colour whether
// checked or not, inside the outline, and gone again with the focus.
TEST_F(StepPanelKeyboardTest, TheFocusLineFollowsTheShapeInsideTheOutline) {
  TStepPanel* p = Row.Panels[1];
  for (bool checked : {false, true}) {
    p->SetChecked(checked);
    // The comparison picture needs the panel in its new checked state but without the focus,
    // painted before the pixels are read.
    Row.Panels[0]->SetFocus();
    Form->PaintPending();
    const int w = p->GetWidth(), h = p->GetHeight();
    std::vector<std::uint32_t> before;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) before.push_back(Pixel(p, x, y));
    p->SetFocus();
    Form->PaintPending();
    int black = 0, white = 0, outside = 0;
    bool top = false, bottom = false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint32_t now = Pixel(p, x, y);
        // What differs from the unfocused picture belongs to the focus line. The saved pixels run
        // row by row, so (x, y) is at y * w + x.
        if (now == before[static_cast<std::size_t>(y * w + x)]) continue;
        black += now == ColorToPixel(clBlack);
        white += now == ColorToPixel(clWhite);
        // The outline and its bevel lines stay.
        if (y < 2 || y >= h - 2 || x >= w - 2) ++outside;
        top = top || y == TStepPanel::FocusInset;
        // The last row is h - 1, so the same inset counted from below gives h - 1 - FocusInset.
        bottom = bottom || y == h - 1 - TStepPanel::FocusInset;
      }
    const TColor body = checked ? p->GetColorChecked() : p->GetColorUnchecked();
    // On white the white dots do not change a pixel; on grey both show.
    EXPECT_GT(black, 100) << checked;
    if (body != clWhite) {
      EXPECT_GT(white, 100) << checked;
    }
    EXPECT_EQ(outside, 0) << checked;
    EXPECT_TRUE(top && bottom) << checked;
    // Moving the focus away must bring back every pixel; ASSERT stops at the first wrong one
    // instead of reporting thousands.
    Row.Panels[0]->SetFocus();
    Form->PaintPending();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(Pixel(p, x, y), before[static_cast<std::size_t>(y * w + x)]) << x << "," << y << " " << checked;
  }
}

}  // namespace
