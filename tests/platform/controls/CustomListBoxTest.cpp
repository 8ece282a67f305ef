/*
 * Tests a list box as a whole: its items with their data and selection, sorting, columns,
 * painting, keyboard, mouse, scroll bar, and what happens when its window is made again. A test
 * subclass logs the list primitives and the painted rows, while a fixture puts lists on a shown
 * form and feeds input through the form's engine. Rows are fixed at 13 pixels and the edge at 2,
 * so most expected positions are plain sums. Pixels are read from the form's surface, so a change
 * has to be painted with PaintPending before it can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Application.h"
#include "platform/controls/CustomListBox.h"
#include "platform/core/Exceptions.h"

using namespace sc;

namespace {

// Whole pixel values with the top byte set to FF, compared exactly as they are read from the
// surface.
constexpr std::uint32_t White = 0xFFFFFFFFu, Black = 0xFF000000u, Highlight = 0xFF0A246Au, Shadow = 0xFF808080u,
                        DkShadow = 0xFF404040u, Light = 0xFFD4D0C8u, Gray = 0xFF808080u;

// Opens the protected list primitives and records the rows painted.
class TTestListBox : public TCustomListBox {
public:
  using TCustomListBox::TCustomListBox;
  using TCustomListBox::GetItemData;
  using TCustomListBox::SetItemData;

  // One call of DrawItem with the arguments it was given.
  struct TDrawn {
    int Index;
    TRect Rect;
    TOwnerDrawState State;
  };
  std::vector<TDrawn> Drawn;
  // Off at first, so the painting done while a list is set up is not recorded.
  bool Record = false;
  // The list primitives as they run, while Log is on.
  mutable std::vector<std::string> Calls;
  bool Log = false;

  // Logs before calling the base, so Calls shows the order in which the primitives start. The log
  // is mutable because this method is const.
  std::intptr_t GetItemData(int Index) const override {
    if (Log) Calls.push_back("get " + std::to_string(Index));
    return TCustomListBox::GetItemData(Index);
  }
  void SetItemData(int Index, std::intptr_t AData) override {
    if (Log) Calls.push_back("set " + std::to_string(Index) + "=" + std::to_string(AData));
    TCustomListBox::SetItemData(Index, AData);
  }
  // The item count is taken before the base handles the message, and so tells whether the items
  // are still there when the window begins to go.
  void Dispatch(TMessage& Message) override {
    if (Log && Message.Msg == WM_DESTROY) Calls.push_back("destroy " + std::to_string(GetItems()->Count()));
    TCustomListBox::Dispatch(Message);
  }

protected:
  int InsertString(int Index, const std::string& S) override {
    if (Log) Calls.push_back("insert " + S);
    return TCustomListBox::InsertString(Index, S);
  }
  void ResetContent() override {
    if (Log) Calls.push_back("reset");
    TCustomListBox::ResetContent();
  }
  // The row is still painted after it is recorded, so pixel checks work in either mode.
  void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override {
    if (Record) Drawn.push_back({Index, Rect, State});
    TCustomListBox::DrawItem(Index, Rect, State);
  }
};

class CustomListBoxTest : public ::testing::Test {
protected:
  // The form is shown first, so that a list gets its window as soon as it is given the form as
  // parent.
  void SetUp() override {
    App = std::make_unique<TApplication>();
    Form = TComponent::Create<TForm>(App.get());
    Form->SetBounds(0, 0, 640, 420);
    Form->Show();
  }

  // Fixed owner drawing with a height of 13 makes the row positions independent of the font. The
  // final paint leaves nothing pending, so a test can read pixels straight away or look at just
  // its own repaints.
  TTestListBox* AddList(const TRect& Bounds, int Count, const std::string& Prefix = "Item ") {
    TTestListBox* list = TComponent::Create<TTestListBox>(Form);
    list->SetParent(Form);
    list->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(13);
    for (int i = 0; i < Count; ++i) list->GetItems()->Add(Prefix + std::to_string(i));
    Form->PaintPending();
    return list;
  }

  // Adds the control's origin in the form to the form's origin on the surface. Coordinates are
  // relative to the control's outer corner, so its edge is at 0 and 1.
  std::uint32_t Px(const TControl* Control, int x, int y) const {
    TPoint c = Control->ClientOrigin();
    TPoint o = Form->ClientOriginOnSurface();
    return Form->Surface().Pixel(o.x + c.x + x, o.y + c.y + y);
  }

  int CountColour(const TControl* Control, const TRect& R, std::uint32_t Colour) const {
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) n += Px(Control, x, y) == Colour;
    return n;
  }

  // Text ink: pixels much darker than the white field.
  int CountDark(const TControl* Control, const TRect& R) const {
    int n = 0;
    // Looks at the lowest byte only. Highlight ends in 6A and is not counted, so a selection bar
    // is no ink; DkShadow ends in 40 and would be, so R has to stay inside the edge.
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) n += (Px(Control, x, y) & 0xFFu) < 0x60u;
    return n;
  }

  // Leftmost column in R with a pixel of Colour, or -1.
  int FirstColumnOf(const TControl* Control, const TRect& R, std::uint32_t Colour) const {
    // Columns form the outer loop, so the first hit is the leftmost one whatever its height.
    for (int x = R.Left; x < R.Right; ++x)
      for (int y = R.Top; y < R.Bottom; ++y)
        if (Px(Control, x, y) == Colour) return x;
    return -1;
  }

  void Press(TControl* Control, int x, int y) {
    TPoint p = Control->ClientOrigin();
    // Each press comes 1000 time units after the last, which keeps two presses in a row from being
    // paired as a double click.
    Form->Engine().MouseDown(mbLeft, p.x + x, p.y + y, {}, Time += 1000);
  }
  void MoveTo(TControl* Control, int x, int y) {
    TPoint p = Control->ClientOrigin();
    // The left button is reported as held, which makes the move part of a drag.
    Form->Engine().MouseMove(p.x + x, p.y + y, TShiftState{ssLeft});
  }
  void Release(TControl* Control, int x, int y) {
    TPoint p = Control->ClientOrigin();
    Form->Engine().MouseUp(mbLeft, p.x + x, p.y + y, {});
  }

  void Click(TControl* Control, int x, int y) {
    TPoint p = Control->ClientOrigin();
    Form->Engine().MouseDown(mbLeft, p.x + x, p.y + y, {}, Time += 1000);
    Form->Engine().MouseUp(mbLeft, p.x + x, p.y + y, {});
  }

  // Owns the form, which in turn owns the lists, so the raw pointers in the tests need no cleanup.
  std::unique_ptr<TApplication> App;
  TForm* Form = nullptr;
  std::uint32_t Time = 0;
};

std::vector<std::string> Texts(const TCustomListBox& List) { return List.GetItems()->GetStrings(); }

TEST_F(CustomListBoxTest, StartsAsAWhiteFocusableList) {
  // Created without a parent, so the defaults can be read before any window exists.
  TCustomListBox* list = TComponent::Create<TCustomListBox>(Form);
  EXPECT_EQ(list->GetBoundsRect(), Bounds(0, 0, 121, 97));
  EXPECT_EQ(list->GetColor(), clWindow);
  EXPECT_FALSE(list->GetParentColor());
  EXPECT_TRUE(list->GetTabStop());
  EXPECT_EQ(list->GetItemHeight(), 16);
  EXPECT_EQ(list->GetBorderStyle(), bsSingle);
  EXPECT_EQ(list->GetItemIndex(), -1);
  EXPECT_FALSE(list->GetControlStyle().Contains(csOpaque));
}

TEST_F(CustomListBoxTest, ItemsKeepTheirDataAndTheSelectionFollowsItsItem) {
  TTestListBox* list = AddList(Bounds(10, 10, 150, 120), 0);
  list->AddItem("b", 20);
  list->AddItem("c", 30);
  list->GetItems()->Insert(0, "a");
  list->SetItemData(0, 10);
  // The list is a, b, c here and the selected item is b. The steps below follow b and its data of
  // 20 while its index changes.
  list->SetItemIndex(1);
  list->GetItems()->Insert(0, "first");
  EXPECT_EQ(list->GetItemIndex(), 2) << "an insertion above moves the selection down";
  list->GetItems()->Delete(0);
  EXPECT_EQ(list->GetItemIndex(), 1);
  EXPECT_EQ(list->GetItemData(0), 10);
  EXPECT_EQ(list->GetItemData(1), 20);
  EXPECT_EQ(list->GetItemData(2), 30);
  EXPECT_EQ(list->GetItemData(3), -1) << "an index the list does not hold";
  // Replacing a text must not be done as a plain delete and insert, which would lose the item's
  // data.
  list->GetItems()->Put(1, "B");
  EXPECT_EQ(list->GetItemData(1), 20) << "new text, same item";
  list->GetItems()->Delete(1);
  EXPECT_EQ(list->GetItemIndex(), -1) << "the selected item went away";
  // Only a and c are left, so index 1 is c. Clear must drop this selection together with the
  // items.
  list->SetItemIndex(1);
  list->Clear();
  EXPECT_EQ(list->GetItemIndex(), -1);
  EXPECT_EQ(list->GetItems()->Count(), 0);
}

TEST_F(CustomListBoxTest, SortedListsSortWithTheirDataAndInsertInOrder) {
  TTestListBox* list = AddList(Bounds(10, 10, 150, 120), 0);
  const char* texts[] = {"pear", "Apple", "fig", "apple"};
  // The data is the order of adding, which shows afterwards where each text came from.
  for (int i = 0; i < 4; ++i) list->AddItem(texts[i], i);
  list->SetSorted(true);
  EXPECT_EQ(Texts(*list), (std::vector<std::string>{"Apple", "apple", "fig", "pear"}));
  // Case is ignored when sorting, so Apple and apple are equal and keep the order in which they
  // were added, 1 before 3.
  EXPECT_EQ(list->GetItemData(0), 1);
  EXPECT_EQ(list->GetItemData(1), 3);
  EXPECT_EQ(list->GetItemData(2), 2);
  EXPECT_EQ(list->GetItemData(3), 0);
  // Add returns the place the item really got, after both apples and before fig, not the end of
  // the list.
  EXPECT_EQ(list->GetItems()->Add("banana"), 2);
  list->SetItemIndex(4);  // "pear"
  // The space sorts before the letter p, so "a pear" goes ahead of "Apple" and moves from index 4
  // to 0 with its data.
  list->GetItems()->Put(4, "a pear");
  EXPECT_EQ(Texts(*list), (std::vector<std::string>{"a pear", "Apple", "apple", "banana", "fig"}));
  EXPECT_EQ(list->GetItemIndex(), 0) << "a renamed item moves to its place and stays selected";
  EXPECT_EQ(list->GetItemData(0), 0);
}

TEST_F(CustomListBoxTest, BadIndexesThrowListErrors) {
  TTestListBox* list = AddList(Bounds(10, 10, 150, 120), 3);
  // Index 3 is the first one past three items. For the selection -1 is valid and means none, so -2
  // is the first bad value below.
  const std::pair<std::function<void()>, int> cases[] = {
      {[&] { (void)(*list->GetItems())[3]; }, 3},
      {[&] { list->GetItems()->Delete(5); }, 5},
      {[&] { list->GetItems()->Put(-1, "x"); }, -1},
      {[&] { list->SetItemIndex(3); }, 3},
      {[&] { list->SetItemIndex(-2); }, -2},
  };
  for (const auto& [call, index] : cases) {
    try {
      call();
      // A failure that does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "no exception for " << index;
    } catch (const EListError& e) {
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
  // The failed calls must leave both the items and the selection as they were.
  EXPECT_EQ(list->GetItems()->Count(), 3);
  EXPECT_EQ(list->GetItemIndex(), -1);
}

TEST_F(CustomListBoxTest, ColumnsFillTopToBottomThenTheNextColumn) {
  TTestListBox* list = AddList(Bounds(8, 8, 596, 353), 60);
  list->SetColumns(2);
  // 349 / 13 gives 26 whole rows with 11 pixels over, and each column is 592 / 2 = 296 wide. Item
  // 26 therefore opens the second column at 2 + 296 = 298.
  const int rows = (353 - 4) / 13;  // whole rows inside the 2-pixel edge
  const int columnWidth = (596 - 4) / 2;
  EXPECT_EQ(list->ItemRect(0), Bounds(2, 2, columnWidth, 13));
  EXPECT_EQ(list->ItemRect(rows - 1), Bounds(2, 2 + (rows - 1) * 13, columnWidth, 13));
  EXPECT_EQ(list->ItemRect(rows), Bounds(2 + columnWidth, 2, columnWidth, 13));
  // The point (303, 42) lies in the second column, 40 pixels below the edge, which is row 3 and so
  // item 29.
  EXPECT_EQ(list->ItemAtPos({2 + columnWidth + 5, 2 + 3 * 13 + 1}, true), rows + 3);
  // Here y is 341, inside the 11 pixels left over, where no item is.
  EXPECT_EQ(list->ItemAtPos({10, 2 + rows * 13 + 1}, true), -1) << "below the last whole row";

  list->SetItemIndex(rows);
  Form->PaintPending();
  const int top = 2, right = 2 + 2 * columnWidth;
  // Two pixels from the right end of the column there is no text, so the colour is that of the
  // row's background.
  EXPECT_EQ(Px(list, right - 2, top + 1), Highlight) << "the top of column 2 is item " << rows;
  EXPECT_EQ(Px(list, right - 2, top + 12), Highlight);
  EXPECT_EQ(Px(list, right - 2, top + 13), White) << "the row below is not selected";
  EXPECT_EQ(Px(list, 2 + columnWidth - 2, top + 1), White) << "item 0 in column 1 is not selected";
  EXPECT_GT(CountDark(list, Bounds(2, top, columnWidth, 13)), 0) << "item 0's text";
  EXPECT_EQ(CountDark(list, Bounds(2, 2 + rows * 13, columnWidth, 353 - 4 - rows * 13)), 0)
      << "no partial row under the last whole one";
  EXPECT_EQ(list->GetTopIndex(), 0);

  // Item 53 is row 1 of the third column. Moving the view by one column makes 26 the top index,
  // and 53 - 26 = 27 is then row 1 of the second visible column.
  list->SetItemIndex(2 * rows + 1);  // in column 3: the view moves by one column
  EXPECT_EQ(list->GetTopIndex(), rows);
  EXPECT_EQ(list->ItemRect(2 * rows + 1), Bounds(2 + columnWidth, 2 + 13, columnWidth, 13));
}

TEST_F(CustomListBoxTest, PaintsEveryVisibleRowThroughDrawItem) {
  // Inside the edge there are 45 pixels: three rows of 13 and 6 pixels of a fourth, which must be
  // painted as well.
  TTestListBox* list = AddList(Bounds(10, 10, 150, 4 + 13 * 3 + 6), 10);
  list->SetItemIndex(1);
  // The focused state is expected only because the list is the form's active control.
  Form->SetActiveControl(list);
  list->Record = true;
  list->Invalidate();
  Form->PaintPending();
  ASSERT_EQ(list->Drawn.size(), 4u) << "three whole rows and a partial one";
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list->Drawn[i].Index, i);
    EXPECT_EQ(list->Drawn[i].Rect, Bounds(2, 2 + 13 * i, 146 - TListScrollBar::Width, 13)) << "left of the scroll bar";
    EXPECT_EQ(list->Drawn[i].State.Contains(odSelected), i == 1);
    EXPECT_EQ(list->Drawn[i].State.Contains(odFocused), i == 1);
  }
  list->Drawn.clear();
  list->SetTopIndex(8);
  // Ten items with three whole rows allow a top index of at most 10 - 3 = 7. Items 7 to 9 are then
  // painted, and the strip below them has no item to draw.
  EXPECT_EQ(list->GetTopIndex(), 7) << "the last page stays full";
  Form->PaintPending();
  ASSERT_EQ(list->Drawn.size(), 3u);
  EXPECT_EQ(list->Drawn[0].Index, 7);
  EXPECT_EQ(list->Drawn[0].Rect, Bounds(2, 2, 130, 13));
}

TEST_F(CustomListBoxTest, DrawsASunkenEdgeAroundTheRows) {
  // The list is empty, so nothing but the edge and the field can colour these pixels.
  TTestListBox* list = AddList(Bounds(10, 10, 60, 50), 0);
  const int w = 60, h = 50;
  // Shadow lies outside DkShadow at the top and left, White outside Light at the bottom and right.
  // The field begins at 2.
  const struct {
    int x, y;
    std::uint32_t Colour;
  } pixels[] = {
      {20, 0, Shadow}, {0, 20, Shadow},     {20, 1, DkShadow}, {1, 20, DkShadow}, {20, h - 1, White},
      {w - 1, 20, White}, {20, h - 2, Light}, {w - 2, 20, Light}, {20, 2, White},  {2, 20, White},
  };
  for (const auto& p : pixels) EXPECT_EQ(Px(list, p.x, p.y), p.Colour) << p.x << "," << p.y;
  list->SetBorderStyle(bsNone);
  Form->PaintPending();
  EXPECT_EQ(Px(list, 20, 0), White);
  // Without a border the row starts at 0 and takes the full width. The rectangle comes from the
  // geometry alone, so an empty list has one for index 0 too.
  EXPECT_EQ(list->ItemRect(0), Bounds(0, 0, w, 13));
}

TEST_F(CustomListBoxTest, DisabledListsShowGreyText) {
  // Broad strokes of W give pixels in the pure text colour, which the exact colour counts need.
  TTestListBox* list = AddList(Bounds(10, 10, 150, 60), 1, "WWWW ");
  const TRect row = list->ItemRect(0);
  EXPECT_GT(CountColour(list, row, Black), 0);
  EXPECT_EQ(CountColour(list, row, Gray), 0);
  list->SetEnabled(false);
  Form->PaintPending();
  // Black must vanish altogether, so the grey text replaces the normal one and is not drawn over
  // it.
  EXPECT_EQ(CountColour(list, row, Black), 0);
  EXPECT_GT(CountColour(list, row, Gray), 0);
}

TEST_F(CustomListBoxTest, TabStopsAreInQuartersOfTheAverageCharacter) {
  TTestListBox* list = AddList(Bounds(10, 10, 300, 60), 0);
  list->SetTabWidth(40);
  list->GetItems()->SetStrings({"H", "\tH", "HH\tH"});
  Form->PaintPending();
  TCanvas measure;
  measure.Font.Assign(*list->GetFont());
  // A tab width of 40 makes ten average characters. With an average of 6 pixels the stop would lie
  // at 40 * 6 / 4 = 60.
  const int stop = 40 * measure.TextMetrics().AveCharWidth / 4;
  ASSERT_EQ(list->TabStopPixels(), stop);
  // The first inked column of a plain H includes the gap before the letter. Comparing with it
  // cancels that gap out of the tab distance.
  int plain = FirstColumnOf(list, list->ItemRect(0), Black);
  ASSERT_GE(plain, 0);
  EXPECT_EQ(FirstColumnOf(list, list->ItemRect(1), Black), plain + stop);
  TRect afterTab = list->ItemRect(2);
  // Starts the search one pixel before the expected column, so the ink of the HH in front of the
  // tab is not found first.
  afterTab.Left = plain + stop - 1;
  EXPECT_EQ(FirstColumnOf(list, afterTab, Black), plain + stop) << "text before the tab ends short of the stop";
}

// One key press: the selection before it and the one expected after it.
struct KeyCase {
  int Key;
  int From;
  int To;
};

TEST_F(CustomListBoxTest, ArrowsHomeAndEndMoveTheSelection) {
  TTestListBox* list = AddList(Bounds(10, 10, 300, 4 + 13 * 5), 12);
  list->SetColumns(2);  // five rows per column
  Form->SetActiveControl(list);
  int clicks = 0;
  list->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
  // Down and Up move by one, Left and Right by a column of five. At the ends the move is held to
  // the list: Right from 9 would reach 14 and stops at the last item, 11. Down with no selection
  // picks item 0.
  const KeyCase cases[] = {
      {VK_DOWN, -1, 0}, {VK_DOWN, 0, 1},   {VK_UP, 1, 0},    {VK_UP, 0, 0},   {VK_RIGHT, 1, 6},
      {VK_LEFT, 6, 1},  {VK_END, 1, 11},   {VK_DOWN, 11, 11}, {VK_HOME, 11, 0}, {VK_RIGHT, 9, 11},
  };
  int expectedClicks = 0;
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Key) + " from " + std::to_string(c.From));
    // Setting the selection from code must not raise OnClick, or the count below would run ahead.
    list->SetItemIndex(c.From);
    Form->Engine().KeyDown(c.Key, {});
    EXPECT_EQ(list->GetItemIndex(), c.To);
    expectedClicks += c.From != c.To;
    EXPECT_EQ(clicks, expectedClicks) << "a changed selection clicks once";
  }
}

TEST_F(CustomListBoxTest, ALetterJumpsToTheNextItemStartingWithIt) {
  TTestListBox* list = AddList(Bounds(10, 10, 150, 4 + 13 * 3), 0);
  list->GetItems()->SetStrings({"apple", "Banana", "avocado", "cherry", "7up"});
  Form->SetActiveControl(list);
  int clicks = 0;
  list->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
  struct Case {
    char Key;
    int To;
  };
  // Wraps around, ignores case, leaves the selection on a letter nothing starts with.
  const Case cases[] = {{'a', 0}, {'a', 2}, {'a', 0}, {'b', 1}, {'B', 1}, {'c', 3}, {'z', 3}, {'7', 4}, {'-', 4}};
  for (const Case& c : cases) {
    Form->Engine().KeyChar(c.Key);
    EXPECT_EQ(list->GetItemIndex(), c.To) << c.Key;
  }
  // The selection goes 0, 2, 0, 1, 3, 4; the repeated b, the z and the dash add no click.
  EXPECT_EQ(clicks, 6) << "a click for each change";
  // Item 4 has to fit on a page of three rows, so the top index becomes 4 - 2 = 2.
  EXPECT_EQ(list->GetTopIndex(), 2) << "the item scrolls into view";
}

TEST_F(CustomListBoxTest, APressSelectsTheRowUnderTheMouse) {
  TTestListBox* list = AddList(Bounds(10, 10, 150, 100), 3);
  int clicks = 0;
  list->SetOnClick(TNotifyEvent([&](TObject*) {
    ++clicks;
    EXPECT_EQ(list->GetItemIndex(), 2) << "selected before OnClick";
  }));
  // The point is 5 pixels into row 2, whose top is at 2 + 2 * 13 = 28.
  Click(list, 20, 2 + 2 * 13 + 5);
  EXPECT_EQ(list->GetItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Form->GetActiveControl(), list);
  // Three rows end at 2 + 39 = 41, so a press at 90 hits empty field.
  Click(list, 20, 90);
  EXPECT_EQ(list->GetItemIndex(), 2) << "below the items the selection stays";
}

TEST_F(CustomListBoxTest, ItemHeightFollowsTheFontInStandardStyle) {
  TTestListBox* list = AddList(Bounds(10, 10, 150, 100), 3);
  list->SetStyle(lbStandard);
  TCanvas measure;
  measure.Font.Assign(*list->GetFont());
  // In the standard style the font gives the row height, while the stored setting of 13 is kept
  // aside for later.
  EXPECT_EQ(list->GetItemHeight(), measure.TextHeight("Wg"));
  EXPECT_EQ(list->GetItemHeightSetting(), 13);
  list->GetFont()->SetHeight(-20);
  measure.Font.Assign(*list->GetFont());
  EXPECT_EQ(list->GetItemHeight(), measure.TextHeight("Wg"));
  // The message overrides the height taken from the font but does not write to the stored setting,
  // which comes back as 13 with the owner-drawn style.
  list->Perform(LB_SETITEMHEIGHT, 0, 30);
  EXPECT_EQ(list->GetItemHeight(), 30);
  EXPECT_EQ(list->Perform(LB_GETITEMHEIGHT), 30);
  list->SetStyle(lbOwnerDrawFixed);
  EXPECT_EQ(list->GetItemHeight(), 13);
}

}  // namespace

namespace {

TEST_F(CustomListBoxTest, ReCreatingTheWindowAddsTheItemsAgainWithTheirData) {
  TTestListBox* list = AddList(Bounds(10, 10, 150, 4 + 13 * 3), 2);
  list->SetItemData(0, 7);
  list->SetItemData(1, 8);
  list->SetItemIndex(1);
  list->Log = true;
  list->RecreateWnd();
  // The data has to be read while the old window still holds its items. The new window starts with
  // a reset, and each item gets its data back right after its text.
  EXPECT_EQ(list->Calls, (std::vector<std::string>{"get 0", "get 1", "destroy 2", "reset", "insert Item 0", "set 0=7",
                                                   "insert Item 1", "set 1=8"}));
  EXPECT_EQ(list->GetItemIndex(), 1);
}

// Each of these re-creates the window when it has one; items keep text, data, selection.
TEST_F(CustomListBoxTest, LayoutPropertiesReCreateTheWindow) {
  // A property change, and whether it is expected to make the window again.
  struct TCase {
    const char* Name;
    std::function<void(TCustomListBox*)> Change;
    bool ReCreates;
  };
  const std::vector<TCase> cases = {
      {"Style", [](TCustomListBox* l) { l->SetStyle(lbStandard); }, true},
      {"Sorted", [](TCustomListBox* l) { l->SetSorted(true); }, true},
      {"ItemHeight", [](TCustomListBox* l) { l->SetItemHeight(15); }, true},
      {"BorderStyle", [](TCustomListBox* l) { l->SetBorderStyle(bsNone); }, true},
      {"TabWidth", [](TCustomListBox* l) { l->SetTabWidth(10); }, true},
      {"IntegralHeight", [](TCustomListBox* l) { l->SetIntegralHeight(true); }, true},
      {"Columns on", [](TCustomListBox* l) { l->SetColumns(2); }, true},
      {"Columns 2 to 3", [](TCustomListBox* l) { l->SetColumns(3); }, false},
      {"Color", [](TCustomListBox* l) { l->SetColor(clSilver); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestListBox* list = AddList(Bounds(10, 10, 150, 80), 0);
    // This case must start with columns already on, so that only their number changes.
    if (std::string(c.Name) == "Columns 2 to 3") list->SetColumns(2);
    // The first letter doubles as the item's data, so text and data can be matched even after
    // sorting has changed the order.
    for (const char* s : {"b", "c", "a"}) list->AddItem(s, s[0]);
    list->SetItemIndex(2);
    list->Log = true;
    c.Change(list);
    // The 3 in the entry also proves that the items were still present when the old window went.
    const bool destroyed = std::find(list->Calls.begin(), list->Calls.end(), "destroy 3") != list->Calls.end();
    EXPECT_EQ(destroyed, c.ReCreates);
    for (int i = 0; i < 3; ++i) {
      const std::string& text = list->GetItems()->Get(i);
      EXPECT_EQ(list->GetItemData(i), text[0]) << text;
    }
    // What is kept is the index. For the Sorted case the order becomes a, b, c, so index 2 is then
    // c where it was a before.
    EXPECT_EQ(list->GetItemIndex(), 2);
    // The next case puts its list at the same place on the form.
    TComponent::Free(list);
  }
}

TEST_F(CustomListBoxTest, AListWithoutItsWindowKeepsItsItemsUntilItIsUsed) {
  TTestListBox* list = AddList(Bounds(10, 10, 150, 80), 3);
  list->SetItemData(2, 5);
  // Leaving the parent takes the window away, and from here the items live in the list's own
  // record.
  list->SetParent(nullptr);
  ASSERT_FALSE(list->HandleAllocated());
  list->Log = true;
  EXPECT_EQ(Texts(*list), (std::vector<std::string>{"Item 0", "Item 1", "Item 2"}));
  EXPECT_TRUE(list->Calls.empty()) << "reading the strings does not restore them";
  list->GetItems()->Add("Item 3");
  // Had the new item gone in before the old ones were back, they would be lost or out of order.
  EXPECT_EQ(list->Calls.front(), "reset") << "a change brings the recorded items back first";
  EXPECT_EQ(list->GetItemData(2), 5);
  EXPECT_EQ(list->GetItems()->Count(), 4);
  list->SetParent(Form);
  // Getting a window again must neither lose the data nor add the items a second time.
  EXPECT_EQ(list->GetItemData(2), 5);
  EXPECT_EQ(list->GetItems()->Count(), 4);
}

TEST_F(CustomListBoxTest, OverflowingRowsGetAScrollBarThatScrolls) {
  TTestListBox* list = AddList(Bounds(10, 10, 150, 4 + 13 * 5), 20);
  int downs = 0;
  list->OnMouseDown = TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; });
  ASSERT_TRUE(list->HasScrollBar());
  const TRect bar = list->GetScrollBarRect();
  // The bar is 16 wide and sits inside the edge: 150 - 2 - 16 = 132, up to 148.
  EXPECT_EQ(bar, (TRect{132, 2, 148, 2 + 13 * 5}));
  EXPECT_EQ(list->GetItemsRect().Right, 132);
  // The classic look: raised arrow buttons with black arrows, a dithered track.
  EXPECT_EQ(Px(list, bar.Left + 1, bar.Top + 1), White);
  EXPECT_EQ(Px(list, bar.Right - 1, bar.Top + 8), DkShadow);
  EXPECT_EQ(Px(list, bar.Left + 7, bar.Top + 6), Black) << "the up arrow's tip";
  EXPECT_EQ(Px(list, bar.Left + 7, bar.Bottom - 10), Black) << "the down arrow's tip";
  // Two neighbouring track pixels must differ, which a plain fill could not give.
  EXPECT_NE(Px(list, bar.Left + 5, bar.Top + 40), Px(list, bar.Left + 6, bar.Top + 40));

  struct TStep {
    const char* Name;
    int X, Y;
    int Top;
  };
  // The steps build on each other: every click starts from the top index left by the one before. A
  // click on the track moves by one page of five rows. The last point lies just under the up
  // button and is free track only because the thumb has moved down by then.
  const TStep steps[] = {
      {"down arrow", bar.Left + 8, bar.Bottom - 4, 1},
      {"up arrow", bar.Left + 8, bar.Top + 4, 0},
      {"track below the thumb", bar.Left + 8, bar.Bottom - 20, 5},
      {"track above the thumb", bar.Left + 8, bar.Top + 17, 0},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.Name);
    Click(list, s.X, s.Y);
    EXPECT_EQ(list->GetTopIndex(), s.Top);
  }
  EXPECT_EQ(downs, 0) << "scroll bar presses are no presses on the rows";
  EXPECT_EQ(list->GetItemIndex(), -1);

  // The thumb follows a drag to the end of the track and back.
  const int thumbTop = bar.Top + 16;  // at the top of the track, below the up button
  // Takes hold of the thumb 2 pixels below its top. Returning to this very point must bring the
  // list back to the start.
  Press(list, bar.Left + 8, thumbTop + 2);
  MoveTo(list, bar.Left + 8, bar.Bottom + 40);
  // The pointer is 40 pixels below the bar, but the list stops at 20 - 5 = 15.
  EXPECT_EQ(list->GetTopIndex(), 15);
  MoveTo(list, bar.Left + 8, thumbTop + 2);
  EXPECT_EQ(list->GetTopIndex(), 0);
  MoveTo(list, bar.Left + 8, bar.Bottom - 30);
  Release(list, bar.Left + 8, bar.Bottom - 30);
  // The exact row depends on the thumb's size, so the test only asks for a place between the two
  // ends.
  const int dropped = list->GetTopIndex();
  EXPECT_GT(dropped, 0);
  EXPECT_LT(dropped, 15);
  MoveTo(list, bar.Left + 8, bar.Top + 2);
  EXPECT_EQ(list->GetTopIndex(), dropped) << "the drag ended with the release";
}

TEST_F(CustomListBoxTest, TheWheelScrollsThreeRowsANotch) {
  TTestListBox* list = AddList(Bounds(10, 10, 150, 4 + 13 * 5), 20);
  TTestListBox* shortList = AddList(Bounds(200, 10, 150, 4 + 13 * 5), 2);
  const TPoint p = list->ClientOrigin();
  // The list is not the active control; the wheel goes to the list under the pointer.
  Form->Engine().MouseWheel(p.x + 20, p.y + 20, -120);
  EXPECT_EQ(list->GetTopIndex(), 3);
  Form->Engine().MouseWheel(p.x + 20, p.y + 20, -60);
  Form->Engine().MouseWheel(p.x + 20, p.y + 20, -60);
  // Half a notch is worth one and a half rows. The remainder has to be carried over, or the two
  // halves would not make up the full three rows.
  EXPECT_EQ(list->GetTopIndex(), 6) << "half notches add up";
  Form->Engine().MouseWheel(p.x + 20, p.y + 20, -120 * 10);
  // Ten notches ask for 30 rows more and are held at 20 - 5 = 15. Two notches up then give 15 - 6
  // = 9, so the excess was not saved up.
  EXPECT_EQ(list->GetTopIndex(), 15);
  Form->Engine().MouseWheel(p.x + 20, p.y + 20, 240);
  EXPECT_EQ(list->GetTopIndex(), 9);
  const TPoint q = shortList->ClientOrigin();
  Form->Engine().MouseWheel(q.x + 20, q.y + 20, -120);
  // Two items fit into five rows, so there is nothing to scroll.
  EXPECT_EQ(shortList->GetTopIndex(), 0);
  EXPECT_FALSE(shortList->HasScrollBar());
}

}  // namespace
