/*
 * Builds the demo form in process, without a display, and checks its stored tree, its layout, its
 * reactions to input and the errors it raises. Input goes in by three routes: straight to a
 * control through ClickAt, through the form's engine for mouse, keys and resizing, or by calling a
 * handler directly. The global StepDemo and the description set with TStepDemo::SetDescription
 * outlive a single test, so whoever changes them sets them again before leaving. Tests that resize
 * or go through the engine show and activate the form first, because size changes lay out the row
 * only after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StepControls/StepArrow.h"
#include "StepControls/StepLabel.h"
#include "StepControls/StepListBox.h"
#include "StepControls/StepPanel.h"
#include "platform/controls/Application.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/stock/CheckListBox.h"
#include "platform/stock/ComboBox.h"
#include "platform/stock/Label.h"
#include "platform/stock/Panel.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"
#include "step/StepDemo.h"

using namespace sc;

namespace {

// A left click handed straight to a control, at a point of its client area.
void ClickAt(TControl* c, int x, int y) {
  // The coordinates are relative to the control, because no hit test takes place: the given
  // control gets the click even where a child covers the point. The release carries an empty shift
  // state, as the left button is no longer held by then.
  c->MouseInput({TMouseAction::Down, mbLeft, {x, y}, {ssLeft}});
  c->MouseInput({TMouseAction::Up, mbLeft, {x, y}, {}});
}

// The demo form as the program creates it, on no display.
class StepDemoTest : public ::testing::Test {
protected:
  // The classes have to be registered before CreateForm reads the description that names them.
  // CreateForm sets the global StepDemo; Form keeps the same pointer for the test bodies.
  StepDemoTest() {
    SetMiddleEastEnabled(false);
    RegisterDemoClasses();
    App.CreateForm(StepDemo);
    Form = StepDemo;
  }
  // The global outlives the fixture, so it is cleared here; otherwise the next test would start
  // with a pointer to this test's form.
  ~StepDemoTest() override { StepDemo = nullptr; }

  // Shown and activated, as Run does on a display.
  void ShowAndActivate() {
    Form->Show();
    Form->Engine().Activate(true);
  }
  // Left to right and in stored order, which is not the order of the numbers: StepPanel5 stands
  // fourth and StepPanel4 last. Expected positions in the tests below are listed in this order.
  std::vector<TStepPanel*> Row() const {
    return {Form->StepPanel1, Form->StepPanel2, Form->StepPanel3, Form->StepPanel5, Form->StepPanel4};
  }
  std::vector<int> Lefts() const {
    std::vector<int> lefts;
    for (TStepPanel* p : Row()) lefts.push_back(p->GetLeft());
    return lefts;
  }
  // Goes panel by panel in Row order. A child of another class would give a null entry; the
  // creation test asserts that there is none, and the other tests dereference the entries on that
  // basis.
  std::vector<TStepLabel*> Labels() const {
    std::vector<TStepLabel*> labels;
    for (TStepPanel* p : Row())
      for (int i = 0; i < p->ControlCount(); ++i) labels.push_back(dynamic_cast<TStepLabel*>(p->Controls(i)));
    return labels;
  }

  TApplication App;
  TStepDemo* Form = nullptr;
};

TEST_F(StepDemoTest, CreationSetsTheReferencesAndTheStoredTree) {
  ASSERT_NE(Form, nullptr);
  EXPECT_EQ(App.GetMainForm(), Form);
  EXPECT_EQ(Form->GetCaption(), "StepDemo");
  EXPECT_EQ(Form->GetBoundsRect(), Bounds(126, 99, 830, 613));
  EXPECT_EQ(Form->GetClientRect(), (TRect{0, 0, 822, 567}));
  // The arrow first, then the panels in stored order.
  ASSERT_EQ(Form->GroupBox1->ControlCount(), 6);
  EXPECT_EQ(Form->GroupBox1->Controls(0), Form->StepArrow1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Form->GroupBox1->Controls(i + 1), Row()[static_cast<std::size_t>(i)]);
  EXPECT_EQ(Form->StepPanel1->Controls(0), Form->StepLabel5);
  EXPECT_EQ(Form->StepPanel4->Controls(0), Form->StepLabel17);
  EXPECT_EQ(Form->StepLabel17->GetCaption(), "Test schedule");
  EXPECT_EQ(Lefts(), (std::vector<int>{12, 160, 312, 464, 616}));
  for (TStepPanel* p : Row()) {
    EXPECT_TRUE(p->GetExpanded());
    EXPECT_FALSE(p->GetChecked());
    // This is the value of an unchecked panel. The click test expects it back as soon as another
    // panel takes the check.
    EXPECT_EQ(p->GetColorStep(), 10132122);
    EXPECT_EQ(p->GetHeight(), 99);
    EXPECT_EQ(p->ControlCount(), 3);
  }
  for (TStepLabel* l : Labels()) {
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->IsChecked());
    EXPECT_FALSE(l->GetClickCheck());
    EXPECT_EQ(l->GetFont()->GetColor(), clWindowText);
    EXPECT_EQ(l->GetColorRollOver(), clBlack);
  }
  EXPECT_TRUE(Form->StepArrow1->GetExpanded());
  EXPECT_EQ(Form->StepArrow1->GetBoundsRect(), Bounds(784, 8, 17, 17));
}

TEST_F(StepDemoTest, TheStepListBoxStandsInTheLeftColumnWithFiveUncheckedItems) {
  TStepListBox* list = Form->StepListBox1;
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(Form->Panel3->ControlCount(), 3);
  EXPECT_EQ(Form->Panel3->Controls(0), Form->Label1);
  EXPECT_EQ(Form->Panel3->Controls(1), list);
  EXPECT_EQ(Form->Panel3->Controls(2), Form->ComboBox1);
  EXPECT_EQ(list->GetTabOrder(), 0);
  EXPECT_EQ(Form->ComboBox1->GetTabOrder(), 1);
  EXPECT_EQ(list->GetBoundsRect(), Bounds(16, 40, 169, 393));
  EXPECT_EQ(list->GetAnchors(), (TAnchors{akLeft, akTop, akBottom}));
  EXPECT_EQ(list->GetStyle(), lbOwnerDrawFixed);
  EXPECT_EQ(list->GetItemHeight(), 16);
  EXPECT_EQ(list->GetBiDiMode(), bdRightToLeft);
  EXPECT_FALSE(list->GetParentBiDiMode());
  EXPECT_FALSE(list->GetParentFont());
  EXPECT_EQ(list->GetFont()->GetHeight(), -11);
  EXPECT_EQ(list->GetFont()->GetName(), "MS Sans Serif");
  EXPECT_EQ(list->GetFont()->GetColor(), clBlack);
  EXPECT_TRUE(list->GetCheckClick());
  EXPECT_FALSE(list->GetAllowGrayed());
  EXPECT_TRUE(list->GetFlat());
  EXPECT_EQ(list->GetItems()->GetStrings(),
            (std::vector<std::string>{"Interviews", "Questionaires", "Brainstorming", "Meetings", "Evaluation"}));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list->GetItemState(i), scUnchecked);
    EXPECT_EQ(list->GetItemData(i), 0);
  }
}

// The check must follow its string when sorting moves the item, and must not stay with the row
// index.
TEST_F(StepDemoTest, AClickOnAListCellChecksItAndSortingKeepsIt) {
  ShowAndActivate();
  TStepListBox* list = Form->StepListBox1;
  // The list runs right to left, so the check box is at the right end of the row: 8 pixels in from
  // the right edge, and 8 down for the middle of a 16 pixel item. The list's client origin is
  // added because the engine takes positions in the form, not in the list.
  const TRect row = list->ItemRect(1);
  const TPoint c = list->ClientOrigin(), at{c.x + row.Right - 8, c.y + row.Top + 8};
  Form->Engine().MouseDown(mbLeft, at.x, at.y, {}, 1000);
  Form->Engine().MouseUp(mbLeft, at.x, at.y, {});
  EXPECT_EQ(list->GetItemState(1), scChecked);
  EXPECT_EQ(list->GetItemIndex(), 1);
  EXPECT_TRUE(list->Focused());
  // The surface is larger than the client area, so reading a pixel needs the client origin on the
  // surface as a further offset. The clicked point doubles as the probe for the painted mark.
  const TPoint o = Form->ClientOriginOnSurface();
  EXPECT_EQ(Form->Surface().Pixel(o.x + at.x, o.y + at.y), 0xFF808080u);

  // Sorted, the items run Brainstorming, Evaluation, Interviews, Meetings, Questionaires, so the
  // checked one goes from index 1 to 4.
  list->SetSorted(true);
  App.Idle();
  const int moved = list->GetItems()->IndexOf("Questionaires");
  EXPECT_EQ(moved, 4);
  EXPECT_EQ(list->GetItemState(moved), scChecked);
  for (int i = 0; i < 5; ++i) {
    if (i != moved) {
      EXPECT_EQ(list->GetItemState(i), scUnchecked);
    }
  }
  const TRect now = list->ItemRect(moved);
  const TPoint mark{c.x + now.Right - 8, c.y + now.Top + 8};
  EXPECT_EQ(Form->Surface().Pixel(o.x + mark.x, o.y + mark.y), 0xFF808080u);
}

TEST_F(StepDemoTest, TheWindowCannotBeMadeSmallerThanItsMinimum) {
  ShowAndActivate();
  // Width and height are limited separately: 700 by 500 is raised to 750 by 550, while 751 by 549
  // keeps its width and has only the height raised.
  Form->Engine().Resize(700, 500);
  EXPECT_EQ(Form->GetWidth(), 750);
  EXPECT_EQ(Form->GetHeight(), 550);
  Form->Engine().Resize(751, 549);
  EXPECT_EQ(Form->GetWidth(), 751);
  EXPECT_EQ(Form->GetHeight(), 550);
}

TEST_F(StepDemoTest, WritingTheUntouchedFormGivesItsDescription) {
  // The comparison is exact text, so a change in property order, in a default or in the built-in
  // description shows up here. The form is neither shown nor resized first, since a laid out row
  // would be written with other positions.
  EXPECT_EQ(WriteComponent(*Form), std::string(TStepDemo::BuiltInDescription()));
}

// The keys of the documented walk through the demo with keyboard access,
// each step checked on the focused control and the state it leaves.
TEST_F(StepDemoTest, WithKeyboardAccessKeysAloneWorkTheSteps) {
  Form->UseKeyboard();
  ShowAndActivate();
  // Space also delivers its character between key down and key up; the other keys of the walk send
  // only the two key events.
  auto key = [&](int k, TShiftState s = {}) {
    Form->Engine().KeyDown(k, s);
    if (k == VK_SPACE) Form->Engine().KeyChar(' ');
    Form->Engine().KeyUp(k, s);
  };
  struct Step {
    std::vector<std::pair<int, TShiftState>> Keys;
    TWinControl* Focused;
  };
  // The checks in the loop below refer to these steps by index (3, 4 and 5), so a step inserted
  // earlier means changing them too. In the last step four Downs reach item 3, because the first
  // one goes to item 0.
  const Step walk[] = {
      {{{VK_TAB, {}}}, Form->CheckListBox1},
      {{{VK_TAB, {}}}, Form->StepPanel1},
      {{{VK_RIGHT, {}}, {VK_RIGHT, {}}}, Form->StepPanel3},
      {{{VK_DOWN, {}}, {VK_DOWN, {}}, {VK_SPACE, {}}}, Form->StepPanel3},
      {{{VK_UP, {ssCtrl}}}, Form->StepPanel3},
      {{{VK_DOWN, {ssCtrl}}}, Form->StepPanel3},
      {{{VK_TAB, {}}, {VK_TAB, {}}, {VK_TAB, {}}}, Form->StepListBox1},
      {{{VK_DOWN, {}}, {VK_DOWN, {}}, {VK_DOWN, {}}, {VK_DOWN, {}}, {VK_SPACE, {}}}, Form->StepListBox1},
  };
  for (std::size_t i = 0; i < std::size(walk); ++i) {
    for (auto [k, s] : walk[i].Keys) key(k, s);
    EXPECT_EQ(Form->GetActiveControl(), walk[i].Focused) << "step " << i;
    if (i == 3) {
      EXPECT_TRUE(Form->StepPanel3->GetChecked());
      std::vector<std::string> white;
      for (TStepLabel* l : Labels())
        if (l->GetFont()->GetColor() == clWhite) white.push_back(l->GetName());
      EXPECT_EQ(white, std::vector<std::string>{"StepLabel12"});
    }
    if (i == 4 || i == 5) {
      EXPECT_EQ(Form->StepArrow1->GetExpanded(), i == 5) << "collapsed, then expanded";
    }
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Form->StepListBox1->GetItemState(i), i == 3 ? scChecked : scUnchecked) << i;
  for (TStepPanel* p : Row()) EXPECT_TRUE(p->GetExpanded());
}

TEST_F(StepDemoTest, KeyboardAccessChangesNothingButTheTabStops) {
  Form->UseKeyboard();
  std::string dump = WriteComponent(*Form);
  // The erased length is that of the searched line: 8 spaces, 14 characters and the line break
  // make 23. A tab stop written at another indentation would leave text behind and fail the
  // comparison.
  for (std::size_t at; (at = dump.find("        TabStop = True\n")) != std::string::npos;) dump.erase(at, 23);
  EXPECT_EQ(dump, std::string(TStepDemo::BuiltInDescription()));
}

TEST_F(StepDemoTest, SizeChangesLayOutTheRowOnlyAfterActivation) {
  Form->SetBounds(126, 99, 900, 613);  // before the first activation
  EXPECT_EQ(Lefts(), (std::vector<int>{12, 160, 312, 464, 616}));

  ShowAndActivate();
  struct TCase {
    int OuterWidth, PanelWidth;
    std::vector<int> Lefts;
    int ArrowLeft;
  };
  // A panel is a fifth of the outer width, rounded to nearest: 832 / 5 = 166.4 gives 166, 833 / 5
  // = 166.6 gives 167. Neighbours overlap by 11, so at 830 the second panel is at 12 + 166 - 11 =
  // 167, and the arrow stands at the last panel's right edge, 632 + 166 = 798. An empty Lefts
  // means that only the widths are checked.
  for (const TCase& c : {TCase{830, 166, {12, 167, 322, 477, 632}, 798},
                         TCase{750, 150, {12, 151, 290, 429, 568}, 718}, TCase{832, 166, {}, 0},
                         TCase{833, 167, {}, 0}, TCase{1024, 205, {}, 0}}) {
    Form->Engine().Resize(c.OuterWidth, 613);
    for (TStepPanel* p : Row()) EXPECT_EQ(p->GetWidth(), c.PanelWidth) << c.OuterWidth;
    if (!c.Lefts.empty()) {
      EXPECT_EQ(Lefts(), c.Lefts);
      EXPECT_EQ(Form->StepArrow1->GetLeft(), c.ArrowLeft);
    }
  }
  // The layout never moves the first panel, any top or any height.
  for (TStepPanel* p : Row()) EXPECT_EQ(p->GetTop(), 6);
  EXPECT_EQ(Form->StepPanel1->GetLeft(), 12);
}

TEST_F(StepDemoTest, TheArrowCollapsesAndExpandsTheRow) {
  ShowAndActivate();
  const std::vector<int> before = Lefts();
  ClickAt(Form->StepArrow1, 8, 8);
  EXPECT_FALSE(Form->StepArrow1->GetExpanded());
  for (TStepPanel* p : Row()) {
    EXPECT_FALSE(p->GetExpanded());
    EXPECT_EQ(p->GetHeight(), 44);
    EXPECT_EQ(p->GetStepFont()->GetSize(), 29);
    // The size in points and the height in pixels belong together: at 96 pixels per inch, 29 * 96
    // / 72 = 38.67, rounded to 39, and negative because it is a character height.
    EXPECT_EQ(p->GetStepFont()->GetHeight(), -39);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(p->Controls(i)->GetVisible());
  }
  // The group box shrinks by as much as its panels do: 99 to 44 and 109 to 54 are both 55 less.
  EXPECT_EQ(Form->GroupBox1->GetHeight(), 54);
  EXPECT_EQ(Lefts(), before);  // collapsing alone moves nothing

  // A resize while collapsed takes the width each panel gave up.
  Form->Engine().Resize(900, 613);
  // The form is already 830 wide, so the detour over 900 makes this a real change of size.
  // Collapsed panels are 160 wide and overlap by 4: 12 + 160 - 4 = 168, and the arrow ends up at
  // 636 + 160 = 796.
  Form->Engine().Resize(830, 613);
  for (TStepPanel* p : Row()) EXPECT_EQ(p->GetWidth(), 160);
  EXPECT_EQ(Lefts(), (std::vector<int>{12, 168, 324, 480, 636}));
  EXPECT_EQ(Form->StepArrow1->GetLeft(), 796);

  ClickAt(Form->StepArrow1, 8, 8);
  for (TStepPanel* p : Row()) {
    EXPECT_TRUE(p->GetExpanded());
    EXPECT_EQ(p->GetHeight(), 99);
    EXPECT_EQ(p->GetArrowOffset(), 11);
    EXPECT_EQ(p->GetStepFont()->GetSize(), 36);
  }
  EXPECT_EQ(Form->GroupBox1->GetHeight(), 109);

  // Expanded again with the arrow offset 11: the overlaps shrink to 10 pixels.
  Form->Engine().Resize(900, 613);
  Form->Engine().Resize(830, 613);
  for (TStepPanel* p : Row()) EXPECT_EQ(p->GetWidth(), 166);
  // The same positions as in the collapsed row, since 166 - 10 and 160 - 4 both advance by 156.
  // The panel widths and the arrow, now at 636 + 166 = 802, tell the two layouts apart.
  EXPECT_EQ(Lefts(), (std::vector<int>{12, 168, 324, 480, 636}));
  EXPECT_EQ(Form->StepArrow1->GetLeft(), 802);
}

TEST_F(StepDemoTest, ClickingALabelOrAPanelChecksItAndHighlightsOneLabel) {
  ShowAndActivate();
  auto click = ClickAt;
  // Usable only after a first click: the stored label colour is clWindowText, and it takes a click
  // to turn the labels that are not highlighted clBlack. The roll-over colour has to match the
  // font colour in both cases.
  auto white = [&] {
    std::vector<TStepLabel*> result;
    for (TStepLabel* l : Labels())
      if (l->GetFont()->GetColor() == clWhite) {
        EXPECT_EQ(l->GetColorRollOver(), clWhite);
        result.push_back(l);
      } else {
        EXPECT_EQ(l->GetFont()->GetColor(), clBlack);
        EXPECT_EQ(l->GetColorRollOver(), clBlack);
      }
    return result;
  };
  auto checked = [&] {
    std::vector<TStepPanel*> result;
    for (TStepPanel* p : Row())
      if (p->GetChecked()) result.push_back(p);
    return result;
  };

  click(Form->StepLabel6, 5, 5);
  EXPECT_EQ(checked(), std::vector<TStepPanel*>{Form->StepPanel1});
  EXPECT_EQ(white(), std::vector<TStepLabel*>{Form->StepLabel6});
  EXPECT_EQ(Form->StepPanel1->GetColorStep(), clWhite);
  EXPECT_FALSE(Form->StepLabel6->IsChecked());  // the label's own box stays

  // Clicking the panel itself, not one of its labels, still highlights one label, here
  // StepLabel11, and takes the check away from StepPanel1.
  click(Form->StepPanel3, 60, 90);
  EXPECT_EQ(checked(), std::vector<TStepPanel*>{Form->StepPanel3});
  EXPECT_EQ(white(), std::vector<TStepLabel*>{Form->StepLabel11});
  EXPECT_EQ(Form->StepPanel1->GetColorStep(), 10132122);

  // Another label of the panel that is already checked moves the highlight and leaves the check
  // on; it does not toggle the panel off.
  click(Form->StepLabel13, 5, 5);
  EXPECT_EQ(checked(), std::vector<TStepPanel*>{Form->StepPanel3});
  EXPECT_EQ(white(), std::vector<TStepLabel*>{Form->StepLabel13});
}

// The handlers cast their sender before they act on it, so a wrong class throws and no panel ends
// up checked.
TEST_F(StepDemoTest, HandlersRejectSendersOfTheWrongClass) {
  EXPECT_THROW(Form->CheckBox1Click(Form->StepPanel1), EInvalidCast);
  EXPECT_THROW(Form->StepPanel1Click(Form->StepLabel5), EInvalidCast);
  EXPECT_THROW(Form->StepPanel1Expand(Form->StepArrow1), EInvalidCast);
  for (TStepPanel* p : Row()) EXPECT_FALSE(p->GetChecked());
}

// A bound handler's failure names the handler and the component it ran for.
TEST_F(StepDemoTest, AFailingBoundHandlerIsNamedInItsError) {
  ShowAndActivate();
  // Bound by name as a description would do it, the panel handler now gets an arrow as its sender.
  // Its cast fails as in the direct calls above, but the error that comes out of the bound event
  // has the handler and component put before the message.
  SetPropertyByText(*Form, *Form->StepArrow1, "OnClick", "StepPanel1Click");
  try {
    Form->StepArrow1->GetOnClick()(Form->StepArrow1);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "StepPanel1Click, the OnClick handler of StepArrow1: Invalid class typecast");
  }
}

// A description whose handlers work on components it lacks is refused where
// it binds them, naming what is missing; one that has them all is read.
TEST(StepDemoCreation, ADescriptionMustHoldWhatItsHandlersWorkOn) {
  RegisterDemoClasses();
  const std::string panel = "  object StepPanel1: TStepPanel\n  end\n";
  struct TCase {
    const char* Name;
    std::string Text;
    const char* Error;  // nullptr: read
  } cases[] = {
      {"activation without the row", "object StepDemo: TStepDemo\n  OnActivate = FormActivate\n" + panel + "end\n",
       "my.form:2:16: handler 'FormActivate' needs components the description lacks: StepPanel2, StepPanel3, "
       "StepPanel4, StepPanel5, StepArrow1"},
      {"a panel's click without the header", "object StepDemo: TStepDemo\n  object StepPanel1: TStepPanel\n"
       "    OnClick = StepPanel1Click\n  end\nend\n",
       "my.form:3:15: handler 'StepPanel1Click' needs components the description lacks: GroupBox1"},
      {"a handler that needs nothing", "object StepDemo: TStepDemo\n  OnCreate = FormCreate\n" + panel + "end\n",
       nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TApplication app;
    TStepDemo::SetDescription(c.Text, "my.form");
    if (c.Error) {
      try {
        app.CreateForm(StepDemo);
        FAIL() << "read";
      } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), c.Error);
      }
      EXPECT_EQ(StepDemo, nullptr);
    } else {
      app.CreateForm(StepDemo);
      EXPECT_NE(StepDemo, nullptr);
    }
    // Cleared while app still exists, so that the next case does not begin with this one's form in
    // the global.
    StepDemo = nullptr;
  }
  TStepDemo::SetDescription("", "");
}

TEST(StepDemoCreation, ABadDescriptionLeavesNoForm) {
  RegisterDemoClasses();
  TApplication app;
  TStepDemo::SetDescription("object StepDemo: TStepDemo\n  Bogus = 1\nend\n", "bad.form");
  // The failure comes while the form is being read, after its creation has begun. Neither the
  // global nor the application may keep the half-read form, hence the null pointer and the
  // component count of 0.
  EXPECT_THROW(app.CreateForm(StepDemo), Exception);
  EXPECT_EQ(StepDemo, nullptr);
  EXPECT_EQ(app.ComponentCount(), 0);
  TStepDemo::SetDescription("", "");
}

}  // namespace
