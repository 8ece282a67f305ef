/*
 * Exercises when a control gains, reports and loses its window. The tests build a tree of controls
 * under the fixture's Form, then show the form, change bounds, visibility or parents, and look at
 * HandleAllocated and the shared Log. The size reports in Log are compared as exact text, so their
 * order and count matter as much as their content. Several tests clear Log just before a step, so
 * that what is found afterwards comes from that step alone.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/geometry/RegionHandle.h"

using namespace sc;

namespace {

using WindowTest = ControlsFixture;

TEST_F(WindowTest, SizeIsReportedOnlyWhileAWindowExists) {
  auto* panel = Add<TProbeControl>(Form, "Panel", Bounds(10, 10, 50, 40));
  int resizes = 0;
  panel->SetOnResize([&](TObject*) { ++resizes; });

  // No window yet: bounds are just stored.
  panel->SetWidth(60);
  EXPECT_EQ(panel->GetWidth(), 60);
  EXPECT_FALSE(panel->HandleAllocated());
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(resizes, 0);

  // Creating the windows reports each one's size, parents first.
  Form->Show();
  EXPECT_TRUE(panel->HandleAllocated());
  // The width was raised from 50 to 60 before any window existed, so the one report made at
  // creation carries the final 60x40, not the starting size.
  EXPECT_EQ(Log, (TLog{"Form: size 200x150", "Panel: size 60x40"}));
  EXPECT_EQ(resizes, 1);
  Log.clear();

  // Every size change, before the assignment returns; moves report nothing.
  panel->SetHeight(45);
  EXPECT_EQ(Log, (TLog{"Panel: size 60x45"}));
  // The first call only moves the panel and the second repeats the same bounds, so Log keeps its
  // single entry from SetHeight.
  panel->SetBounds(20, 30, 60, 45);
  panel->SetBounds(20, 30, 60, 45);
  EXPECT_EQ(Log.size(), 1u);
  panel->SetBoundsRect(Bounds(0, 0, 70, 45));
  EXPECT_EQ(Log.back(), "Panel: size 70x45");
  // Three in all: the creation of the window, the height of 45 and the width of 70.
  EXPECT_EQ(resizes, 3);

  // Without its window again, nothing is reported.
  panel->SetParent(nullptr);
  EXPECT_FALSE(panel->HandleAllocated());
  Log.clear();
  panel->SetWidth(10);
  EXPECT_TRUE(Log.empty());
}

TEST_F(WindowTest, ResizeHandlerSeesTheNewSizeAndItsLaidOutChildren) {
  auto* outer = Add<TProbeControl>(Form, "Outer", Bounds(0, 0, 100, 100));
  auto* inner = Add<TProbeControl>(outer, "Inner", Bounds(0, 0, 10, 10));
  inner->SetAlign(alClient);
  Form->Show();
  TRect seen;
  // Attached after Show, so only the SetBounds below can fill seen. The rectangle is read inside
  // the handler, so alClient children must be laid out before the event fires; otherwise seen
  // would still be 100x100.
  outer->SetOnResize([&](TObject*) { seen = inner->GetBoundsRect(); });
  outer->SetBounds(0, 0, 80, 60);
  EXPECT_EQ(seen, Bounds(0, 0, 80, 60));
}

TEST_F(WindowTest, HiddenControlsGetTheirWindowWhenShown) {
  auto* panel = Add<TProbeControl>(Form, "Panel", Bounds(10, 10, 50, 40));
  panel->SetVisible(false);
  Form->Show();
  EXPECT_FALSE(panel->HandleAllocated());
  panel->SetVisible(true);
  EXPECT_TRUE(panel->HandleAllocated());
  EXPECT_EQ(Log.back(), "Panel: size 50x40");
  // Hiding keeps the window.
  panel->SetVisible(false);
  EXPECT_TRUE(panel->HandleAllocated());
}

TEST_F(WindowTest, ControlsMovedIntoAShownFormGetWindows) {
  Form->Show();
  auto* outer = TComponent::Create<TProbeControl>(Form);
  auto* inner = TComponent::Create<TProbeControl>(Form);
  inner->SetParent(outer);
  // The parent chain ends at outer, which is in no form yet, so there is nothing to create a
  // window in.
  EXPECT_FALSE(inner->HandleAllocated());
  outer->SetParent(Form);
  EXPECT_TRUE(outer->HandleAllocated());
  EXPECT_TRUE(inner->HandleAllocated());
  outer->SetParent(nullptr);
  EXPECT_FALSE(outer->HandleAllocated());
  EXPECT_FALSE(inner->HandleAllocated());
}

TEST_F(WindowTest, HandleNeededRequiresAWayToAForm) {
  auto* loose = TComponent::Create<TProbeControl>(Form);
  loose->SetName("Loose");
  auto* inside = TComponent::Create<TProbeControl>(Form);
  inside->SetName("Inside");
  inside->SetParent(loose);
  // Both rounds expect the same text: the error names the topmost control of the parent chain, so
  // asking Inside also reports Loose.
  for (TWinControl* c : {static_cast<TWinControl*>(loose), static_cast<TWinControl*>(inside)}) {
    try {
      c->HandleNeeded();
      FAIL() << "expected EInvalidOperation";
    } catch (const EInvalidOperation& e) {
      EXPECT_STREQ(e.what(), "Control 'Loose' has no parent window");
    }
  }
  // Inside a form, asking for a window creates the form's as well.
  loose->SetParent(Form);
  // Form was never shown here; GetHandle creates the missing windows on demand.
  EXPECT_NE(inside->GetHandle(), nullptr);
  EXPECT_TRUE(Form->HandleAllocated());
  EXPECT_TRUE(loose->HandleAllocated());
}

TEST_F(WindowTest, RecreatingAWindowReportsItsSizeAgain) {
  auto* panel = Add<TProbeControl>(Form, "Panel", Bounds(0, 0, 30, 20));
  Form->Show();
  HWND before = panel->GetHandle();
  EXPECT_NE(before, nullptr);
  Log.clear();
  panel->RecreateWnd();
  EXPECT_EQ(Log, (TLog{"Panel: size 30x20"}));
  EXPECT_TRUE(panel->HandleAllocated());
}

TEST_F(WindowTest, WindowOwnsItsShape) {
  // Live regions are counted outside this test's objects, so the checks compare against this
  // snapshot and not against zero.
  const TRegionHandleStats start = RegionHandleStats();
  auto* panel = Add<TProbeControl>(Form, "Panel", Bounds(0, 0, 30, 20));
  Form->Show();
  // The window takes over the region passed in, which is why the test never deletes one itself.
  EXPECT_TRUE(SetWindowRgn(panel->GetHandle(), CreateRectRgn(0, 0, 10, 10), true));
  EXPECT_EQ(RegionHandleStats().LiveRegions, start.LiveRegions + 1);
  // A new shape replaces (and deletes) the old one; None removes it.
  EXPECT_TRUE(SetWindowRgn(panel->GetHandle(), CreateRectRgn(0, 0, 5, 5), false));
  EXPECT_EQ(RegionHandleStats().LiveRegions, start.LiveRegions + 1);
  EXPECT_TRUE(SetWindowRgn(panel->GetHandle(), HRGN::None, false));
  EXPECT_EQ(RegionHandleStats().LiveRegions, start.LiveRegions);
  // Destroying the window deletes its shape.
  SetWindowRgn(panel->GetHandle(), CreateRectRgn(0, 0, 5, 5), false);
  // Recreating drops the old window along with its 5x5 shape, so the live count returns to the
  // start. An unchanged FailedDeletes shows that no region was deleted a second time.
  panel->RecreateWnd();
  EXPECT_EQ(RegionHandleStats().LiveRegions, start.LiveRegions);
  EXPECT_EQ(RegionHandleStats().FailedDeletes, start.FailedDeletes);
  EXPECT_FALSE(SetWindowRgn(nullptr, HRGN::None, false));
}

TEST_F(WindowTest, DestroyingAParentLeavesItsChildrenToTheirOwner) {
  auto* outer = Add<TProbeControl>(Form, "Outer", Bounds(0, 0, 50, 50));
  auto* inner = Add<TProbeControl>(outer, "Inner", Bounds(0, 0, 10, 10));
  Form->Show();
  TComponent::Free(outer);
  EXPECT_EQ(inner->GetParent(), nullptr);
  EXPECT_FALSE(inner->HandleAllocated());
  // The orphaned child is not moved up to the form, so the form is left with no controls.
  EXPECT_EQ(Form->ControlCount(), 0);
  // The child is still owned and freed with the form.
  EXPECT_EQ(Form->FindComponent("Inner"), inner);
}

}  // namespace
