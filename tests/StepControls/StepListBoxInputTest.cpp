/*
 * Sends mouse presses and key characters to a list box with check cells and checks which of them
 * toggle an item, in what order handlers hear of it and how much is redrawn. AddCounted hooks
 * OnClickCheck so that a toggle raises Checks, while the item states are read back from the list.
 * Checks lives in the fixture and is shared by the lists of a test, so tests compare differences,
 * reset it or expect a running total.
 */
#include <string>
#include <vector>

#include "tests/StepControls/StepListBoxFixture.h"

namespace {

class StepListBoxInputTest : public StepListBoxFixture {
protected:
  TProbeListBox* AddCounted(const std::vector<std::string>& Items) {
    TProbeListBox* list = AddList(Items);
    list->SetOnClickCheck(TNotifyEvent([this, list](TObject* Sender) {
      EXPECT_EQ(Sender, list);
      ++Checks;
    }));
    return list;
  }

  int Checks = 0;
};

TEST_F(StepListBoxInputTest, PressesOnACellRunTheToggleCycle) {
  for (bool grayed : {false, true}) {
    SCOPED_TRACE(grayed);
    TProbeListBox* list = AddCounted({"a", "b"});
    list->SetAllowGrayed(grayed);
    std::vector<TStepCheckState> seen;
    // Three presses cover the full cycle when grayed is allowed, ending at unchecked; with two
    // states the third press lands on checked again.
    for (int i = 0; i < 3; ++i) {
      PressCell(list, 1);
      seen.push_back(list->GetItemState(1));
    }
    EXPECT_EQ(seen, grayed ? (std::vector<TStepCheckState>{scGrayed, scChecked, scUnchecked})
                           : (std::vector<TStepCheckState>{scChecked, scUnchecked, scChecked}));
    EXPECT_EQ(list->GetItemState(0), scUnchecked);
    EXPECT_EQ(Checks, 3);
    // The next pass adds a new list that counts in the same member.
    Checks = 0;
    TComponent::Free(list);
  }
  // A grayed item goes on to checked once AllowGrayed is off.
  TProbeListBox* list = AddCounted({"a"});
  list->SetItemState(0, scGrayed);
  PressCell(list, 0);
  EXPECT_EQ(list->GetItemState(0), scChecked);
}

TEST_F(StepListBoxInputTest, OnlyPressesRightOfTheCellsLeftColumnToggle) {
  TProbeListBox* list = AddCounted({"a", "b"});
  const TRect r = list->ItemRect(1);
  const int cw = list->CheckCellWidth();
  struct TCase {
    int X;
    bool Toggles;
  };
  // With rows ending at 167 and cells 17 wide, 150 does not toggle although it is the cell's first
  // column; 151 and 166 do.
  for (const TCase& c : {TCase{r.Right - cw, false}, TCase{r.Right - cw + 1, true}, TCase{r.Right - 1, true},
                         TCase{r.Left + 20, false}}) {
    SCOPED_TRACE(c.X);
    const TStepCheckState before = list->GetItemState(1);
    const int checks = Checks;
    // Clearing the selection means that index 1 afterwards can only come from this press.
    list->SetItemIndex(-1);
    Press(list, c.X, r.Top + 5);
    EXPECT_EQ(list->GetItemState(1) != before, c.Toggles);
    EXPECT_EQ(Checks - checks, c.Toggles ? 1 : 0);
    EXPECT_EQ(list->GetItemIndex(), 1) << "the press selects the item either way";
  }
  Press(list, 100, list->ItemRect(5).Top + 5);
  EXPECT_EQ(Checks, 2) << "a press below the items toggles nothing";
}

TEST_F(StepListBoxInputTest, EveryButtonTogglesButOnlyWhenCheckClickIsOn) {
  TProbeListBox* list = AddCounted({"a"});
  for (TMouseButton button : {mbRight, mbMiddle, mbLeft}) {
    SCOPED_TRACE(button);
    const TStepCheckState before = list->GetItemState(0);
    PressCell(list, 0, button);
    EXPECT_NE(list->GetItemState(0), before);
  }
  EXPECT_EQ(Checks, 3);
  list->SetCheckClick(false);
  PressCell(list, 0);
  PressCell(list, 0, mbRight);
  EXPECT_EQ(Checks, 3);
  // The key goes to the focused list and acts on its current item, so both are set first.
  list->SetFocus();
  list->SetItemIndex(0);
  const TStepCheckState before = list->GetItemState(0);
  Form->Engine().KeyChar(' ');
  EXPECT_NE(list->GetItemState(0), before) << "the space key does not ask CheckClick";
  EXPECT_EQ(Checks, 4);
}

TEST_F(StepListBoxInputTest, TheSpaceKeyTogglesTheCurrentItemUnlessReplaced) {
  TProbeListBox* list = AddCounted({"a", "b"});
  list->SetFocus();
  Form->Engine().KeyChar(' ');
  EXPECT_EQ(States(list), (std::vector<TStepCheckState>{scUnchecked, scUnchecked})) << "no current item";
  EXPECT_EQ(Checks, 0);
  list->SetItemIndex(1);
  Form->Engine().KeyChar(' ');
  EXPECT_EQ(list->GetItemState(1), scChecked);
  EXPECT_EQ(Checks, 1);
  // Key is passed by reference: setting it to '\0' in the handler swallows the space, so the state
  // stays checked.
  list->OnKeyPress = TKeyPressEvent([](TObject*, char& Key) {
    if (Key == ' ') Key = '\0';
  });
  Form->Engine().KeyChar(' ');
  EXPECT_EQ(list->GetItemState(1), scChecked);
  EXPECT_EQ(Checks, 1);
}

TEST_F(StepListBoxInputTest, HandlersSeeTheSelectionThenTheNewStateOnScreen) {
  TProbeListBox* list = AddList({"a", "b"});
  std::vector<std::string> log;
  // The selection has moved to 1 by now, but the state is still 0: the toggle follows OnMouseDown.
  list->OnMouseDown = TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) {
    log.push_back("down " + std::to_string(list->GetItemIndex()) + " " + std::to_string(list->GetItemState(1)));
  });
  list->SetOnClickCheck(TNotifyEvent([&](TObject*) {
    const TRect r = list->ItemRect(1);
    // Right - 8, Top + 8 lies inside the mark, so its colour tells whether the cell was repainted
    // before OnClickCheck ran.
    const bool shown = Px(list, r.Right - 8, r.Top + 8) == MarkGrey;
    log.push_back("check " + std::to_string(list->GetItemState(1)) + (shown ? " shown" : " not shown"));
  }));
  PressCell(list, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"down 1 0", "check 1 shown"}));
}

