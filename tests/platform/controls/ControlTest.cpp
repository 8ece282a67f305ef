/*
 * Exercises what controls share whatever their kind: inheriting the parent's look, child order,
 * visibility, coordinates, messages and repainting. Most tests add probe controls to the fixture's
 * form, change a property and read the effect on the control or its children. Those about defaults
 * or missing parents create the components directly, because the fixture's Add would already set
 * bounds and a parent. Repaint checks first show and paint the form, so that the update region
 * holds only what the test causes.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "platform/controls/CustomPanel.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/graphics/text/TextFlags.h"

using namespace sc;

namespace {

using ControlTest = ControlsFixture;

// The look travels down through a follow flag per property. Setting a property clears its flag and
// cuts off everything below; setting the flag again joins the chain.
TEST_F(ControlTest, ChildrenFollowTheParentsLookUntilTheyChangeTheirOwn) {
  auto* outer = Add<TProbeControl>(Form, "Outer", Bounds(0, 0, 50, 50));
  auto* inner = Add<TProbeControl>(outer, "Inner", Bounds(0, 0, 20, 20));
  auto* leaf = Add<TProbeGraphic>(inner, "Leaf", Bounds(0, 0, 5, 5));

  // Through every level, as the parent changes.
  Form->GetFont()->SetName("Arial");
  Form->SetColor(clAqua);
  Form->SetBiDiMode(bdRightToLeft);
  Form->SetShowHint(true);
  // The casts give the list one element type, since windowed and graphic probes are different
  // classes.
  for (TControl* c : {static_cast<TControl*>(outer), static_cast<TControl*>(inner), static_cast<TControl*>(leaf)}) {
    EXPECT_EQ(c->GetFont()->GetName(), "Arial");
    EXPECT_EQ(c->GetColor(), clAqua);
    EXPECT_EQ(c->GetBiDiMode(), bdRightToLeft);
    EXPECT_TRUE(c->GetShowHint());
    EXPECT_TRUE(c->GetParentFont());
  }

  // A control that sets its own stops following, and so do its children.
  inner->GetFont()->SetSize(12);
  // The font was changed through its own object just before, not through a setter of the control,
  // and that still has to clear the follow flag.
  inner->SetColor(clLime);
  inner->SetBiDiMode(bdLeftToRight);
  inner->SetShowHint(false);
  EXPECT_FALSE(inner->GetParentFont());
  EXPECT_FALSE(inner->GetParentColor());
  EXPECT_FALSE(inner->GetParentBiDiMode());
  EXPECT_FALSE(inner->GetParentShowHint());
  Form->GetFont()->SetName("Tahoma");
  Form->SetColor(clYellow);
  EXPECT_EQ(outer->GetFont()->GetName(), "Tahoma");
  // Only the size was set, but the flag covers the font as a whole. The name stays at the Arial
  // inherited earlier and does not become Tahoma.
  EXPECT_EQ(inner->GetFont()->GetName(), "Arial");
  EXPECT_EQ(inner->GetFont()->GetSize(), 12);
  EXPECT_EQ(leaf->GetFont()->GetSize(), 12);  // follows its own parent
  EXPECT_EQ(leaf->GetColor(), clLime);
  EXPECT_TRUE(leaf->GetParentFont());

  // Turning the flag on again takes the parent's look at once.
  inner->SetParentFont(true);
  inner->SetParentColor(true);
  inner->SetParentBiDiMode(true);
  inner->SetParentShowHint(true);
  EXPECT_EQ(inner->GetFont()->GetName(), "Tahoma");
  // The leaf never stopped following its parent, so a change that reaches inner through its flag
  // goes on to the leaf in the same step.
  EXPECT_EQ(leaf->GetFont()->GetName(), "Tahoma");
  EXPECT_EQ(leaf->GetColor(), clYellow);
  EXPECT_EQ(inner->GetBiDiMode(), bdRightToLeft);
  EXPECT_TRUE(inner->GetShowHint());

  // A new parent's look is taken on arrival.
  auto* panel = Add<TCustomPanel>(Form, "Panel", Bounds(0, 0, 50, 50));
  panel->GetFont()->SetName("Courier New");
  leaf->SetParent(panel);
  EXPECT_EQ(leaf->GetFont()->GetName(), "Courier New");
  // The panel does not follow the form's colour, so the leaf changes from the form's yellow to the
  // panel's own clBtnFace.
  EXPECT_EQ(leaf->GetColor(), clBtnFace);
  // SetFont copies: the control's font stays its own object.
  TFont font;
  font.SetHeight(-30);
  leaf->SetFont(&font);
  // The local font dies at the end of the test body while the leaf lives on with the form; keeping
  // the pointer would leave it dangling.
  EXPECT_NE(leaf->GetFont(), &font);
  EXPECT_EQ(leaf->GetFont()->GetHeight(), -30);
  EXPECT_FALSE(leaf->GetParentFont());
}

TEST_F(ControlTest, DefaultsOfTheControlKinds) {
  // Created with an owner but no parent, so nothing can be inherited and the constructor's own
  // values show.
  auto* panel = TComponent::Create<TCustomPanel>(Form);
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(0, 0, 185, 41));
  EXPECT_EQ(panel->GetColor(), clBtnFace);
  EXPECT_FALSE(panel->GetParentColor());
  EXPECT_EQ(panel->GetControlStyle(), (TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents,
                                                     csDoubleClicks, csOpaque, csSetCaption}));
  auto* graphic = TComponent::Create<TProbeGraphic>(Form);
  EXPECT_EQ(graphic->GetControlStyle(), (TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks}));
  auto* form = TComponent::Create<TForm>(App.get());
  EXPECT_EQ(form->GetColor(), clBtnFace);
  EXPECT_FALSE(form->GetParentColor());
  EXPECT_FALSE(form->GetParentFont());
  EXPECT_FALSE(form->GetVisible());
  // A new form is hidden and has no window yet.
  EXPECT_FALSE(form->HandleAllocated());
}

TEST_F(ControlTest, DrawTextFlagsFollowTheReadingOrder) {
  struct Case {
    bool MidEast;
    TBiDiMode Mode;
    unsigned In, Out;
  };
  // With the Middle East switch off the flags pass unchanged, even right to left. With it on,
  // bdRightToLeft swaps left and right, leaves centre alone and adds the reading flag; the other
  // two modes add the flag but keep the side. Flags such as DT_WORDBREAK are carried through.
  const Case cases[] = {
      {false, bdRightToLeft, DT_LEFT, DT_LEFT},
      {false, bdRightToLeft, DT_RIGHT | DT_WORDBREAK, DT_RIGHT | DT_WORDBREAK},
      {true, bdLeftToRight, DT_LEFT, DT_LEFT},
      {true, bdRightToLeft, DT_LEFT | DT_WORDBREAK, DT_RIGHT | DT_WORDBREAK | DT_RTLREADING},
      {true, bdRightToLeft, DT_RIGHT, DT_LEFT | DT_RTLREADING},
      {true, bdRightToLeft, DT_CENTER, DT_CENTER | DT_RTLREADING},
      {true, bdRightToLeftNoAlign, DT_LEFT, DT_LEFT | DT_RTLREADING},
      {true, bdRightToLeftReadingOnly, DT_RIGHT, DT_RIGHT | DT_RTLREADING},
  };
  auto* c = Add<TProbeGraphic>(Form, "C", Bounds(0, 0, 5, 5));
  for (const Case& k : cases) {
    SetMiddleEastEnabled(k.MidEast);
    c->SetBiDiMode(k.Mode);
    EXPECT_EQ(c->DrawTextBiDiModeFlags(k.In), k.Out) << k.MidEast << " " << k.Mode << " " << k.In;
  }
  // The switch belongs to neither the control nor the form, so it would stay on for the tests that
  // follow.
  SetMiddleEastEnabled(false);
}

TEST_F(ControlTest, CheckParentWindowNamesTheControlWithoutOne) {
  auto* panel = TComponent::Create<TCustomPanel>(Form);
  panel->SetName("Panel");
  auto* label = TComponent::Create<TProbeGraphic>(Form);
  label->SetName("Label");
  // Turns the outcome into text, so that success and the exact message can be compared in the same
  // way.
  auto message = [](const TControl* c) -> std::string {
    try {
      c->CheckParentWindow();
    } catch (const EInvalidOperation& e) {
      return e.what();
    }
    return "ok";
  };
  EXPECT_EQ(message(label), "Control 'Label' has no parent window");
  label->SetParent(panel);
  // The search climbs the parents and names the topmost control reached, here the panel, not the
  // label that was asked.
  EXPECT_EQ(message(label), "Control 'Panel' has no parent window");
  EXPECT_EQ(message(panel), "Control 'Panel' has no parent window");
  panel->SetParent(Form);
  // Giving the panel a parent is enough; the label itself was not touched.
  EXPECT_EQ(message(label), "ok");
  EXPECT_EQ(message(Form), "ok");
}

TEST_F(ControlTest, ChildListKeepsOrderAndChecksIndexes) {
  auto* a = Add<TProbeGraphic>(Form, "A", Bounds(0, 0, 5, 5));
  auto* b = Add<TProbeControl>(Form, "B", Bounds(0, 0, 5, 5));
  auto* c = Add<TProbeGraphic>(Form, "C", Bounds(0, 0, 5, 5));
  // Windowed and graphic children share one list: B stands between two graphic controls.
  EXPECT_EQ(Form->ControlCount(), 3);
  EXPECT_EQ(Form->Controls(1), b);
  EXPECT_EQ(Form->IndexOfControl(c), 2);
  try {
    Form->Controls(3);
    FAIL() << "expected EListError";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (3)");
  }
  EXPECT_THROW(Form->Controls(-1), EListError);
  // Going to the back means index 0. A is there already, then C goes before it, which gives C, A,
  // B.
  a->SendToBack();
  c->SendToBack();
  EXPECT_EQ(Form->Controls(0), c);
  EXPECT_EQ(Form->Controls(1), a);
  // Moving to another parent appends; freeing a child removes it.
  b->SetParent(nullptr);
  // With B gone the list is C, A. Taking A out and putting it in again leaves it last, at index 1;
  // freeing C then leaves A alone.
  a->SetParent(nullptr);
  a->SetParent(Form);
  EXPECT_EQ(Form->Controls(1), a);
  TComponent::Free(c);
  EXPECT_EQ(Form->ControlCount(), 1);
  EXPECT_EQ(Form->IndexOfControl(b), -1);
  // A control cannot hold itself, directly or not.
  auto* outer = Add<TProbeControl>(Form, "Outer", Bounds(0, 0, 5, 5));
  auto* inner = Add<TProbeControl>(outer, "Inner", Bounds(0, 0, 5, 5));
  // The refusal must come before the old parent is given up, as the next check finds outer still
  // on the form.
  EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
  EXPECT_EQ(outer->GetParent(), Form);
}

TEST_F(ControlTest, ShowingNeedsEveryParentVisibleUpToAShownForm) {
  auto* outer = Add<TProbeControl>(Form, "Outer", Bounds(0, 0, 50, 50));
  auto* leaf = Add<TProbeGraphic>(outer, "Leaf", Bounds(0, 0, 5, 5));
  EXPECT_FALSE(leaf->Showing());
  Form->Show();
  EXPECT_TRUE(leaf->Showing());
  outer->SetVisible(false);
  EXPECT_FALSE(leaf->Showing());
  // Showing is worked out from the whole chain, while the control's own flag stays as it was set.
  EXPECT_TRUE(leaf->GetVisible());
  outer->SetVisible(true);
  leaf->SetParent(nullptr);
  EXPECT_FALSE(leaf->Showing());
  EXPECT_EQ(leaf->GetParentForm(), nullptr);
  EXPECT_EQ(outer->GetParentForm(), Form);
  EXPECT_EQ(outer->ClientOrigin(), (TPoint{0, 0}));
  outer->SetBounds(7, 9, 50, 50);
  leaf->SetParent(outer);
  leaf->SetBounds(3, 4, 5, 5);
  // Origins add up from the form: 7 + 3 = 10 and 9 + 4 = 13. FormToClient subtracts the same sums,
  // so (12, 20) becomes (2, 7).
  EXPECT_EQ(leaf->ClientOrigin(), (TPoint{10, 13}));
  EXPECT_EQ(leaf->FormToClient({12, 20}), (TPoint{2, 7}));
}

TEST_F(ControlTest, PopupMenuReferenceIsClearedWhenItGoes) {
  auto* c = Add<TProbeGraphic>(Form, "C", Bounds(0, 0, 5, 5));
  auto* menu = TComponent::Create<TComponent>(Form);
  c->SetPopupMenu(menu);
  EXPECT_EQ(c->GetPopupMenu(), menu);
  // The control does not own the menu. Unless it hears of the menu's end, it would keep a pointer
  // to freed memory.
  TComponent::Free(menu);
  EXPECT_EQ(c->GetPopupMenu(), nullptr);
}

TEST_F(ControlTest, PerformReturnsTheHandlersResult) {
  class TAnswering : public TProbeGraphic {
  public:
    using TProbeGraphic::TProbeGraphic;
    // Answers one message and hands the rest to the base class, whose untouched result is 0.
    // Perform needs no window or parent for this.
    void Dispatch(TMessage& m) override {
      if (m.Msg == CM_BASE + 100)
        m.Result = m.WParam + m.LParam;
      else
        TProbeGraphic::Dispatch(m);
    }
  };
  auto* c = TComponent::Create<TAnswering>(Form);
  EXPECT_EQ(c->Perform(CM_BASE + 100, 40, 2), 42);
  EXPECT_EQ(c->Perform(CM_BASE + 101, 40, 2), 0);
}

TEST_F(ControlTest, CaptionChangesRepaintOnlyWhenTheTextChanges) {
  auto* c = Add<TProbeGraphic>(Form, "C", Bounds(5, 5, 10, 10));
  ShowAndPaint();
  // The caption is empty already, so setting it to empty must not invalidate anything.
  c->SetCaption("");
  EXPECT_TRUE(Form->GetHandle()->UpdateRegion.IsEmpty());
  c->SetText("Step");
  EXPECT_EQ(c->GetCaption(), "Step");
  EXPECT_EQ(Form->GetHandle()->UpdateRegion, TRegion(Bounds(5, 5, 10, 10)));
  // Clears the region left by the text change. Otherwise the next check would pass even if
  // SetEnabled asked for no repaint.
  Form->PaintPending();
  c->SetEnabled(false);
  EXPECT_EQ(Form->GetHandle()->UpdateRegion, TRegion(Bounds(5, 5, 10, 10)));
}

}  // namespace
