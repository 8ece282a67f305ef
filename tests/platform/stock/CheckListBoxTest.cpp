/*
 * Drives a check list box with mouse presses, keys and direct calls, then checks item states, the
 * selection, the reported events and the painted pixels. AddList builds a list with fixed 13-pixel
 * rows and a handler that logs the selection to Checks at each toggle, so a test can compare the
 * whole sequence of reports at its end. Box turns a row number into the place of its check box,
 * which serves both for aiming clicks and for reading pixels. Painting is explicit: a test that
 * changes a list and then reads pixels calls PaintPending in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/stock/CheckListBox.h"
#include "tests/platform/stock/StockFixture.h"

using namespace sc;

namespace {

class CheckListBoxTest : public StockTest {
protected:
  TCheckListBox* AddList(int Count) {
    TCheckListBox* list = Add<TCheckListBox>(Bounds(10, 10, 200, 100));
    list->SetStyle(lbOwnerDrawFixed);
    // Makes a row exactly as high as the check box, so Box can use the row's top without centring.
    list->SetItemHeight(13);
    for (int i = 0; i < Count; ++i) list->GetItems()->Add("CheckList Item " + std::to_string(i + 1));
    // Logs the selection rather than the checked item, so a wrong entry would show that the event
    // came before the selection had moved.
    list->SetOnClickCheck(TNotifyEvent([this, list](TObject* Sender) {
      EXPECT_EQ(Sender, list);
      Checks.push_back(list->GetItemIndex());
    }));
    Form->PaintPending();
    return list;
  }

  // The 13 x 13 box of a row, in the list's client coordinates.
  static TRect Box(const TCheckListBox* List, int Index) {
    // The box starts one pixel in from the row's left edge; a row at (0, 13) has its box from (1,
    // 13) to (14, 26).
    TRect row = List->ItemRect(Index);
    return Bounds(row.Left + 1, row.Top, 13, 13);
  }

  std::vector<int> Checks;  // the selection at each OnClickCheck
};

TEST_F(CheckListBoxTest, ABoxPressTogglesItAndReportsIt) {
  TCheckListBox* list = AddList(3);
  TRect box = Box(list, 1);
  Click(list, box.Left + 6, box.Top + 6);
  EXPECT_TRUE(list->GetChecked(1));
  EXPECT_EQ(list->GetItemIndex(), 1) << "the press selects too";
  EXPECT_EQ(Checks, std::vector<int>{1});
  // The row's left edge is one pixel left of the box itself but still inside the check area, so
  // this second press clears the mark.
  Click(list, list->ItemRect(1).Left, box.Top + 2);
  EXPECT_FALSE(list->GetChecked(1)) << "the whole check area counts";
  Click(list, list->ItemRect(2).Left + 40, list->ItemRect(2).Top + 5);
  EXPECT_EQ(list->GetState(2), cbUnchecked) << "a press on the text only selects";
  EXPECT_EQ(list->GetItemIndex(), 2);
  Click(list, box.Left + 6, box.Top + 6, mbRight);
  EXPECT_FALSE(list->GetChecked(1)) << "only the left button toggles";
  // Two entries for four clicks: the press on the text and the right click reported nothing.
  EXPECT_EQ(Checks, (std::vector<int>{1, 1}));
}

TEST_F(CheckListBoxTest, SpaceTogglesTheSelectedItem) {
  TCheckListBox* list = AddList(3);
  // Keys go to the form's engine, not to a control, so the list must be the active control to
  // receive them.
  Form->SetActiveControl(list);
  Form->Engine().KeyChar(' ');
  EXPECT_TRUE(Checks.empty()) << "nothing selected, nothing toggled";
  list->SetItemIndex(2);
  Form->Engine().KeyChar(' ');
  EXPECT_TRUE(list->GetChecked(2));
  Form->Engine().KeyChar('x');
  EXPECT_TRUE(list->GetChecked(2));
  // From here on the handler zeroes the key. Item 2 is checked at this point, so a toggle that
  // still went through would show as unchecked.
  list->OnKeyPress = TKeyPressEvent([](TObject*, char& Key) { Key = 0; });
  Form->Engine().KeyChar(' ');
  EXPECT_TRUE(list->GetChecked(2)) << "a handler that swallows the key stops the toggle";
  EXPECT_EQ(Checks, std::vector<int>{2});
}

TEST_F(CheckListBoxTest, GrayedIsPartOfTheCycleOnlyWhenAllowed) {
  TCheckListBox* list = AddList(1);
  TRect box = Box(list, 0);
  std::vector<TCheckBoxState> seen;
  for (bool grayed : {false, true}) {
    list->SetAllowGrayed(grayed);
    for (int i = 0; i < 3; ++i) {
      Click(list, box.Left + 6, box.Top + 6);
      seen.push_back(list->GetState(0));
    }
    // Three clicks without grayed end on checked. Resetting lets the second round start from
    // unchecked and run grayed, checked, unchecked.
    list->SetState(0, cbUnchecked);
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked, cbGrayed, cbChecked,
                                               cbUnchecked}));
}

TEST_F(CheckListBoxTest, StatesStayWithTheirItems) {
  TCheckListBox* list = AddList(4);
  list->SetChecked(0, true);
  list->SetState(2, cbGrayed);
  // Deleting the checked first item moves the grayed one from 2 to 1, and the insert moves it back
  // to 2. The new item 0 must not inherit the deleted item's check.
  list->GetItems()->Delete(0);
  list->GetItems()->Insert(0, "new");
  EXPECT_EQ(list->GetState(0), cbUnchecked);
  EXPECT_EQ(list->GetState(1), cbUnchecked);
  EXPECT_EQ(list->GetState(2), cbGrayed);
  list->SetChecked(1, true);  // "CheckList Item 2"
  // Replacing the text in place keeps the item's state, so the check set on the line above goes
  // along into the sort.
  list->GetItems()->Put(1, "a renamed item");
  list->SetSorted(true);
  // Index 0 means the sort ignores case: by byte value 'C' comes before 'a', which would put the
  // renamed item after the "CheckList" ones.
  EXPECT_EQ(list->GetItems()->IndexOf("a renamed item"), 0);
  EXPECT_TRUE(list->GetChecked(0)) << "sorting moves the state with the item";
  EXPECT_EQ(list->GetState(list->GetItems()->IndexOf("CheckList Item 3")), cbGrayed);
  // The unary plus turns each lambda into a plain function pointer, giving both the one type that
  // the braced list needs. After one delete and one insert there are four items again, so 4 is
  // just past the end; -1 is no valid index here either.
  for (auto call : {+[](TCheckListBox* l) { (void)l->GetChecked(4); },
                    +[](TCheckListBox* l) { l->SetState(-1, cbChecked); }}) {
    try {
      call(list);
      ADD_FAILURE() << "no exception";
    } catch (const EListError& e) {
      EXPECT_NE(std::string(e.what()).find("List index out of bounds ("), std::string::npos);
    }
  }
}

TEST_F(CheckListBoxTest, DrawsASunkenBoxAndACheckMark) {
  TCheckListBox* list = AddList(2);
  list->SetChecked(1, true);
  Form->PaintPending();
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    TRect b = Box(list, index);
    // The sunken edge is two pixels deep: Shadow then DkShadow from the top and left, White then
    // Face from the bottom and right. Probes sit at offset 6, half way along a side and clear of
    // the corners.
    EXPECT_EQ(Px(list, b.Left + 6, b.Top), Shadow);
    EXPECT_EQ(Px(list, b.Left, b.Top + 6), Shadow);
    EXPECT_EQ(Px(list, b.Left + 6, b.Top + 1), DkShadow);
    EXPECT_EQ(Px(list, b.Left + 6, b.Bottom - 1), White);
    EXPECT_EQ(Px(list, b.Right - 1, b.Top + 6), White);
    EXPECT_EQ(Px(list, b.Left + 6, b.Bottom - 2), Face);
    EXPECT_EQ(Px(list, b.Right - 2, b.Top + 6), Face);
    EXPECT_EQ(Px(list, b.Left + 2, b.Top + 2), White) << "the field's corner is never marked";
    // The mark's bottom point and its right tip.
    EXPECT_EQ(Px(list, b.Left + 5, b.Top + 9), index == 1 ? Black : White);
    EXPECT_EQ(Px(list, b.Left + 9, b.Top + 3), index == 1 ? Black : White);
    // One pixel left of the tip stays white in both rows, which tells a drawn mark from a filled
    // box.
    EXPECT_EQ(Px(list, b.Left + 8, b.Top + 3), White);
  }
  list->SetItemIndex(0);
  Form->PaintPending();
  TRect row = list->ItemRect(0);
  // The last pixel of the check area and the first one after it are read as a pair, so the border
  // of the highlight is fixed to the pixel.
  EXPECT_EQ(Px(list, row.Left + TCheckListBox::CheckWidth() - 1, row.Top + 6), White)
      << "the check area keeps the list colour";
  EXPECT_EQ(Px(list, row.Left + TCheckListBox::CheckWidth(), row.Top + 6), Highlight)
      << "the selection starts after the check area";
  EXPECT_EQ(Px(list, row.Right - 1, row.Top + 6), Highlight);
}

TEST_F(CheckListBoxTest, TheHandlerSeesTheNewStateOnScreen) {
  TCheckListBox* list = AddList(2);
  TRect b = Box(list, 0);
  std::uint32_t seen = 0;
  // Replaces the handler from AddList. Painting inside the event shows the mark only if the new
  // state was stored, and the row marked for repaint, before the handler ran.
  list->SetOnClickCheck(TNotifyEvent([&](TObject*) {
    Form->PaintPending();
    seen = Px(list, b.Left + 5, b.Top + 9);
  }));
  Click(list, b.Left + 6, b.Top + 6);
  EXPECT_EQ(seen, Black);
}

// Erasing leaves out the rows the list fills itself: whatever it shows, no
// old pixel stays on screen.
TEST_F(CheckListBoxTest, PaintsEveryPixelThatErasingLeavesOut) {
  struct Case {
    const char* Name;
    int Count;
    std::function<void(TCheckListBox*)> Set;
  };
  // Set runs after AddList has already painted, so a row tests a change to a list on screen. Three
  // rows of 13 pixels leave part of the 100-pixel list empty, while twenty need 260 and overflow
  // it.
  const Case cases[] = {
      {"fewer items than rows", 3, [](TCheckListBox*) {}},
      {"selected, focused and checked", 3,
       [](TCheckListBox* l) { l->SetItemIndex(1), l->SetFocus(), l->SetChecked(2, true); }},
      {"more items than rows, scrolled", 20, [](TCheckListBox* l) { l->SetTopIndex(5); }},
      {"two columns", 20, [](TCheckListBox* l) { l->SetColumns(2); }},
      {"a handler that paints nothing", 3,
       [](TCheckListBox* l) { l->OnDrawItem = TDrawItemEvent([](TWinControl*, int, TRect, TOwnerDrawState) {}); }},
      {"no edge, disabled", 3, [](TCheckListBox* l) { l->SetBorderStyle(bsNone), l->SetEnabled(false); }},
      {"rows taller than the list", 3, [](TCheckListBox* l) { l->SetItemHeight(150); }},
  };
  for (const Case& c : cases) {
    TCheckListBox* list = AddList(c.Count);
    c.Set(list);
    Form->PaintPending();
    EXPECT_TRUE(PaintsEveryPixel(list)) << c.Name;
    // Each case builds its own list at the same place; deleting it keeps one case's list out of
    // the next one's picture.
    delete list;
  }
}

}  // namespace