TEST_F(StepListBoxInputTest, ADoubleClickOnACellTogglesTwice) {
  TProbeListBox* list = AddCounted({"a"});
  const TRect r = list->ItemRect(0);
  const TPoint p = list->ClientOrigin();
  const int x = p.x + r.Right - 8, y = p.y + r.Top + 8;
  Form->Engine().MouseDown(mbLeft, x, y, {}, 100);
  Form->Engine().MouseUp(mbLeft, x, y, {});
  Form->Engine().MouseDown(mbLeft, x, y, {}, 150);
  Form->Engine().MouseUp(mbLeft, x, y, {});
  // Two toggles return the item to unchecked, which looks like none at all; the count tells the
  // cases apart.
  EXPECT_EQ(Checks, 2);
  EXPECT_EQ(list->GetItemState(0), scUnchecked);
}

TEST_F(StepListBoxInputTest, AToggleRepaintsOnlyItsCell) {
  TProbeListBox* list = AddList({"a", "b"});
  // Mark the surface where a repaint would show.
  const TPoint o = Form->ClientOriginOnSurface(), c = list->ClientOrigin();
  Form->Surface().SetPixel(o.x + c.x + 100, o.y + c.y + 10, 0xFF123456u);
  list->SetItemState(0, scChecked);
  EXPECT_EQ(Px(list, 159, 10), MarkGrey) << "painted before SetItemState returns";
  EXPECT_EQ(Px(list, 100, 10), 0xFF123456u) << "the text area was left alone";
}

}  // namespace
