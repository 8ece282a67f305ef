/*
 * Checks what collapsing and expanding do to a step panel's size, arrow offset, children and
 * window region. A toggle takes the ratio of arrow offset to half the height, applies it to the
 * new height, rounds, and moves the width by the change of the offset. Record and State write the
 * panel as handlers see it into Log, which fixes the order of the steps. Other tests turn to the
 * region itself: hit testing, re-creation of the window and the number of live handles.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "StepControls/StepPanel.h"
#include "StepPanelFixture.h"
#include "platform/graphics/geometry/RegionHandle.h"
#include "platform/windowing/Window.h"

using namespace sc;

namespace {

using TLog = std::vector<std::string>;

// The demo's first panel: 157 x 99, arrow offset 12, collapsing to 44.
class StepPanelExpandTest : public StepPanelFixture {
protected:
  TProbePanel* AddDemoPanel(TStepPanelStyle Style = StStart, int Left = 20) {
    TProbePanel* panel = AddPanel(Form, Bounds(Left, 20, 157, 99), Style);
    panel->SetCollapsedHeight(44);
    // Children gathers the controls of each demo panel a test adds, and State prints a mark for
    // each, so logs suit tests with one such panel.
    for (int i = 0; i < 3; ++i) Children.push_back(AddChild(panel, Bounds(30, 10 + 25 * i, 60, 20)));
    return panel;
  }
  // Records each size change and OnExpand with the state the handler sees.
  void Record(TStepPanel* Panel) {
    Panel->SetOnResize([this, Panel](TObject*) {
      Log.push_back("size " + State(Panel));
    });
    Panel->SetOnExpand([this, Panel](TObject* sender) {
      Log.push_back(std::string(sender == Panel ? "expand " : "expand? ") + State(Panel));
    });
  }
  std::string State(TStepPanel* Panel) const {
    std::string s = std::to_string(Panel->GetWidth()) + "x" + std::to_string(Panel->GetHeight()) +
                    " ao" + std::to_string(Panel->GetArrowOffset()) + " d" +
                    std::to_string(Panel->GetWidthDelta()) + (Panel->GetExpanded() ? " E" : " C");
    for (TControl* child : Children) s += child->GetVisible() ? "+" : "-";
    return s;
  }
  void ExpectShape(TStepPanel* Panel, int Width, int Height, int ArrowOffset, int WidthDelta) {
    EXPECT_EQ(Panel->GetWidth(), Width);
    EXPECT_EQ(Panel->GetHeight(), Height);
    EXPECT_EQ(Panel->GetArrowOffset(), ArrowOffset);
    EXPECT_EQ(Panel->GetWidthDelta(), WidthDelta);
  }

  std::vector<TControl*> Children;
  TLog Log;
};

TEST_F(StepPanelExpandTest, CollapseAndExpandScaleTheArrowAndWidthInOrder) {
  TProbePanel* panel = AddDemoPanel();
  ShowAndPaint();
  Record(panel);

  panel->SetExpanded(false);
  // The offset 12 over half of 99 is 12 / 49.5; times half of 44 that is 5.33, so 5. The delta is
  // 12 - 5 = 7 and the width 157 - 7 = 150.
  EXPECT_DOUBLE_EQ(panel->GetArrowRatio(), 12 / 49.5);
  ExpectShape(panel, 150, 44, 5, 7);
  // Collapsing narrows the panel first, with the old offset, then lowers it with the new one;
  // children are hidden after both and before OnExpand.
  EXPECT_EQ(Log, (TLog{"size 150x99 ao12 d7 C+++", "size 150x44 ao5 d7 C+++", "expand 150x44 ao5 d7 C---"}));

  Log.clear();
  panel->SetExpanded(true);
  // Going back, 5 / 22 times 49.5 is 11.25, so the offset returns as 11, not 12, and the width as
  // 150 + 6 = 156.
  EXPECT_DOUBLE_EQ(panel->GetArrowRatio(), 5 / 22.0);
  ExpectShape(panel, 156, 99, 11, 0);
  // Expanding restores the height first and the width second, then shows the children, then calls
  // OnExpand.
  EXPECT_EQ(Log, (TLog{"size 150x99 ao11 d0 E---", "size 156x99 ao11 d0 E---", "expand 156x99 ao11 d0 E+++"}));

  // The ratio is taken anew from the rounded offset: the second cycle repeats.
  for (int cycle = 0; cycle < 2; ++cycle) {
    panel->SetExpanded(false);
    ExpectShape(panel, 150, 44, 5, 6);
    panel->SetExpanded(true);
    ExpectShape(panel, 156, 99, 11, 0);
  }
}

// Notes the arrow tip of the window shape after each size change.
class TTipProbe : public TStepPanel {
public:
  using TStepPanel::TStepPanel;
  void Dispatch(TMessage& Message) override {
    // The base class must handle WM_SIZE first; before that the points still belong to the old
    // size.
    TStepPanel::Dispatch(Message);
    if (Message.Msg == WM_SIZE) Tips.push_back(GetRegionPoints()[1]);
  }
  std::vector<TPoint> Tips;
};

TEST_F(StepPanelExpandTest, EveryStepOfACollapseReshapesTheWindowWithTheOffsetOfThatMoment) {
  auto* panel = TComponent::Create<TTipProbe>(Form);
  panel->SetParent(Form);
  panel->SetArrowOffset(12);
  panel->SetCollapsedHeight(44);
  panel->SetBounds(20, 20, 157, 99);
  ShowAndPaint();
  panel->Tips.clear();
  panel->SetExpanded(false);
  // Point 1 sits on the top edge at width - offset + 1: 139 with the old offset 12, then 146 with
  // 5. Point 2 is at the right end, at half the height of 44.
  EXPECT_EQ(panel->Tips, (std::vector<TPoint>{{150 - 12 + 1, 0}, {150 - 5 + 1, 0}}));
  EXPECT_EQ(panel->GetRegionPoints()[2], (TPoint{150, 22}));
  const TRegion* shape = RegionOf(panel->GetHandle()->Shape);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(*shape, TRegion::Polygon(std::span(panel->GetRegionPoints()).first(5)));
}

TEST_F(StepPanelExpandTest, EndPanelKeepsItsWidthButRecordsTheDelta) {
  TProbePanel* panel = AddDemoPanel(StEnd);
  ShowAndPaint();
  panel->SetExpanded(false);
  ExpectShape(panel, 157, 44, 5, 7);
  panel->SetExpanded(true);
  ExpectShape(panel, 157, 99, 11, 0);
}

TEST_F(StepPanelExpandTest, SettingTheSameValueDoesNothing) {
  TProbePanel* panel = AddDemoPanel();
  ShowAndPaint();
  Record(panel);
  panel->SetExpanded(true);
  panel->SetExpanded(false);
  Log.clear();
  panel->SetExpanded(false);
  EXPECT_TRUE(Log.empty());
  ExpectShape(panel, 150, 44, 5, 7);
}

TEST_F(StepPanelExpandTest, ExpandReturnsToTheLastHeightWhileExpanded) {
  TProbePanel* panel = AddDemoPanel();
  ShowAndPaint();
  panel->SetHeight(120);
  panel->SetExpanded(false);
  EXPECT_EQ(panel->GetHeight(), 44);
  // 60 is not remembered, since the height to return to is taken while expanded.
  panel->SetHeight(60);  // resizing a collapsed panel
  panel->SetExpanded(true);
  EXPECT_EQ(panel->GetHeight(), 120);
}

TEST_F(StepPanelExpandTest, ExpandShowsEveryChildEvenOnesHiddenBefore) {
  TProbePanel* panel = AddDemoPanel();
  Children[1]->SetVisible(false);
  ShowAndPaint();
  panel->SetExpanded(false);
  for (TControl* child : Children) EXPECT_FALSE(child->GetVisible());
  panel->SetExpanded(true);
  for (TControl* child : Children) EXPECT_TRUE(child->GetVisible());
}

// A toggle at height 0 keeps the previous ratio rather than dividing by zero.
TEST_F(StepPanelExpandTest, ToggleAtHeightZeroKeepsThePreviousRatio) {
  TProbePanel* panel = AddDemoPanel();
  panel->SetCollapsedHeight(0);
  ShowAndPaint();
  panel->SetExpanded(false);
  // Half of 0 gives offset 0, so the delta is the full 12 and the width 145. Expanding then starts
  // from 0 / 0; the kept ratio 12 / 49.5 brings back offset 12 and width 157.
  ExpectShape(panel, 145, 0, 0, 12);
  panel->SetExpanded(true);
  EXPECT_DOUBLE_EQ(panel->GetArrowRatio(), 12 / 49.5);
  ExpectShape(panel, 157, 99, 12, 0);
}

TEST_F(StepPanelExpandTest, PanelWithoutWindowNeverLearnsItsExpandedHeight) {
  auto* panel = TComponent::Create<TStepPanel>(Form);
  panel->SetArrowOffset(12);
  panel->SetBounds(0, 0, 157, 99);
  panel->SetCollapsedHeight(44);
  panel->SetExpanded(false);
  ExpectShape(panel, 150, 44, 5, 7);
  panel->SetExpanded(true);  // to the height of before the first size change: 0
  // The offset falls from 5 to 0, yet the width grows by that 5 to 155: expanding adds the size of
  // the change, whatever its sign.
  ExpectShape(panel, 155, 0, 0, 0);
  const double ratio = panel->GetArrowRatio();
  panel->SetExpanded(false);
  EXPECT_EQ(panel->GetArrowRatio(), ratio);
  ExpectShape(panel, 150, 44, 5, 5);
}

// The shape follows Style and ArrowOffset at once, as it follows a size
// change: a panel set up in any order ends with the shape of its settings.
TEST_F(StepPanelExpandTest, WindowShapeFollowsStyleAndArrowOffsetAtOnce) {
  TStepPanel* first = AddDemoPanel(StStart, 10);
  TStepPanel* middle = AddDemoPanel(StMiddle, 200);
  ShowAndPaint();
  // Half of 99 is 49, where the middle style is cut in at the left; x 5 is within the offset of
  // 12, so the form is hit there.
  const TPoint notch{200 + 5, 20 + 49};
  const TPoint body{200 + 40, 20 + 90};
  EXPECT_EQ(Form->ControlAtPos(notch, true), Form);
  EXPECT_EQ(Form->ControlAtPos(body, true), middle);
  EXPECT_EQ(Form->ControlAtPos({10 + 150, 20 + 2}, true), Form);  // beside the point
  EXPECT_EQ(Form->ControlAtPos({10 + 150, 20 + 49}, true), first);

  middle->SetStyle(StStart);
  EXPECT_EQ(Form->ControlAtPos(notch, true), middle);

  // x 140 is left of the slope's top end at 157 - 12 + 1 = 146, so it hits the panel. With offset
  // 20 that end moves to 138 and the point falls outside.
  const TPoint besideNewPoint{200 + 140, 20 + 2};
  EXPECT_EQ(Form->ControlAtPos(besideNewPoint, true), middle);
  middle->SetArrowOffset(20);
  EXPECT_EQ(Form->ControlAtPos(besideNewPoint, true), Form);
  middle->SetArrowOffset(30);  // out of range: nothing changes
  EXPECT_EQ(Form->ControlAtPos(besideNewPoint, true), Form);
}

TEST_F(StepPanelExpandTest, RecreatedWindowGetsItsShapeAgain) {
  TStepPanel* panel = AddDemoPanel(StMiddle);
  ShowAndPaint();
  panel->RecreateWnd();
  ASSERT_TRUE(panel->HandleAllocated());
  const TRegion* shape = RegionOf(panel->GetHandle()->Shape);
  ASSERT_NE(shape, nullptr);
  EXPECT_FALSE(shape->Contains(5, 49));
  EXPECT_TRUE(shape->Contains(40, 49));
}

TEST_F(StepPanelExpandTest, ManyCyclesNeitherLeakNorDeleteRegionsTwice) {
  const TRegionHandleStats before = RegionHandleStats();
  TProbePanel* panel = AddDemoPanel(StMiddle);
  ShowAndPaint();
  // The varying widths and heights change the region from cycle to cycle; painting joins in on
  // each fiftieth.
  for (int i = 0; i < 1000; ++i) {
    panel->SetExpanded(false);
    panel->SetWidth(150 + i % 7);
    panel->SetExpanded(true);
    panel->SetHeight(95 + i % 9);
    if (i % 50 == 0) Form->PaintPending();
    ASSERT_LE(RegionHandleStats().LiveRegions, before.LiveRegions + 2) << "cycle " << i;
  }
  EXPECT_EQ(RegionHandleStats().FailedDeletes, before.FailedDeletes);
  TComponent::Free(panel);
  EXPECT_EQ(RegionHandleStats().LiveRegions, before.LiveRegions);
  EXPECT_EQ(RegionHandleStats().FailedDeletes, before.FailedDeletes);
}

TEST_F(StepPanelExpandTest, FreeingAPanelWithoutWindowReleasesItsRegion) {
  const TRegionHandleStats before = RegionHandleStats();
  {
    auto* panel = TComponent::Create<TProbePanel>(Form);
    panel->SetBounds(0, 0, 100, 50);
    TSurface surface(100, 50);
    // Without a window the canvas is bound to a surface by hand. Painting creates the one region
    // counted below, and the panel must release it when freed.
    panel->GetCanvas()->Bind(&surface, {0, 0}, TRegion(surface.BoundsRect()));
    panel->Paint();
    panel->GetCanvas()->Unbind();
    EXPECT_EQ(RegionHandleStats().LiveRegions, before.LiveRegions + 1);
    TComponent::Free(panel);
  }
  EXPECT_EQ(RegionHandleStats().LiveRegions, before.LiveRegions);
  EXPECT_EQ(RegionHandleStats().FailedDeletes, before.FailedDeletes);
}

}  // namespace
