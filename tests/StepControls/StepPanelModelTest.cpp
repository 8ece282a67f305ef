/*
 * Checks the panel's state apart from its exact pixels: defaults, what setters store and whether
 * they ask for a repaint, how checking spreads to siblings, the rollover events and the published
 * properties. Most tests set up a panel through the fixture, act on it by a setter or a message
 * and read the getters back. Where a repaint matters, the form is shown and painted first, so that
 * a waiting update can only come from the step under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StepControls/StepPanel.h"
#include "StepPanelFixture.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"

using namespace sc;

namespace {

using TLog = std::vector<std::string>;

class StepPanelModelTest : public StepPanelFixture {};

// Creates the panel directly, because AddPanel sets a style, an arrow offset and a colour and
// would hide the defaults. It has no parent and has not been painted, and its region handle is
// still None.
TEST_F(StepPanelModelTest, NewPanelStartsExpandedWithoutBevelsStepOrColours) {
  auto* panel = TComponent::Create<TStepPanel>(Form);
  EXPECT_EQ(panel->GetStep(), 0);
  EXPECT_EQ(panel->GetArrowOffset(), 0);
  EXPECT_EQ(panel->GetColorStep(), clBlack);
  EXPECT_EQ(panel->GetColorChecked(), clBlack);
  EXPECT_EQ(panel->GetColorUnchecked(), clBlack);
  EXPECT_TRUE(panel->GetExpanded());
  EXPECT_TRUE(panel->GetRollOver());
  EXPECT_FALSE(panel->GetChecked());
  EXPECT_FALSE(panel->GetMouseOver());
  EXPECT_EQ(panel->GetBevelInner(), bvNone);
  EXPECT_EQ(panel->GetBevelOuter(), bvNone);
  EXPECT_EQ(panel->GetBevelEnter(), bvNone);
  EXPECT_EQ(panel->GetStyle(), StStart);
  EXPECT_EQ(panel->GetCaptionAlignment(), CaTop);
  EXPECT_EQ(panel->GetStepVAlignment(), CaTop);
  EXPECT_EQ(panel->GetStepAlignment(), taLeftJustify);
  EXPECT_EQ(panel->GetWidth(), 185);
  EXPECT_EQ(panel->GetHeight(), 41);
  EXPECT_EQ(panel->GetWidthDelta(), 0);
  EXPECT_EQ(panel->GetRegion(), HRGN::None);
  ASSERT_NE(panel->GetStepFont(), nullptr);
  EXPECT_TRUE(*panel->GetStepFont() == TFont());
}

// Each setter's effect on the value and whether it asks for a repaint.
struct TSetterCase {
  const char* Name;
  // May be null. It runs before the first paint, so the repaints it causes are used up and not
  // counted for Act.
  std::function<void(TStepPanel&)> Arrange;
  std::function<void(TStepPanel&)> Act;
  // Gives an int so that flags, enums, colours and lengths fit one table; the caption row, for
  // instance, reads the size of "next", 4.
  std::function<int(const TStepPanel&)> Read;
  int Expected;
  bool Repaints;
};

class StepPanelSetterTest : public StepPanelFixture, public ::testing::WithParamInterface<TSetterCase> {};

TEST_P(StepPanelSetterTest, StoresAndRepaintsAsDocumented) {
  const TSetterCase& c = GetParam();
  // The rows build on this starting state: step 4 from here, and arrow offset 12 and style StStart
  // from AddPanel. Changing either place changes what the "Same" and "Ignored" rows mean.
  TStepPanel* panel = AddPanel(Form, Bounds(10, 10, 157, 99));
  panel->SetStep(4);
  if (c.Arrange) c.Arrange(*panel);
  ShowAndPaint();
  // A repaint still waiting here would make a setter that asks for none look as if it did.
  ASSERT_FALSE(Pending(panel));
  c.Act(*panel);
  EXPECT_EQ(c.Read(*panel), c.Expected);
  EXPECT_EQ(Pending(panel), c.Repaints);
}

// Arrow offsets 1 to 29 are taken, while 0 and 30 leave the 12 in place; a step must be above 0.
// Style and CaptionAlignment repaint even when given the value they have, whereas Step,
// ArrowOffset, WordWrap, TextGutter and Checked do nothing then. The two "LeavesStepColour" rows
// read ColorStep on purpose: setting the checked or unchecked colour does not pass it on by
// itself.
const TSetterCase SetterCases[] = {
    {"StepZeroIgnored", nullptr, [](TStepPanel& p) { p.SetStep(0); }, [](const TStepPanel& p) { return p.GetStep(); }, 4, false},
    {"StepNegativeIgnored", nullptr, [](TStepPanel& p) { p.SetStep(-3); }, [](const TStepPanel& p) { return p.GetStep(); }, 4, false},
    {"StepSameIgnored", nullptr, [](TStepPanel& p) { p.SetStep(4); }, [](const TStepPanel& p) { return p.GetStep(); }, 4, false},
    {"StepTaken", nullptr, [](TStepPanel& p) { p.SetStep(5); }, [](const TStepPanel& p) { return p.GetStep(); }, 5, true},
    {"ArrowOffset30Ignored", nullptr, [](TStepPanel& p) { p.SetArrowOffset(30); }, [](const TStepPanel& p) { return p.GetArrowOffset(); }, 12, false},
    {"ArrowOffset0Ignored", nullptr, [](TStepPanel& p) { p.SetArrowOffset(0); }, [](const TStepPanel& p) { return p.GetArrowOffset(); }, 12, false},
    {"ArrowOffset29Taken", nullptr, [](TStepPanel& p) { p.SetArrowOffset(29); }, [](const TStepPanel& p) { return p.GetArrowOffset(); }, 29, true},
    {"ArrowOffset1Taken", nullptr, [](TStepPanel& p) { p.SetArrowOffset(1); }, [](const TStepPanel& p) { return p.GetArrowOffset(); }, 1, true},
    {"ArrowOffsetSameIgnored", nullptr, [](TStepPanel& p) { p.SetArrowOffset(12); }, [](const TStepPanel& p) { return p.GetArrowOffset(); }, 12, false},
    {"WordWrapSameIgnored", nullptr, [](TStepPanel& p) { p.SetWordWrap(false); }, [](const TStepPanel& p) { return int(p.GetWordWrap()); }, 0, false},
    {"WordWrapChanged", nullptr, [](TStepPanel& p) { p.SetWordWrap(true); }, [](const TStepPanel& p) { return int(p.GetWordWrap()); }, 1, true},
    {"TextGutterNegativeTaken", nullptr, [](TStepPanel& p) { p.SetTextGutter(-7); }, [](const TStepPanel& p) { return p.GetTextGutter(); }, -7, true},
    {"TextGutterSameIgnored", nullptr, [](TStepPanel& p) { p.SetTextGutter(0); }, [](const TStepPanel& p) { return p.GetTextGutter(); }, 0, false},
    {"StyleSameStillRepaints", nullptr, [](TStepPanel& p) { p.SetStyle(StStart); }, [](const TStepPanel& p) { return int(p.GetStyle()); }, StStart, true},
    {"CaptionAlignmentSameStillRepaints", nullptr, [](TStepPanel& p) { p.SetCaptionAlignment(CaTop); }, [](const TStepPanel& p) { return int(p.GetCaptionAlignment()); }, CaTop, true},
    {"StepAlignment", nullptr, [](TStepPanel& p) { p.SetStepAlignment(taCenter); }, [](const TStepPanel& p) { return int(p.GetStepAlignment()); }, taCenter, true},
    {"StepVAlignment", nullptr, [](TStepPanel& p) { p.SetStepVAlignment(CaBottom); }, [](const TStepPanel& p) { return int(p.GetStepVAlignment()); }, CaBottom, true},
    {"BevelEnterPlain", nullptr, [](TStepPanel& p) { p.SetBevelEnter(bvRaised); }, [](const TStepPanel& p) { return int(p.GetBevelEnter()); }, bvRaised, false},
    {"CollapsedHeightPlain", nullptr, [](TStepPanel& p) { p.SetCollapsedHeight(-5); }, [](const TStepPanel& p) { return p.GetCollapsedHeight(); }, -5, false},
    {"RollOverPlain", nullptr, [](TStepPanel& p) { p.SetRollOver(false); }, [](const TStepPanel& p) { return int(p.GetRollOver()); }, 0, false},
    {"ColorCheckedLeavesStepColour", nullptr, [](TStepPanel& p) { p.SetColorChecked(clWhite); }, [](const TStepPanel& p) { return p.GetColorStep(); }, clBlack, false},
    {"ColorUncheckedLeavesStepColour", nullptr, [](TStepPanel& p) { p.SetColorUnchecked(clGray); }, [](const TStepPanel& p) { return p.GetColorStep(); }, clBlack, false},
    {"ColorStepPlain", nullptr, [](TStepPanel& p) { p.SetColorStep(clNavy); }, [](const TStepPanel& p) { return p.GetColorStep(); }, clNavy, false},
    {"FlickerFreePlain", nullptr, [](TStepPanel& p) { p.SetFlickerFree(true); }, [](const TStepPanel& p) { return int(p.GetFlickerFree()); }, 1, false},
    {"CaptionRepaints", nullptr, [](TStepPanel& p) { p.SetCaption("next"); }, [](const TStepPanel& p) { return int(p.GetCaption().size()); }, 4, true},
    {"CheckedSameIgnored", [](TStepPanel& p) { p.SetChecked(true); }, [](TStepPanel& p) { p.SetChecked(true); }, [](const TStepPanel& p) { return int(p.GetChecked()); }, 1, false},
};

// The row's Name becomes part of the test's name, so gtest needs it to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Setters, StepPanelSetterTest, ::testing::ValuesIn(SetterCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(StepPanelLightenColor, AddsToEachComponentAndClamps) {
  // In the first row 0x9A is 154, and 154 + 88 = 242, which is 0xF2. Clamping works on one
  // component at a time: 250 + 10 stops at 255 while 10 and 200 still grow by 10, and with -20 the
  // 10 stops at 0 while the others become 180 and 230.
  struct TCase {
    TColor Color;
    int Amount;
    TColor Expected;
  } cases[] = {
      {0x9A9A9A, 88, 0xF2F2F2},
      {clWhite, 88, clWhite},
      {RGB(10, 200, 250), 10, RGB(20, 210, 255)},
      {RGB(10, 200, 250), -20, RGB(0, 180, 230)},
      {clBtnFace, 40, RGB(252, 248, 240)},  // resolved through the palette first
      {clBlack, 0, clBlack},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(LightenColor(c.Color, c.Amount), c.Expected) << std::hex << c.Color << " + " << std::dec << c.Amount;
}

TEST_F(StepPanelModelTest, CheckingOnePanelUnchecksAndRecoloursItsSiblingsOnly) {
  TStepPanel* a = AddPanel(Form, Bounds(0, 0, 100, 99));
  TStepPanel* b = AddPanel(Form, Bounds(100, 0, 100, 99));
  AddChild(Form, Bounds(0, 120, 10, 10));  // not a step panel: skipped
  TStepPanel* c = AddPanel(Form, Bounds(200, 0, 100, 99));
  TStepPanel* disabled = AddPanel(Form, Bounds(300, 0, 100, 99));
  // A second container on the same form: panels form a checking group by their direct parent, so
  // elsewhere is no sibling of the four others.
  auto* other = TComponent::Create<TCustomPanel>(Form);
  other->SetParent(Form);
  other->SetBoundsRect(Bounds(0, 130, 200, 80));
  TStepPanel* elsewhere = AddPanel(other, Bounds(0, 0, 100, 60));
  for (TStepPanel* p : {a, b, c, disabled, elsewhere}) {
    p->SetColorChecked(clWhite);
    p->SetColorUnchecked(0x9A9A9A);
    p->SetColorStep(clNavy);
  }
  elsewhere->SetChecked(true);
  disabled->SetEnabled(false);
  // Disabling has just put a lightened colour here. Navy, which no recolouring would produce,
  // shows later whether checking b touched the disabled panel.
  disabled->SetColorStep(clNavy);
  a->SetChecked(true);
  // Uses up the repaints from the setup, so that those seen below come from checking b.
  ShowAndPaint();

  // Unchecks a, gives a and c their unchecked colour and b its checked one, all within this one
  // call. Of the siblings, a changes state and asks for a repaint.
  b->SetChecked(true);

  EXPECT_FALSE(a->GetChecked());
  EXPECT_TRUE(b->GetChecked());
  EXPECT_FALSE(c->GetChecked());
  EXPECT_EQ(a->GetColorStep(), 0x9A9A9A);
  EXPECT_EQ(b->GetColorStep(), clWhite);
  EXPECT_EQ(c->GetColorStep(), 0x9A9A9A);  // unchecked already: recoloured anyway
  EXPECT_FALSE(Pending(c));                // ... without a repaint
  EXPECT_TRUE(Pending(a));
  EXPECT_EQ(disabled->GetColorStep(), clNavy);
  EXPECT_TRUE(elsewhere->GetChecked());
  EXPECT_EQ(elsewhere->GetColorStep(), clWhite);
}

// Without a parent there are no siblings to go through, but the panel still takes its own check
// and colour.
TEST_F(StepPanelModelTest, PanelWithoutParentChecksAlone) {
  auto* panel = TComponent::Create<TStepPanel>(Form);
  panel->SetColorChecked(clWhite);
  panel->SetChecked(true);
  EXPECT_TRUE(panel->GetChecked());
  EXPECT_EQ(panel->GetColorStep(), clWhite);
}

TEST_F(StepPanelModelTest, DisabledPanelTakesCheckedColourButKeepsItWhenUnchecked) {
  TStepPanel* panel = AddPanel(Form, Bounds(0, 0, 157, 99));
  panel->SetColorChecked(clWhite);
  panel->SetColorUnchecked(0x9A9A9A);
  panel->SetEnabled(false);
  // The unchecked colour lightened by 88 in each component: 0x9A + 0x58 = 0xF2.
  EXPECT_EQ(panel->GetColorStep(), 0xF2F2F2);

  panel->SetChecked(true);
  EXPECT_EQ(panel->GetColorStep(), clWhite);
  // Checking writes the step colour even on a disabled panel, but unchecking does not, so the
  // white from the step before stays.
  panel->SetChecked(false);
  EXPECT_EQ(panel->GetColorStep(), clWhite);
}

TEST_F(StepPanelModelTest, EnabledChangesPickTheStepColour) {
  struct TCase {
    bool Checked;
    bool Enabled;
    TColor Expected;
  } cases[] = {
      {false, false, 0xF2F2F2},
      {true, false, 0xF2F2F2},  // lightened unchecked colour, checked or not
      {false, true, 0x9A9A9A},
      {true, true, clWhite},
  };
  for (const TCase& c : cases) {
    TStepPanel* panel = AddPanel(Form, Bounds(0, 0, 157, 99));
    panel->SetColorChecked(clWhite);
    panel->SetColorUnchecked(0x9A9A9A);
    panel->SetChecked(c.Checked);
    // Disabling first gives the enabled rows a real change back to test. For {true, true} the step
    // colour goes from white to 0xF2F2F2 and to white again.
    panel->SetEnabled(false);
    if (c.Enabled) panel->SetEnabled(true);
    EXPECT_EQ(panel->GetColorStep(), c.Expected) << c.Checked << c.Enabled;
    // Removes the panel before the next round, where it would otherwise be a sibling that the next
    // check recolours.
    TComponent::Free(panel);
  }
}

TEST_F(StepPanelModelTest, EnabledChangeRepaints) {
  TStepPanel* panel = AddPanel(Form, Bounds(0, 0, 157, 99));
  ShowAndPaint();
  panel->SetEnabled(false);
  EXPECT_TRUE(Pending(panel));
}

TEST_F(StepPanelModelTest, StepFontSetterComparesTheVisibleAttributesOnly) {
  TStepPanel* panel = AddPanel(Form, Bounds(0, 0, 157, 99));
  ShowAndPaint();
  // A font that differs only in its charset counts as equal and is dropped whole: the charset,
  // ParentFont and the picture stay as they were. Once a visible attribute such as the size
  // differs, the whole font is taken, and the charset comes along with it.
  TFont charsetOnly;
  charsetOnly.Assign(*panel->GetStepFont());  // the paint made its colour the step colour
  charsetOnly.SetCharset(ANSI_CHARSET);
  panel->SetStepFont(&charsetOnly);
  EXPECT_EQ(panel->GetStepFont()->GetCharset(), DEFAULT_CHARSET);
  EXPECT_TRUE(panel->GetParentFont());
  EXPECT_FALSE(Pending(panel));

  TFont bigger;
  bigger.SetCharset(ANSI_CHARSET);
  bigger.SetSize(36);
  panel->SetStepFont(&bigger);
  EXPECT_TRUE(*panel->GetStepFont() == bigger);
  // The panel copies the values into its own font object, so the caller's local font can go out of
  // scope.
  EXPECT_NE(panel->GetStepFont(), &bigger);
  EXPECT_FALSE(panel->GetParentFont());
  EXPECT_TRUE(Pending(panel));

  TFont renamed;
  renamed.Assign(bigger);
  renamed.SetName("arial black");
  panel->SetStepFont(&renamed);
  EXPECT_EQ(panel->GetStepFont()->GetName(), "arial black");  // names compare case-sensitively
}

TEST_F(StepPanelModelTest, NoStepFontClearsParentFontThenFails) {
  TStepPanel* panel = AddPanel(Form, Bounds(0, 0, 157, 99));
  panel->GetStepFont()->SetSize(20);
  // ParentFont is cleared before the null is met, so after the exception it stays false while the
  // font keeps its size of 20.
  EXPECT_THROW(panel->SetStepFont(nullptr), EConvertError);
  EXPECT_FALSE(panel->GetParentFont());
  EXPECT_EQ(panel->GetStepFont()->GetSize(), 20);
}

// Records the panel's events with its rollover state at that moment.
struct TRollOverLog {
  TLog Lines;
  // The handlers hold the address of this log and of the panel, so no enter or leave may reach the
  // panel once the log has gone out of scope.
  void Attach(TStepPanel* panel) {
    panel->SetOnMouseEnter([this, panel](TObject* sender) { Add("enter", panel, sender); });
    panel->SetOnMouseLeave([this, panel](TObject* sender) { Add("leave", panel, sender); });
  }
  void Add(const std::string& what, TStepPanel* panel, TObject* sender) {
    // Writes "enter idle" or "leave over", for example; a sender other than the panel would add "
    // ?" and fail the comparison.
    Lines.push_back(what + (sender == panel ? "" : " ?") + (panel->GetMouseOver() ? " over" : " idle"));
  }
};

TEST_F(StepPanelModelTest, MouseEntryAndExitRaiseEventsFirstThenSwitchTheRollOverLook) {
  TStepPanel* panel = AddPanel(Form, Bounds(0, 0, 157, 99));
  panel->SetBevelEnter(bvRaised);
  TRollOverLog log;
  log.Attach(panel);

  // The event is raised before the state switches, so the handler still sees "idle" on entry and
  // "over" on leaving. The second entry raises its event again but finds the panel already over.
  panel->Perform(CM_MOUSEENTER);
  EXPECT_TRUE(panel->GetMouseOver());
  EXPECT_EQ(panel->GetBevelInner(), bvRaised);
  panel->Perform(CM_MOUSEENTER);  // already over: nothing changes
  panel->Perform(CM_MOUSELEAVE);
  EXPECT_FALSE(panel->GetMouseOver());
  EXPECT_EQ(panel->GetBevelInner(), bvNone);
  EXPECT_EQ(log.Lines, (TLog{"enter idle", "enter over", "leave over"}));
}

TEST_F(StepPanelModelTest, RollOverOffStillRaisesEventsButFreezesTheLook) {
  TStepPanel* panel = AddPanel(Form, Bounds(0, 0, 157, 99));
  panel->SetBevelEnter(bvLowered);
  // Entering while RollOver is still on puts the panel into the rolled-over look, which the next
  // line then freezes.
  panel->Perform(CM_MOUSEENTER);
  panel->SetRollOver(false);
  TRollOverLog log;
  log.Attach(panel);

  panel->Perform(CM_MOUSELEAVE);
  EXPECT_TRUE(panel->GetMouseOver());
  EXPECT_EQ(panel->GetBevelInner(), bvLowered);
  // With RollOver on again the same message does reset the look. Turning it off once more shows
  // the opposite case: entering raises the event but leaves the panel idle and without a bevel.
  panel->SetRollOver(true);
  panel->Perform(CM_MOUSELEAVE);
  panel->SetRollOver(false);
  panel->Perform(CM_MOUSEENTER);
  EXPECT_FALSE(panel->GetMouseOver());
  EXPECT_EQ(panel->GetBevelInner(), bvNone);
  EXPECT_EQ(log.Lines, (TLog{"leave over", "leave over", "enter idle"}));
}

TEST_F(StepPanelModelTest, MouseMoveShowsTheBevelWithoutEnteringTheRollOverState) {
  TProbePanel* panel = AddPanel(Form, Bounds(0, 0, 157, 99));
  panel->SetBevelEnter(bvRaised);
  int moves = 0;
  panel->OnMouseMove = [&moves](TObject*, TShiftState, int, int) { ++moves; };

  // A move alone copies BevelEnter to BevelInner but leaves MouseOver false. The entry that
  // follows therefore still finds a panel that is not over and makes its full switch.
  panel->MouseMove({}, 5, 5);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(panel->GetBevelInner(), bvRaised);
  EXPECT_FALSE(panel->GetMouseOver());

  panel->Perform(CM_MOUSEENTER);  // still switches to rolled over
  EXPECT_TRUE(panel->GetMouseOver());
  panel->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(panel->GetBevelInner(), bvNone);

  // After leaving, BevelInner is bvNone, so this shows that with RollOver off a move no longer
  // brings the bevel.
  panel->SetRollOver(false);
  panel->MouseMove({}, 6, 6);
  EXPECT_EQ(panel->GetBevelInner(), bvNone);
}

TEST_F(StepPanelModelTest, MovingOntoAChildLeavesAndReentersThePanel) {
  TStepPanel* panel = AddPanel(Form, Bounds(10, 10, 157, 99));
  AddChild(panel, Bounds(40, 40, 50, 20));
  panel->SetBevelEnter(bvRaised);
  TRollOverLog log;
  log.Attach(panel);
  ShowAndPaint();

  // Engine coordinates are the form's and the panel starts at (10, 10). The first move lands on
  // bare panel at (20, 20), the second at (45, 45) inside the child, which covers (40, 40) to (90,
  // 60).
  Form->Engine().MouseMove(10 + 20, 10 + 20, {});
  Form->Engine().MouseMove(10 + 45, 10 + 45, {});
  // Moving onto the child makes the panel leave and then enter again, so it ends rolled over
  // although the mouse is on the child.
  EXPECT_EQ(log.Lines, (TLog{"enter idle", "leave over", "enter idle"}));
  EXPECT_TRUE(panel->GetMouseOver());
  EXPECT_EQ(panel->GetBevelInner(), bvRaised);

  // The panel ends at (167, 109), so this point is off both panel and child, and no new entry
  // follows the leave.
  Form->Engine().MouseMove(300, 180, {});
  EXPECT_EQ(log.Lines.back(), "leave over");
  EXPECT_FALSE(panel->GetMouseOver());
}

TEST_F(StepPanelModelTest, ClickChecksThePanelBeforeOnClickRuns) {
  TProbePanel* a = AddPanel(Form, Bounds(0, 0, 157, 99));
  TProbePanel* b = AddPanel(Form, Bounds(160, 0, 157, 99));
  a->SetChecked(true);
  bool checkedInHandler = false;
  // Looks at both panels from inside the handler: b must already be checked and a already
  // unchecked when OnClick runs.
  b->SetOnClick([&](TObject*) { checkedInHandler = b->GetChecked() && !a->GetChecked(); });
  b->Click();
  EXPECT_TRUE(checkedInHandler);
}

TEST_F(StepPanelModelTest, PublishesItsPropertiesInDeclarationOrder) {
  const std::vector<std::string> own = {
      "OnMouseEnter", "OnMouseLeave", "OnExpand", "OnClick", "OnDblClick", "OnEnter", "OnExit",
      "OnResize", "CollapsedHeight", "WordWrap", "TextGutter", "BevelEnter", "Expanded", "RollOver",
      "Step", "StepFont", "Style", "ArrowOffset", "CaptionAlignment", "StepAlignment",
      "StepVAlignment", "Checked", "ColorChecked", "ColorUnchecked", "ColorStep", "FlickerFree"};
  std::vector<std::string> names;
  for (const TPropInfo* p : TStepPanel::StaticClassInfo().Properties()) names.push_back(p->Name);
  // The panel's own properties must stand side by side, starting at the first of them, in exactly
  // this order. The ASSERT keeps the range below from starting at the end of the list.
  auto first = std::find(names.begin(), names.end(), own.front());
  ASSERT_NE(first, names.end());
  EXPECT_EQ(std::vector<std::string>(first, first + own.size()), own);
  // Both can be read in code through their getters but are not published, so a description cannot
  // set them.
  EXPECT_EQ(std::find(names.begin(), names.end(), "Canvas"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "BevelInner"), names.end());

  // What follows republishes the base panel's, in this order.
  const std::vector<std::string> republished = {
      "Align", "Alignment", "Anchors", "AutoSize", "BevelWidth", "BiDiMode", "BorderWidth",
      "BorderStyle", "Caption", "Color", "Constraints", "Ctl3D", "UseDockManager", "DockSite",
      "Enabled", "FullRepaint", "Font", "Locked", "ParentBiDiMode", "ParentColor", "ParentCtl3D",
      "ParentFont", "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Visible"};
  std::vector<std::string> rest;
  // Other names may stand between the republished ones, because only the listed ones are
  // collected. A missing or moved name still makes the lists differ.
  for (auto it = first + own.size(); it != names.end(); ++it)
    if (std::find(republished.begin(), republished.end(), *it) != republished.end()) rest.push_back(*it);
  EXPECT_EQ(rest, republished);
}

// std::nullopt stands for a property that declares no default, so there is no value against which
// it could be left out.
TEST_F(StepPanelModelTest, StoredDefaultsDecideWhatADescriptionWrites) {
  const TClassInfo& info = TStepPanel::StaticClassInfo();
  struct TCase {
    const char* Name;
    std::optional<TValue> Default;
  } cases[] = {
      {"CollapsedHeight", std::nullopt},
      {"WordWrap", TValue::Ident("False")},
      {"TextGutter", TValue::Integer(0)},
      {"BevelEnter", std::nullopt},
      {"Expanded", TValue::Ident("True")},
      {"RollOver", TValue::Ident("True")},
      {"Step", std::nullopt},
      {"Style", std::nullopt},
      {"ArrowOffset", std::nullopt},
      {"Checked", std::nullopt},
      {"ColorStep", std::nullopt},
      {"FlickerFree", std::nullopt},
      {"Alignment", TValue::Ident("taCenter")},
      {"Color", TValue::Ident("clBtnFace")},
      {"BevelWidth", TValue::Integer(1)},
  };
  for (const TCase& c : cases) {
    const TPropInfo* p = info.FindProperty(c.Name);
    ASSERT_NE(p, nullptr) << c.Name;
    EXPECT_EQ(p->Default, c.Default) << c.Name;
  }
}

// Sets the properties one after another through the class information between BeginLoading and
// Loaded, as reading a description does. The order matters, because Checked also writes ColorStep.
TEST_F(StepPanelModelTest, LoadingCheckedThenColorStepKeepsTheStoredStepColour) {
  const TClassInfo& info = TStepPanel::StaticClassInfo();
  auto* panel = static_cast<TStepPanel*>(info.Create(Form));
  panel->BeginLoading();
  panel->SetParent(Form);
  // Stored order: Checked, ColorChecked, ColorUnchecked, ColorStep.
  info.FindProperty("Checked")->Set(*panel, TValue::Ident("True"));
  EXPECT_EQ(panel->GetColorStep(), clBlack);  // ColorChecked not read yet
  info.FindProperty("ColorChecked")->Set(*panel, TValue::Ident("clWhite"));
  info.FindProperty("ColorUnchecked")->Set(*panel, TValue::Integer(10132122));
  // 10132122 is 0x9A9A9A. It comes last and so stays as the step colour, although the panel is
  // checked and its checked colour is white.
  info.FindProperty("ColorStep")->Set(*panel, TValue::Integer(10132122));
  TPersistent* stepFont = info.FindProperty("StepFont")->Object(*panel);
  ASSERT_EQ(stepFont, panel->GetStepFont());
  // A nested object is changed in place through its own class information. That is why the charset
  // arrives here, while SetStepFont would ignore a change of charset alone.
  stepFont->ClassInfo()->FindProperty("Charset")->Set(*stepFont, TValue::Ident("ANSI_CHARSET"));
  panel->Loaded();

  EXPECT_TRUE(panel->GetChecked());
  EXPECT_EQ(panel->GetColorStep(), 10132122);
  EXPECT_EQ(panel->GetStepFont()->GetCharset(), ANSI_CHARSET);
  EXPECT_TRUE(panel->GetParentFont());  // the StepFont setter did not run
}

}  // namespace
