/*
 * Checks how a step label behaves when driven from code: hover messages, clicks, property writes,
 * automatic sizing, loading and its published property table. Expectations are about state,
 * events, bounds and repaint requests, not about pixel colours. Hover is simulated by sending the
 * mouse messages straight to the label, while clicks go through the form's input engine and so
 * depend on position and time. Repaint checks share the form's pending paint area, which has to be
 * emptied before the action under test. Parameterised tests cover the sizing arithmetic and the
 * order in which properties are assigned.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/CustomPanel.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"
#include "platform/streaming/Reader.h"
#include "tests/StepControls/StepLabelFixture.h"

using namespace sc;

namespace {

// Asking whether a repaint was requested also performs it, so the answer is used up: a second call
// straight after the first finds nothing pending. Call it once per action and keep the result if
// it is needed twice.
class StepLabelBehaviour : public StepLabelFixture {
protected:
  // Paints what is pending, so that the next PaintPending shows only new requests.
  bool RepaintRequested() { return !Form->PaintPending().IsEmpty(); }
};

TEST_F(StepLabelBehaviour, EventsRunBeforeTheRollOverStateChanges) {
  // AddLabel turns AutoSize off, so the bounds given here stay put whatever the caption's width.
  TStepLabel* label = AddLabel(Form, Bounds(20, 20, 60, 13), "Step");
  std::vector<std::pair<std::string, bool>> seen;
  // Each handler stores the hover flag as it stands while the event runs. The log therefore proves
  // the order: enter still sees false and leave still sees true, so the flag flips after the
  // handler returns.
  label->SetOnMouseEnter([&](TObject* sender) {
    EXPECT_EQ(sender, label);
    seen.emplace_back("enter", label->GetMouseOver());
  });
  label->SetOnMouseLeave([&](TObject*) { seen.emplace_back("leave", label->GetMouseOver()); });
  // Creating and placing the label leaves paint requests behind. Without this drain the first
  // repaint check would pass even if the hover message requested nothing.
  Form->PaintPending();

  label->Perform(CM_MOUSEENTER);
  EXPECT_TRUE(label->GetMouseOver());
  EXPECT_TRUE(RepaintRequested());
  label->Perform(CM_MOUSELEAVE);
  EXPECT_FALSE(label->GetMouseOver());
  EXPECT_TRUE(RepaintRequested());
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"enter", false}, {"leave", true}}));
}

TEST_F(StepLabelBehaviour, RollOverOffKeepsTheStateButStillRaisesEvents) {
  TStepLabel* label = AddLabel(Form, Bounds(20, 20, 60, 13), "Step");
  int enters = 0, leaves = 0;
  label->SetOnMouseEnter([&](TObject*) { ++enters; });
  label->SetOnMouseLeave([&](TObject*) { ++leaves; });

  label->SetRollOver(false);
  // Drained after the RollOver write, so that a request from the setter itself cannot be taken for
  // one caused by the enter message.
  Form->PaintPending();
  label->Perform(CM_MOUSEENTER);
  EXPECT_FALSE(label->GetMouseOver());
  EXPECT_FALSE(RepaintRequested());

  // Turned off while hovered: the look stays until RollOver is back and the mouse leaves.
  label->SetRollOver(true);
  // This enter arrives with RollOver on and sets the hover flag. The leave that follows arrives
  // with RollOver off, so it raises its event but leaves the flag set; the second leave, with
  // RollOver on again, clears it.
  label->Perform(CM_MOUSEENTER);
  label->SetRollOver(false);
  label->Perform(CM_MOUSELEAVE);
  EXPECT_TRUE(label->GetMouseOver());
  label->SetRollOver(true);
  label->Perform(CM_MOUSELEAVE);
  EXPECT_FALSE(label->GetMouseOver());
  // The counts include the messages that left the flag alone: one enter and one leave came while
  // RollOver was off, and one of each while it was on.
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(leaves, 2);
}

// A parent that logs the hover messages reaching its Dispatch, together with their LParam, and
// then handles them as an ordinary panel would.
class RecordingPanel : public TCustomPanel {
public:
  using TCustomPanel::TCustomPanel;
  void Dispatch(TMessage& Message) override {
    // Logged before the base class runs, so the entry exists whatever the inherited handling does
    // with the message.
    if (Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE) Heard.emplace_back(Message.Msg, Message.LParam);
    TCustomPanel::Dispatch(Message);
  }
  std::vector<std::pair<unsigned, std::intptr_t>> Heard;
};

TEST_F(StepLabelBehaviour, ParentHearsTheHoverNoticeWithTheLabelAsParameter) {
  auto* panel = TComponent::Create<RecordingPanel>(Form);
  panel->SetParent(Form);
  panel->SetBounds(10, 10, 200, 80);
  TStepLabel* label = AddLabel(panel, Bounds(16, 8, 60, 13), "Step");
  bool parentHeardFirst = false;
  // Exactly one logged message when the label's own handler runs means that the parent was
  // notified before the event was raised. Had the event come first, the log would still be empty
  // here.
  label->SetOnMouseEnter([&](TObject*) { parentHeardFirst = panel->Heard.size() == 1; });

  label->Perform(CM_MOUSEENTER);
  label->Perform(CM_MOUSELEAVE);
  // The pointer is converted to TControl* before it becomes an integer, because a base-class
  // pointer may hold a different address from the derived one. Comparing the raw TStepLabel* could
  // fail for a correct notice.
  const auto self = reinterpret_cast<std::intptr_t>(static_cast<TControl*>(label));
  EXPECT_EQ(panel->Heard, (std::vector<std::pair<unsigned, std::intptr_t>>{{CM_MOUSEENTER, self},
                                                                            {CM_MOUSELEAVE, self}}));
  EXPECT_TRUE(parentHeardFirst);
}

// Supplies one label whose click and double-click handlers log the checked state they see. An
// entry such as "click:on" thus records both which event ran and whether the toggle had already
// happened.
class StepLabelClicks : public StepLabelBehaviour {
protected:
  void SetUp() override {
    // The base set-up sizes and shows the form, and must come first because the label is placed on
    // it and clicked through it.
    StepLabelBehaviour::SetUp();
    Label = AddLabel(Form, Bounds(20, 20, 60, 13), "Step");
    Label->SetOnClick([&](TObject*) { Log.push_back(std::string("click:") + (Label->IsChecked() ? "on" : "off")); });
    Label->SetOnDblClick([&](TObject*) { Log.push_back(std::string("dbl:") + (Label->IsChecked() ? "on" : "off")); });
  }
  // The point (25, 25) is (5, 5) inside the label, whose box on the right begins at column 49. The
  // clicks therefore land on the caption side, and a toggle shows that the whole label reacts, not
  // just the box.
  void ClickLabel(std::uint32_t timeMs) { ClickAt(25, 25, timeMs); }
  TStepLabel* Label = nullptr;
  std::vector<std::string> Log;
};

TEST_F(StepLabelClicks, ClickCheckTogglesBeforeTheEvents) {
  Label->SetCheckBox(true);
  Label->SetClickCheck(true);
  ClickLabel(1000);
  EXPECT_EQ(Log, (std::vector<std::string>{"click:on"}));

  // A double click is a click and then a double click: two toggles, both events.
  Log.clear();
  // The four-second gap after the first click keeps this one a single click, while the next press
  // 100 ms later completes a double click. Starting from checked, the first press switches it off
  // and the second switches it on again, which gives "click:off" and then "dbl:on".
  ClickLabel(5000);
  ClickLabel(5100);
  EXPECT_EQ(Log, (std::vector<std::string>{"click:off", "dbl:on"}));
  EXPECT_TRUE(Label->IsChecked());
}

TEST_F(StepLabelClicks, WithoutClickCheckClicksOnlyRaiseEvents) {
  Label->SetCheckBox(true);
  // ClickCheck is left off here, so the same pair of presses raises a click and a double click but
  // both handlers see the unchecked state.
  ClickLabel(1000);
  ClickLabel(1100);
  EXPECT_EQ(Log, (std::vector<std::string>{"click:off", "dbl:off"}));
  EXPECT_FALSE(Label->IsChecked());
}

TEST_F(StepLabelBehaviour, WhatRepaintsAndWhatDoesNot) {
  TStepLabel* label = AddLabel(Form, Bounds(20, 20, 60, 13), "Step");
  Form->PaintPending();
  struct Step {
    const char* Name;
    std::function<void()> Act;
    bool Repaints;
  };
  // The steps run in order on one label and build on each other: "Style unchanged" repeats the
  // value written by the step before it, so moving or removing that step changes what it tests.
  // Writing Checked requests no repaint, whereas reading it does.
  const std::vector<Step> steps = {
      {"write Checked", [&] { label->SetChecked(true); }, false},
      {"read Checked", [&] { (void)label->GetChecked(); }, true},
      {"Enabled", [&] { label->SetEnabled(false); }, false},
      {"ColorRollOver", [&] { label->SetColorRollOver(clRed); }, false},
      {"ColorUnderline", [&] { label->SetColorUnderline(clRed); }, false},
      {"Spacing", [&] { label->SetSpacing(12); }, true},
      {"CheckBox without AutoSize", [&] { label->SetCheckBox(true); }, false},
      {"Style", [&] { label->SetStyle(stBoxLeft); }, true},
      {"Style unchanged", [&] { label->SetStyle(stBoxLeft); }, false},
      {"Caption", [&] { label->SetCaption("Another"); }, true},
  };
  for (const Step& s : steps) {
    // The check that follows each action also paints, so every step starts with nothing pending.
    s.Act();
    EXPECT_EQ(RepaintRequested(), s.Repaints) << s.Name;
  }
  // With AutoSize off, none of the writes, including the longer caption, the wider spacing and the
  // box, may move or resize the label.
  EXPECT_EQ(label->GetBoundsRect(), Bounds(20, 20, 60, 13));
}

// An auto-sized label built in code has, on its first paint, the bounds the
// same label read from a description gets: whatever order its caption,
// spacing, box and parent were set in. Nothing moves at a later repaint.
TEST_F(StepLabelBehaviour, AutoSizeFollowsCaptionSpacingAndParentAtOnce) {
  // The reader finds classes by the name in the description, so the label's class has to be
  // registered before the text is read.
  RegisterClass(TStepLabel::StaticClassInfo());
  TForm* described = TComponent::Create<TForm>(App.get());
  ReadForm("object F: TForm\n  object L: TStepLabel\n    Left = 20\n    Top = 20\n    CheckBox = True\n"
           "    Spacing = 40\n    Caption = 'Interviews'\n  end\nend\n",
           "label.form", *described);
  const TRect expected = As<TStepLabel>(described->FindComponent("L"))->GetBoundsRect();
  // Guards the reference itself: spacing 40 plus the 10 pixel box make 50, so a width above that
  // shows that the caption was counted too. Otherwise the cases below could agree with a wrongly
  // sized label.
  ASSERT_GT(expected.Width(), 40 + 10);

  // Each builds the label in another order.
  struct TCase {
    const char* Name;
    std::function<void(TStepLabel*)> Build;
  } cases[] = {
      {"box, then spacing",
       [&](TStepLabel* l) {
         l->SetParent(Form);
         l->SetBounds(20, 20, 65, 17);
         l->SetCaption("Interviews");
         l->SetCheckBox(true);
         l->SetSpacing(40);
       }},
      {"caption last",
       [&](TStepLabel* l) {
         l->SetParent(Form);
         l->SetBounds(20, 20, 65, 17);
         l->SetCheckBox(true);
         l->SetSpacing(40);
         l->SetCaption("Interviews");
       }},
      {"parent last",
       [&](TStepLabel* l) {
         // Caption and spacing can be set before there is a parent, but CheckBox is written after
         // SetParent, since turning it on for an auto-sized label without a parent window throws.
         l->SetBounds(20, 20, 65, 17);
         l->SetCaption("Interviews");
         l->SetSpacing(40);
         l->SetParent(Form);
         l->SetCheckBox(true);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* label = TComponent::Create<TStepLabel>(Form);
    c.Build(label);
    EXPECT_EQ(label->GetBoundsRect(), expected);
    Form->PaintPending();
    // A font change sizes the label again: it must find nothing to change.
    label->GetFont()->SetColor(clWhite);
    EXPECT_EQ(label->GetBoundsRect(), expected);
    // Freed before the next case, so the labels do not pile up at the same place on the form.
    TComponent::Free(label);
  }
}

TEST_F(StepLabelBehaviour, ForgetsTheImageListWhenItGoesAway) {
  TStepLabel* label = AddLabel(Form, Bounds(20, 20, 60, 13));
  TComponent* images = TComponent::Create<TComponent>(Form);
  TComponent* other = TComponent::Create<TComponent>(Form);
  label->SetImages(images);
  // Freeing a component the label does not refer to must leave its image list alone; this catches
  // a label that drops the reference on any removal.
  TComponent::Free(other);
  EXPECT_EQ(label->GetImages(), images);
  TComponent::Free(images);
  EXPECT_EQ(label->GetImages(), nullptr);
  // An image list of another owner (a data module) is forgotten too.
  TComponent module(nullptr);
  // This list belongs to a separate owner, so the label cannot rely on sharing the form as owner
  // to learn that it is gone. A stale pointer would otherwise remain after the next line.
  label->SetImages(TComponent::Create<TComponent>(&module));
  TComponent::Free(label->GetImages());
  EXPECT_EQ(label->GetImages(), nullptr);
}

// Measures the caption as stored, ampersand included, in the label's own font. Stripping the
// accelerator mark here would make the "&Tools" case expect too little.
int CaptionWidth(const TStepLabel& label) {
  TCanvas canvas;
  canvas.Font.Assign(*label.GetFont());
  return canvas.TextWidth(label.GetCaption());
}

// Measures a space rather than the caption, so that an empty caption still has the height of one
// line.
int LineHeight(const TStepLabel& label) {
  TCanvas canvas;
  canvas.Font.Assign(*label.GetFont());
  return canvas.TextHeight(" ");
}

struct SizeCase {
  const char* Name;
  const char* Caption;
  bool CheckBox;
  TStepLabelStyle Style;
  int Spacing;
};

class StepLabelAutoSize : public StepLabelBehaviour, public ::testing::WithParamInterface<SizeCase> {};

// AddLabel starts with AutoSize off; it is switched on before CheckBox is written, so the box has
// to be counted in the final width. For a caption 50 wide with spacing 7, the width is 50 + 7 + 10
// = 67; an empty caption gives 5 + 10 = 15 with a box and 0 without.
TEST_P(StepLabelAutoSize, WidthIsTheCaptionPlusTheBox) {
  const SizeCase& c = GetParam();
  TStepLabel* label = AddLabel(Form, Bounds(100, 20, 60, 30), c.Caption);
  label->SetStyle(c.Style);
  label->SetSpacing(c.Spacing);
  label->SetAutoSize(true);
  label->SetCheckBox(c.CheckBox);

  const int w = CaptionWidth(*label);
  const int width = c.CheckBox ? w + c.Spacing + 10 : w;
  EXPECT_EQ(label->GetWidth(), width);
  EXPECT_EQ(label->GetHeight(), LineHeight(*label));
  EXPECT_EQ(label->GetTop(), 20);
  // With the box on the left the label grows leftwards: its right edge stays at 100 + 60 = 160, so
  // a width of 67 would put Left at 93. Otherwise Left stays fixed.
  if (c.Style == stBoxLeft)
    EXPECT_EQ(label->GetLeft() + label->GetWidth(), 160) << "keeps its right edge";
  else
    EXPECT_EQ(label->GetLeft(), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepLabelAutoSize,
                         ::testing::Values(SizeCase{"NoBox", "Interviews", false, stBoxRight, 5},
                                           SizeCase{"BoxRight", "Interviews", true, stBoxRight, 5},
                                           SizeCase{"BoxRightWideSpacing", "Interviews", true, stBoxRight, 40},
                                           SizeCase{"BoxLeftGrowsLeftwards", "Interviews", true, stBoxLeft, 7},
                                           // The ampersand counts, although it is not drawn.
                                           SizeCase{"Ampersand", "&Tools", true, stBoxRight, 5},
                                           SizeCase{"EmptyCaption", "", true, stBoxRight, 5},
                                           SizeCase{"EmptyNoBox", "", false, stBoxRight, 5}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The failure comes after the flag is stored: CheckBox reads true afterwards, while the bounds
// keep the initial 65 by 17. Callers that catch the exception must not expect the write to have
// been undone.
TEST_F(StepLabelBehaviour, SizingWithoutAParentWindowFails) {
  TStepLabel* label = TComponent::Create<TStepLabel>(Form);
  label->SetName("Orphan");
  label->SetCaption("Orphan");
  try {
    label->SetCheckBox(true);
    FAIL() << "expected EInvalidOperation";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Control 'Orphan' has no parent window");
  }
  EXPECT_TRUE(label->GetCheckBox());
  EXPECT_EQ(label->GetBoundsRect(), Bounds(0, 0, 65, 17));
}

TEST_F(StepLabelBehaviour, LoadingSizesOnceAtLoaded) {
  TStepLabel* label = AddLabel(Form, Bounds(10, 10, 60, 30), "Interviews");
  const TClassInfo& info = TStepLabel::StaticClassInfo();
  // While loading, property writes are stored without resizing the label, so values that are still
  // incomplete do not disturb its bounds. Sizing waits for Loaded.
  label->BeginLoading();
  info.FindProperty("AutoSize")->Set(*label, TValue::Ident("True"));
  info.FindProperty("CheckBox")->Set(*label, TValue::Ident("True"));
  EXPECT_EQ(label->GetBoundsRect(), Bounds(10, 10, 60, 30));
  // The reading state is cleared before Loaded is called, so the label no longer counts as being
  // read when it sizes itself.
  label->SetComponentState(csReading, false);
  label->Loaded();
  // The 5 is the default spacing, which this test never writes, and the 10 is the box.
  EXPECT_EQ(label->GetWidth(), CaptionWidth(*label) + 5 + 10);
}

std::vector<std::string> PropertyNames(const TClassInfo& info) {
  std::vector<std::string> names;
  for (const TPropInfo* p : info.Properties()) names.push_back(p->Name);
  return names;
}

// The inherited properties come first, then the label's own. The order matters because some
// setters overwrite others: CheckBox clears ClickCheck and a changed Style resets Alignment.
// Applying values in this order puts ClickCheck and Alignment after the properties that would undo
// them.
TEST(StepLabelClassInfo, PublishesInItsOrderWithItsDefaults) {
  const TClassInfo& info = TStepLabel::StaticClassInfo();
  std::vector<std::string> want = PropertyNames(TControl::StaticClassInfo());
  want.insert(want.end(),
              {"OnMouseEnter", "OnMouseLeave", "OnClick", "OnDblClick", "CheckBox", "ClickCheck", "Checked",
               "ColorRollOver", "ColorUnderline", "Images", "RollOver", "Spacing", "Style", "FlickerFree", "Align",
               "Alignment", "Anchors", "AutoSize", "BiDiMode", "Caption", "Color", "Constraints", "DragCursor",
               "DragKind", "DragMode", "Enabled", "FocusControl", "Font", "ParentBiDiMode", "ParentColor",
               "ParentFont", "ParentShowHint", "PopupMenu", "ShowAccelChar", "ShowHint", "Transparent", "Layout",
               "Visible"});
  EXPECT_EQ(PropertyNames(info), want);

  // These four declare no default at all, which differs from declaring one that happens to be
  // False or empty.
  for (const char* alwaysWritten : {"CheckBox", "ClickCheck", "FlickerFree", "Images"})
    EXPECT_FALSE(info.FindProperty(alwaysWritten)->Default) << alwaysWritten;
  const std::vector<std::pair<const char*, TValue>> defaults = {
      {"Checked", TValue::Ident("False")},     {"ColorRollOver", TValue::Ident("clBlue")},
      {"ColorUnderline", TValue::Ident("clBlack")}, {"RollOver", TValue::Ident("True")},
      {"Spacing", TValue::Integer(5)},         {"Style", TValue::Ident("stBoxRight")},
      {"Alignment", TValue::Ident("taLeftJustify")}, {"AutoSize", TValue::Ident("True")},
      {"ParentColor", TValue::Ident("True")},  {"Transparent", TValue::Ident("False")},
      {"Layout", TValue::Ident("tlTop")}};
  for (const auto& [name, value] : defaults) {
    const TPropInfo* p = info.FindProperty(name);
    // Stops the test before the dereference below if a property is missing or has no default.
    ASSERT_TRUE(p && p->Default) << name;
    EXPECT_EQ(*p->Default, value) << name;
  }
}

struct OrderCase {
  const char* Name;
  std::vector<std::pair<const char*, const char*>> Assignments;  // in stored order
  bool ClickCheck;
  TAlignment Alignment;
};

class StepLabelStoredOrder : public StepLabelBehaviour, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(StepLabelStoredOrder, LaterSettersWin) {
  const OrderCase& c = GetParam();
  TStepLabel* label = AddLabel(Form, Bounds(10, 10, 60, 13), "Step");
  const TClassInfo& info = TStepLabel::StaticClassInfo();
  // Assigned through the published properties, in the listed order, so the setters' side effects
  // on each other take part just as they do for stored values.
  for (const auto& [name, value] : c.Assignments) info.FindProperty(name)->Set(*label, TValue::Ident(value));
  EXPECT_EQ(label->GetClickCheck(), c.ClickCheck);
  EXPECT_EQ(label->GetAlignment(), c.Alignment);
}

// Writing CheckBox clears ClickCheck even when the value written is False. Style behaves
// differently: rewriting the current stBoxRight changes nothing, so taCenter survives, while a
// real change to stBoxLeft replaces it with taRightJustify, and going back to stBoxRight gives
// taLeftJustify.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepLabelStoredOrder,
    ::testing::Values(
        OrderCase{"ClickCheckAfterCheckBox", {{"CheckBox", "True"}, {"ClickCheck", "True"}}, true, taLeftJustify},
        OrderCase{"CheckBoxClearsClickCheck", {{"ClickCheck", "True"}, {"CheckBox", "True"}}, false, taLeftJustify},
        OrderCase{"CheckBoxOffClearsItToo", {{"ClickCheck", "True"}, {"CheckBox", "False"}}, false, taLeftJustify},
        OrderCase{"BoxLeftJustifiesRight", {{"Style", "stBoxLeft"}}, false, taRightJustify},
        OrderCase{"StoredAlignmentWins", {{"Style", "stBoxLeft"}, {"Alignment", "taCenter"}}, false, taCenter},
        OrderCase{"StyleAfterAlignment", {{"Alignment", "taCenter"}, {"Style", "stBoxLeft"}}, false, taRightJustify},
        OrderCase{"SameStyleLeavesAlignment", {{"Alignment", "taCenter"}, {"Style", "stBoxRight"}}, false, taCenter},
        OrderCase{"BackToBoxRight", {{"Style", "stBoxLeft"}, {"Style", "stBoxRight"}}, false, taLeftJustify}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
