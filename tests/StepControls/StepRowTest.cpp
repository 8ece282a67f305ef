/*
 * Builds a row of three step panels from a small table, shows it in a form and checks both its
 * geometry and its response to the mouse. The fixture makes the header panel first, since
 * BuildStepRow takes it along with the form. Clicks enter through the form's engine as
 * coordinates, so one click exercises finding the control as well as the wiring between tasks,
 * panels and arrow.
 */
#include <gtest/gtest.h>

#include "StepControls/StepArrow.h"
#include "StepControls/StepLabel.h"
#include "StepControls/StepPanel.h"
#include "StepControls/StepRow.h"
#include "platform/controls/CustomPanel.h"
#include "platform/windowing/Window.h"
#include "tests/support/FormFixture.h"

using namespace sc;

namespace {

class StepRowTest : public FormFixture {
protected:
  void SetUp() override {
    Form->SetBounds(0, 0, 830, 300);
    Header = TComponent::Create<TCustomPanel>(Form);
    Header->SetParent(Form);
    Header->SetAlign(alTop);
    Header->SetBevelOuter(bvNone);
    Header->SetColor(HeaderColor);
  }
  static constexpr TColor HeaderColor = RGB(0, 0, 160);
  TCustomPanel* Header = nullptr;
  // A left click a few pixels into the control, as the user does it.
  void ClickOn(const TControl* Control) {
    // The engine gets positions relative to the form, so the form's origin is subtracted: a
    // control at x 140 in a form at 100 is pressed at 43.
    const TPoint c = Control->ClientOrigin(), f = Form->ClientOrigin();
    Form->Engine().MouseDown(mbLeft, c.x - f.x + 3, c.y - f.y + 3, {}, Time += 1000);
    Form->Engine().MouseUp(mbLeft, c.x - f.x + 3, c.y - f.y + 3, {});
  }
  // Grows by 1000 before each press, so two clicks on the same control never carry the same time.
  std::uint32_t Time = 0;
  const std::vector<TStepRowStep> Steps = {
      {"plan", {"Goals", "Budget", "People"}}, {"build", {"Screens", "Code"}}, {"ship", {"Release"}}};
};

TEST_F(StepRowTest, BuildsArrowShapedPanelsChainedPointIntoNotch) {
  const TStepRow row = BuildStepRow(*Form, *Header, Steps);
  Form->Show();
  Form->PaintPending();
  // Both size checks end the test on failure, because the indexing below needs the full row; 3 + 2
  // + 1 tasks make 6.
  ASSERT_EQ(row.Panels.size(), 3u);
  ASSERT_EQ(row.Tasks.size(), 6u);
  EXPECT_EQ(Header->GetHeight(), StepRow::Top + StepRow::PanelHeight + StepRow::Margin);
  const TStepPanelStyle styles[] = {StStart, StMiddle, StEnd};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TStepPanel* p = row.Panels[static_cast<std::size_t>(i)];
    EXPECT_EQ(p->GetStyle(), styles[i]);
    EXPECT_EQ(p->GetStep(), i + 1);
    // The window's shape: a point beside which the panel does not reach,
    // and a notch where it does not either.
    const TRegion* shape = RegionOf(p->GetHandle()->Shape);
    ASSERT_NE(shape, nullptr);
    const int w = p->GetWidth(), mid = StepRow::PanelHeight / 2;
    EXPECT_TRUE(shape->Contains(w / 2, mid));
    // Near the top right corner a pointed panel has already sloped away, so only the last one,
    // with its straight right edge, covers this spot.
    EXPECT_EQ(shape->Contains(w - 2, 1), p->GetStyle() == StEnd);
    EXPECT_EQ(shape->Contains(2, mid), p->GetStyle() == StStart);
    // The next panel's notch holds this panel's point.
    if (i > 0) {
      const TStepPanel* prev = row.Panels[static_cast<std::size_t>(i - 1)];
      // With a left of 10, a width of 100 and an offset of 20 the next panel starts at 91, so the
      // two overlap by 19.
      EXPECT_EQ(p->GetLeft(), prev->GetLeft() + prev->GetWidth() - prev->GetArrowOffset() + 1);
    }
  }
  EXPECT_EQ(row.Arrow->GetLeft(), row.Panels[2]->GetLeft() + row.Panels[2]->GetWidth());
  // Tasks are numbered on across the steps: 0 to 2 belong to the first, so 3 is the first task of
  // the second.
  EXPECT_EQ(row.Tasks[3]->GetParent(), row.Panels[1]);
  EXPECT_EQ(row.Tasks[3]->GetCaption(), "Screens");
}

TEST_F(StepRowTest, TasksPanelsAndTheArrowAreWiredAsInTheDemo) {
  std::vector<TStepLabel*> seen;
  const TStepRow row = BuildStepRow(*Form, *Header, Steps, [&](TStepLabel* task) { seen.push_back(task); });
  Form->Show();

  ClickOn(row.Tasks[4]);
  EXPECT_TRUE(row.Panels[1]->GetChecked());
  EXPECT_EQ(row.Tasks[4]->GetFont()->GetColor(), clWhite);
  EXPECT_EQ(row.Tasks[0]->GetFont()->GetColor(), clBlack);
  EXPECT_EQ(seen, std::vector<TStepLabel*>{row.Tasks[4]});

  // A click on a panel is one on its first task.
  ClickOn(row.Panels[2]);
  EXPECT_TRUE(row.Panels[2]->GetChecked());
  EXPECT_FALSE(row.Panels[1]->GetChecked());
  EXPECT_EQ(row.Tasks[5]->GetFont()->GetColor(), clWhite);
  EXPECT_EQ(row.Tasks[4]->GetFont()->GetColor(), clBlack);

  // Read before the arrow is clicked, as the collapsed and the restored size are both measured
  // against it.
  const int size = row.Panels[0]->GetStepFont()->GetSize();
  ClickOn(row.Arrow);
  for (const TStepPanel* p : row.Panels) EXPECT_FALSE(p->GetExpanded());
  EXPECT_EQ(row.Panels[0]->GetStepFont()->GetSize(), size - 7);
  EXPECT_EQ(Header->GetHeight(), StepRow::Top + StepRow::CollapsedHeight + StepRow::Margin);
  EXPECT_FALSE(row.Tasks[0]->GetVisible());
  ClickOn(row.Arrow);
  for (const TStepPanel* p : row.Panels) EXPECT_TRUE(p->GetExpanded());
  EXPECT_EQ(row.Panels[0]->GetStepFont()->GetSize(), size);
  EXPECT_EQ(Header->GetHeight(), StepRow::Top + StepRow::PanelHeight + StepRow::Margin);
}

}  // namespace
