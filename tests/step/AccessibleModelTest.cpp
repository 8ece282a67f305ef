/*
 * Exercises the accessible side of the demo window's controls: roles, states, actions, list rows,
 * bounds and change notifications. The fixture registers the classes, opens a demo session and
 * looks controls up by name; each test then drives one or more of them through the accessible
 * calls and reads the states back. Where notifications matter, a recorder installs itself as the
 * current observer for the length of the test and collects the controls it is told about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StepControls/StepArrow.h"
#include "StepControls/StepLabel.h"
#include "StepControls/StepListBox.h"
#include "StepControls/StepPanel.h"
#include "platform/controls/AccessibleObserver.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/stock/CheckListBox.h"
#include "platform/stock/Panel.h"
#include "tests/support/DemoSession.h"

using namespace sc;
using enum TAccessibleState;

namespace {

// Records what a bridge would hear.
class TRecorder : public TAccessibleObserver {
public:
  // There is one current observer. The destructor clears it and does not restore an earlier one,
  // so two recorders must not overlap.
  TRecorder() { SetCurrent(this); }
  ~TRecorder() override { SetCurrent(nullptr); }
  void AccessibleChanged(TControl& c) override { Changed.push_back(&c); }
  void AccessibleChildrenChanged(TWinControl& p) override { Parents.push_back(&p); }
  void AccessibleDestroyed(TControl& c) override { Destroyed.push_back(&c); }
  bool Heard(const TControl* c) const { return std::find(Changed.begin(), Changed.end(), c) != Changed.end(); }
  // Kept in order of arrival, duplicates included. The pointers serve for comparison only, since
  // those in Destroyed may outlive their controls.
  std::vector<TControl*> Changed, Destroyed;
  std::vector<TWinControl*> Parents;
};

// Does its work in a constructor so that it can run as a member, ahead of the session's own
// construction.
struct TRegistered {
  TRegistered() {
    SetMiddleEastEnabled(false);
    RegisterDemoClasses();
  }
};

class AccessibleModelTest : public ::testing::Test {
protected:
  // Must stay above Demo: members are initialised in declaration order, and the classes have to be
  // registered before the session builds its form.
  TRegistered Registered;
  // The name must belong to a control in the demo form, as the lookup result is cast and
  // dereferenced without a check.
  TControl& Named(const char* name) { return *static_cast<TControl*>(Demo.Form().FindComponent(name)); }
  TDemoSession Demo;
};

TEST_F(AccessibleModelTest, EachKindOfControlHasItsRole) {
  const struct {
    const char* Name;
    TAccessibleRole Role;
  } cases[] = {{"Panel2", TAccessibleRole::Panel},          {"Label2", TAccessibleRole::Label},
               {"Bevel1", TAccessibleRole::Separator},      {"CheckListBox1", TAccessibleRole::ListBox},
               {"StepArrow1", TAccessibleRole::ToggleButton}, {"StepPanel1", TAccessibleRole::PageTab},
               {"StepLabel5", TAccessibleRole::CheckBox},   {"StepListBox1", TAccessibleRole::ListBox},
               {"ComboBox1", TAccessibleRole::ComboBox}};
  for (const auto& c : cases) EXPECT_EQ(Named(c.Name).AccessibleRole(), c.Role) << c.Name;
  EXPECT_EQ(Demo.Form().AccessibleRole(), TAccessibleRole::Frame);
  EXPECT_TRUE(Demo.Form().AccessibleStates().Contains(Active));
  EXPECT_EQ(Named("StepPanel1").AccessibleDescription(), "Understanding the Area");
}

// Reading a label's Checked property repaints it; reading its states must
// not, or every answer to a client would cause a repaint and an event.
TEST_F(AccessibleModelTest, ReadingStatesRepaintsNothing) {
  // Flushes repaints still waiting from startup before the recorder exists, so that whatever it
  // hears comes from the reads below.
  Demo.App().Idle();
  TRecorder recorder;
  for (const char* name : {"StepLabel5", "StepLabel8", "StepPanel3", "StepArrow1", "StepListBox1"}) {
    TControl& c = Named(name);
    // The results are dropped on purpose; only side effects of the reads matter here.
    c.AccessibleStates();
    for (int i = 0; i < c.AccessibleItemCount(); ++i) c.AccessibleItem(i);
  }
  // A repaint caused by the reads would be carried out, and so reported, in this idle step.
  Demo.App().Idle();
  EXPECT_TRUE(recorder.Changed.empty());
}

TEST_F(AccessibleModelTest, PanelActionRunsTheClickHandlers) {
  auto& third = static_cast<TStepPanel&>(Named("StepPanel3"));
  ASSERT_TRUE(third.AccessibleDoAction(0));
  EXPECT_TRUE(third.GetChecked());
  EXPECT_TRUE(third.AccessibleStates().Contains(Selected));
  EXPECT_EQ(Demo.CheckedPanels(), 1);
  // The demo's handler whitens the panel's first label.
  EXPECT_EQ(static_cast<TControl*>(third.Controls(0))->GetFont()->GetColor(), clWhite);
  // Action 0 is the one the panel offers; the next index is refused.
  EXPECT_FALSE(third.AccessibleDoAction(1));
}

TEST_F(AccessibleModelTest, LabelAndArrowActionsFlipTheirStates) {
  auto& label = static_cast<TStepLabel&>(Named("StepLabel8"));
  label.SetClickCheck(true);
  EXPECT_TRUE(label.AccessibleStates().Contains(Checkable));
  // Compared with the state found beforehand, so the test does not depend on whether the demo
  // starts the label checked.
  const bool before = label.AccessibleStates().Contains(Checked);
  label.AccessibleDoAction(0);
  EXPECT_NE(label.AccessibleStates().Contains(Checked), before);

  TControl& arrow = Named("StepArrow1");
  // A snapshot taken before the action. Exactly one of Expanded and Collapsed holds in it, and the
  // action must swap both.
  const TAccessibleStates s = arrow.AccessibleStates();
  EXPECT_TRUE(s.Contains(Expandable));
  EXPECT_NE(s.Contains(Expanded), s.Contains(Collapsed));
  arrow.AccessibleDoAction(0);
  EXPECT_NE(arrow.AccessibleStates().Contains(Expanded), s.Contains(Expanded));
  EXPECT_NE(arrow.AccessibleStates().Contains(Collapsed), s.Contains(Collapsed));
}

TEST_F(AccessibleModelTest, DisabledControlDoesNothing) {
  TControl& arrow = Named("StepArrow1");
  arrow.SetEnabled(false);
  const bool expanded = arrow.AccessibleStates().Contains(Expanded);
  EXPECT_FALSE(arrow.AccessibleDoAction(0));
  EXPECT_EQ(arrow.AccessibleStates().Contains(Expanded), expanded);
  EXPECT_FALSE(arrow.AccessibleStates().Contains(Sensitive));
}

// A row's action is a press in its check cell: grayed rows cycle through
// the indeterminate state, and the row is selected as a press selects it.
TEST_F(AccessibleModelTest, RowActionsCycleCheckStates) {
  auto& steps = static_cast<TStepListBox&>(Named("StepListBox1"));
  steps.SetAllowGrayed(true);
  auto& checks = static_cast<TCheckListBox&>(Named("CheckListBox1"));
  checks.SetAllowGrayed(true);
  // Both list classes go through the same checks by way of TControl, as they are handled only
  // through the accessible calls.
  for (TControl* list : {static_cast<TControl*>(&steps), static_cast<TControl*>(&checks)}) {
    SCOPED_TRACE(list->GetName());
    // Row 1 is acted on and row 0 must stay unselected, so two rows are the minimum.
    ASSERT_GT(list->AccessibleItemCount(), 1);
    // Fetches the row again at each call, so every check sees the state after the latest action.
    auto states = [&] { return list->AccessibleItem(1).States; };
    EXPECT_TRUE(states().Contains(Checkable));
    EXPECT_FALSE(states().Contains(Checked) || states().Contains(Indeterminate));
    // With grayed states allowed, three actions take an unchecked row through indeterminate and
    // checked and back to unchecked.
    ASSERT_TRUE(list->AccessibleItemAction(1));
    EXPECT_TRUE(states().Contains(Indeterminate));
    EXPECT_TRUE(states().Contains(Selected));
    EXPECT_FALSE(list->AccessibleItem(0).States.Contains(Selected));
    list->AccessibleItemAction(1);
    EXPECT_TRUE(states().Contains(Checked));
    EXPECT_FALSE(states().Contains(Indeterminate));
    list->AccessibleItemAction(1);
    EXPECT_FALSE(states().Contains(Checked) || states().Contains(Indeterminate));
    // The count itself is one past the last row; both it and -1 must be refused.
    EXPECT_FALSE(list->AccessibleItemAction(list->AccessibleItemCount()));
    EXPECT_FALSE(list->AccessibleItemAction(-1));
  }
}

TEST_F(AccessibleModelTest, BoundsAreInTheFormsClientArea) {
  TControl& panel = Named("StepPanel3");
  const TPoint o = panel.ClientOrigin();
  EXPECT_EQ(panel.AccessibleBounds(), Bounds(o.x, o.y, panel.GetWidth(), panel.GetHeight()));
  auto& list = static_cast<TStepListBox&>(Named("StepListBox1"));
  const TPoint lo = list.ClientOrigin();
  // ItemRect is relative to the list, so the list's origin is added to compare it with the
  // accessible bounds.
  EXPECT_EQ(list.AccessibleItem(0).Bounds, Offset(list.ItemRect(0), lo.x, lo.y));
  EXPECT_EQ(list.AccessibleItem(0).Name, list.GetItems()->Get(0));
}

TEST_F(AccessibleModelTest, ObserverHearsChanges) {
  TRecorder recorder;
  TControl& label = Named("StepLabel8");
  label.SetCaption("Renamed");
  // Clearing the list next keeps this caption change from satisfying the later check on the same
  // label.
  EXPECT_TRUE(recorder.Heard(&label));
  // A change seen only through the repaint it causes.
  recorder.Changed.clear();
  static_cast<TStepLabel&>(label).SetChecked(true);
  label.Invalidate();
  Demo.App().Idle();
  EXPECT_TRUE(recorder.Heard(&label));

  auto* parent = static_cast<TWinControl*>(&Named("GroupBox1"));
  auto* extra = TComponent::Create<TPanel>(&Demo.Form());
  extra->SetParent(parent);
  // The form owns the new panel but the group box is its parent, and the parent is the one
  // reported. Freeing the panel reports the group box a second time.
  EXPECT_EQ(recorder.Parents, std::vector<TWinControl*>{parent});
  TComponent::Free(extra);
  EXPECT_EQ(recorder.Parents.size(), 2u);
  EXPECT_EQ(recorder.Destroyed, std::vector<TControl*>{extra});
}

}  // namespace
