/*
 * Exercises a combo box as an edit field, as a drop-down list and as a choice-only box. SetUp
 * makes two combos: Combo, which has the focus and counts its change events in Changes, and Other,
 * a second place for focus and clicks to go. Keys and Type send input through the form's engine,
 * so it reaches whichever control is active. Px reads pixels relative to the combo, while FormPx
 * reads them relative to the form, because the dropped list lies below the combo's own bounds.
 * Much of the checking is in counts: Changes must rise once per real edit or choice and stay still
 * otherwise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/stock/ComboBox.h"
#include "platform/stock/MainMenu.h"
#include "platform/stock/MenuItem.h"
#include "platform/stock/Panel.h"
#include "tests/platform/stock/StockFixture.h"

using namespace sc;

namespace {


class ComboBoxTest : public StockTest {
protected:
  void SetUp() override {
    StockTest::SetUp();
    Combo = Add<TComboBox>(Bounds(72, 12, 113, 21));
    Combo->SetItemHeight(13);
    Combo->SetText("all");
    // Attached after the first SetText, so Changes starts at zero whatever that call reports.
    Combo->SetOnChange(TNotifyEvent([this](TObject* Sender) {
      EXPECT_EQ(Sender, Combo);
      ++Changes;
    }));
    Other = Add<TComboBox>(Bounds(72, 200, 113, 21));
    // Without the focus here, the key helpers would not reach Combo.
    Form->SetActiveControl(Combo);
    Form->PaintPending();
  }

  void Keys(const std::vector<int>& Codes, TShiftState Shift = {}) {
    for (int key : Codes) Form->Engine().KeyDown(key, Shift);
  }
  void Type(const std::string& Text) {
    for (char c : Text) Form->Engine().KeyChar(c);
  }
  // Works out where the caret should be by measuring the text before it in the combo's own font.
  // At position 0 that is the left edge of the edit area; at 3 in "all" it is the end of the text.
  // The position counts bytes, as substr does.
  int CaretX() {
    TCanvas measure;
    measure.Font.Assign(*Combo->GetFont());
    return Combo->EditRect().Left + measure.TextWidth(Combo->GetText().substr(0, Combo->GetSelStart()));
  }
  // The list hangs from the combo's lower left corner, in the form's client coordinates: (72, 12 +
  // 21) = (72, 33) for Combo.
  TPoint DropDownAt() const { return {Combo->GetLeft(), Combo->GetTop() + Combo->GetHeight()}; }
  std::uint32_t FormPx(int x, int y) const {
    // Pixel takes surface coordinates, so the client area's origin has to be added.
    TPoint o = Form->ClientOriginOnSurface();
    return Form->Surface().Pixel(o.x + x, o.y + y);
  }

  TComboBox* Combo = nullptr;
  TComboBox* Other = nullptr;
  int Changes = 0;
};

TEST_F(ComboBoxTest, StartsAsAnEditableDropDown) {
  // Made without Add or the settings of SetUp, so the size and the item height of 16 are the class
  // defaults.
  TComboBox* combo = TComponent::Create<TComboBox>(Form);
  EXPECT_EQ(combo->GetStyle(), csDropDown);
  EXPECT_EQ(combo->GetBoundsRect(), Bounds(0, 0, 145, 21));
  EXPECT_TRUE(combo->GetTabStop());
  EXPECT_EQ(combo->GetColor(), clWindow);
  EXPECT_EQ(combo->GetItemHeight(), 16);
  EXPECT_EQ(combo->GetItems()->Count(), 0);
  EXPECT_FALSE(combo->GetDroppedDown());
}

// One editing run: Start is set, then Keys are pressed, then Typed is entered, in that order.
// Caret is a byte offset and Changes the number of change events expected.
struct EditCase {
  const char* Name;
  const char* Start;
  std::vector<int> Keys;
  const char* Typed;
  const char* Text;
  int Caret;
  int Changes;
};

TEST_F(ComboBoxTest, KeysEditTheTextAtTheCaret) {
  // A key that alters nothing must not count: four backspaces on "all" give three changes. In the
  // accented row two moves left land at byte 1, before the two-byte character, and one delete
  // removes both bytes. That literal is split because a 'b' right after \xA9 would be read as
  // another hex digit.
  const EditCase cases[] = {
      {"typing at the end", "all", {VK_END}, "x", "allx", 4, 1},
      {"typing at the start", "all", {VK_HOME}, "xy", "xyall", 2, 2},
      {"backspace after a move right", "all", {VK_HOME, VK_RIGHT, VK_BACK}, "", "ll", 0, 1},
      {"delete at the start", "all", {VK_HOME, VK_DELETE}, "", "ll", 0, 1},
      {"backspace in the middle", "all", {VK_END, VK_LEFT, VK_LEFT, VK_BACK}, "", "ll", 0, 1},
      {"backspace past the start", "all", {VK_END, VK_BACK, VK_BACK, VK_BACK, VK_BACK}, "", "", 0, 3},
      {"delete at the end", "all", {VK_END, VK_DELETE, VK_RIGHT}, "", "all", 3, 0},
      {"left at the start", "all", {VK_HOME, VK_LEFT}, "", "all", 0, 0},
      {"whole characters", "a\xC3\xA9" "b", {VK_END, VK_LEFT, VK_LEFT, VK_DELETE}, "", "ab", 1, 1},
      {"backspace over a character", "a\xC3\xA9", {VK_END, VK_BACK}, "", "a", 1, 1},
      {"control characters are not typed", "all", {VK_END}, "\t\r\x1b", "all", 3, 0},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Combo->SetText(c.Start);
    // Cleared after SetText so that only the keys and typed characters are counted.
    Changes = 0;
    Keys(c.Keys);
    Type(c.Typed);
    EXPECT_EQ(Combo->GetText(), c.Text);
    EXPECT_EQ(Combo->GetSelStart(), c.Caret);
    EXPECT_EQ(Changes, c.Changes);
  }
}

TEST_F(ComboBoxTest, ShowsACaretOnlyWhileFocused) {
  Keys({VK_END});
  Form->PaintPending();
  const int mid = Combo->EditRect().Top + Combo->EditRect().Height() / 2;
  // Kept in a variable because CaretX follows the caret; the test returns to this column after the
  // caret has left it.
  const int end = CaretX();
  EXPECT_EQ(Px(Combo, end, mid), Black);
  Keys({VK_HOME});
  Form->PaintPending();
  EXPECT_EQ(Px(Combo, CaretX(), mid), Black);
  EXPECT_EQ(Px(Combo, end, mid), White) << "the caret left the end";
  // Puts the caret back at the end first, so that a white pixel there afterwards can only come
  // from losing the focus.
  Keys({VK_END});
  Form->SetActiveControl(Other);
  Form->PaintPending();
  EXPECT_EQ(Px(Combo, end, mid), White);
}

TEST_F(ComboBoxTest, DrawsASunkenFieldAndARaisedDropButton) {
  TRect b = Combo->ButtonRect();
  // The button is 16 wide inside a 2-pixel edge, so it spans 95 to 111 across and 2 to 19 down.
  EXPECT_EQ(b, Rect(113 - 2 - 16, 2, 113 - 2, 21 - 2));
  // The first eight probes cover the field's sunken edge, two pixels deep on each side; the rest
  // cover the button's raised edge and its face.
  const struct {
    int x, y;
    std::uint32_t Colour;
  } pixels[] = {
      {20, 0, Shadow},          {0, 10, Shadow},          {20, 1, DkShadow},      {1, 10, DkShadow},
      {20, 20, White},          {112, 10, White},         {20, 19, Face},         {111, 10, Face},
      {b.Left + 5, b.Top, Face}, {b.Left + 5, b.Top + 1, White}, {b.Left, b.Top + 5, Face},
      {b.Left + 1, b.Top + 5, White}, {b.Left + 5, b.Bottom - 1, DkShadow}, {b.Left + 5, b.Bottom - 2, Shadow},
      {b.Right - 1, b.Top + 5, DkShadow}, {b.Right - 2, b.Top + 5, Shadow}, {b.Left + 3, b.Top + 3, Face},
  };
  for (const auto& p : pixels) EXPECT_EQ(Px(Combo, p.x, p.y), p.Colour) << p.x << "," << p.y;
  // The triangle: 7, 5, 3 and 1 pixels wide, centred.
  int left = b.Left + (b.Width() - 7) / 2, top = b.Top + (b.Height() - 4) / 2;
  // Each row is one pixel shorter at both ends. With the button at 95 the first row covers x 99 to
  // 105 and the last only x 102, and the pixels beside it must still be Face.
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(Px(Combo, left + row - 1, top + row), Face) << row;
    for (int x = left + row; x < left + 7 - row; ++x) EXPECT_EQ(Px(Combo, x, top + row), Black) << row;
    EXPECT_EQ(Px(Combo, left + 7 - row, top + row), Face) << row;
  }
  EXPECT_EQ(Px(Combo, left + 3, top + 4), Face);
}

TEST_F(ComboBoxTest, TheButtonDropsAnEmptyOneRowListThatASecondPressCloses) {
  TRect b = Combo->ButtonRect();
  const TPoint at = DropDownAt();
  // Sampled before the list drops, to check later that closing it brings back what was underneath.
  const std::uint32_t before = FormPx(at.x + 5, at.y + 5);
  // Press and Release are separate here because the sunken look exists only while the button is
  // held.
  Press(Combo, b.Left + 5, b.Top + 5);
  EXPECT_TRUE(Combo->GetDroppedDown());
  Form->PaintPending();
  EXPECT_EQ(Px(Combo, b.Left + 1, b.Top + 1), Face) << "a held button looks pressed";
  EXPECT_EQ(Px(Combo, b.Left, b.Top + 5), Shadow);
  Release(Combo, b.Left + 5, b.Top + 5);
  Form->PaintPending();
  EXPECT_EQ(Px(Combo, b.Left + 1, b.Top + 1), White) << "released, raised again";
  EXPECT_TRUE(Combo->GetDroppedDown());
  // A framed white box as wide as the combo and one 13-pixel row high.
  EXPECT_EQ(FormPx(at.x, at.y), Black);
  // The list has no items but still shows one row: 13 pixels plus a frame line above and below
  // make rows 0 to 14, and the 113-pixel width makes columns 0 to 112.
  EXPECT_EQ(FormPx(at.x + 112, at.y + 14), Black);
  EXPECT_EQ(FormPx(at.x + 5, at.y), Black);
  EXPECT_EQ(FormPx(at.x + 5, at.y + 14), Black);
  EXPECT_EQ(FormPx(at.x + 1, at.y + 1), White);
  EXPECT_EQ(FormPx(at.x + 111, at.y + 13), White);
  EXPECT_EQ(FormPx(at.x + 5, at.y + 15), before) << "nothing below the box";
  EXPECT_EQ(FormPx(at.x + 113, at.y + 5), before);

  // The press that closes the list lands on the button, so it must not also count as a press that
  // opens it again.
  Click(Combo, b.Left + 5, b.Top + 5);
  EXPECT_FALSE(Combo->GetDroppedDown());
  Form->PaintPending();
  EXPECT_EQ(FormPx(at.x + 5, at.y + 5), before) << "what was under the list shows again";
  EXPECT_EQ(FormPx(at.x, at.y), before);
  Click(Combo, b.Left + 5, b.Top + 5);
  EXPECT_TRUE(Combo->GetDroppedDown()) << "and the next press drops it again";
}

TEST_F(ComboBoxTest, APressElsewhereClosesTheListAndGoesNoFurther) {
  TRect b = Combo->ButtonRect();
  Click(Combo, b.Left + 5, b.Top + 5);
  ASSERT_TRUE(Combo->GetDroppedDown());
  int otherClicks = 0;
  Other->OnMouseDown = TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { ++otherClicks; });
  Click(Other, 10, 10);
  EXPECT_FALSE(Combo->GetDroppedDown());
  EXPECT_EQ(otherClicks, 0);
  // The closing press is used up: besides raising no event on Other, it must not move the focus
  // there.
  EXPECT_EQ(Form->GetActiveControl(), Combo);
  Click(Other, 10, 10);
  EXPECT_EQ(otherClicks, 1) << "with the list closed presses go where they are";
}

TEST_F(ComboBoxTest, APressOnTheMenuBarClosesTheListFirst) {
  auto* menu = TComponent::Create<TMainMenu>(Form);
  auto* item = TComponent::Create<TMenuItem>(Form);
  item->SetCaption("File");
  menu->Add(item);
  Form->SetMenu(menu);
  TRect b = Combo->ButtonRect();
  Click(Combo, b.Left + 5, b.Top + 5);
  ASSERT_TRUE(Combo->GetDroppedDown());
  // The menu bar lies above the client area, so a press on it has a negative y.
  Form->Engine().MouseDown(mbLeft, 10, -5, {}, Time += 1000);
  Form->Engine().MouseUp(mbLeft, 10, -5, {});
  EXPECT_FALSE(Combo->GetDroppedDown());
  // No control may be left holding the mouse after a press that began outside the client area.
  EXPECT_EQ(Form->Engine().CaptureControl(), nullptr);
}

TEST_F(ComboBoxTest, KeysDropAndCloseTheList) {
  // The same key both opens and closes, so each pair is sent twice.
  const std::vector<std::pair<int, TShiftState>> openers = {{VK_DOWN, {ssAlt}}, {VK_UP, {ssAlt}}, {VK_F4, {}}};
  for (const auto& [key, shift] : openers) {
    SCOPED_TRACE(key);
    Form->Engine().KeyDown(key, shift);
    EXPECT_TRUE(Combo->GetDroppedDown());
    EXPECT_NE(Form->Engine().Popup(), nullptr) << "the list takes the mouse";
    Form->Engine().KeyDown(key, shift);
    EXPECT_FALSE(Combo->GetDroppedDown());
    EXPECT_EQ(Form->Engine().Popup(), nullptr);
  }
  Keys({VK_F4});
  Keys({VK_ESCAPE});
  EXPECT_FALSE(Combo->GetDroppedDown());
  Keys({VK_F4});
  Form->SetActiveControl(Other);
  EXPECT_FALSE(Combo->GetDroppedDown()) << "losing the focus closes it";
  // The list was opened and closed several times without a choice, so no change may have been
  // reported.
  EXPECT_EQ(Changes, 0);
}

TEST_F(ComboBoxTest, ItemsAreChosenFromTheListOrWithArrows) {
  Combo->GetItems()->SetStrings({"all", "some", "none"});
  int clicks = 0;
  Combo->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
  Keys({VK_DOWN});
  EXPECT_EQ(Combo->GetText(), "some");
  // The first Down has moved from "all" to "some". Of these two, one reaches "none" and the other
  // finds no further item and reports nothing.
  Keys({VK_DOWN, VK_DOWN});
  EXPECT_EQ(Combo->GetText(), "none");
  EXPECT_EQ(Changes, 2) << "the last item stays";
  Keys({VK_F4});
  const TPoint at = DropDownAt();
  Form->PaintPending();
  // Counted from the list's top: one frame line, two rows of 13, then 6 pixels into the third row,
  // where "none" is.
  EXPECT_EQ(FormPx(at.x + 100, at.y + 1 + 2 * 13 + 6), Highlight) << "the current item is highlighted";
  EXPECT_EQ(FormPx(at.x, at.y + 3 * 13 + 1), Black) << "three rows";
  TPoint origin = Combo->ClientOrigin();
  // Sent in form coordinates because the row is outside the combo. The y offset passes the combo
  // (21), the frame (1) and the first row (13), then goes 5 pixels into "some".
  Form->Engine().MouseDown(mbLeft, origin.x + 20, origin.y + 21 + 1 + 13 + 5, {}, Time += 1000);
  Form->Engine().MouseUp(mbLeft, origin.x + 20, origin.y + 21 + 1 + 13 + 5, {});
  EXPECT_FALSE(Combo->GetDroppedDown());
  EXPECT_EQ(Combo->GetText(), "some");
  EXPECT_EQ(Combo->GetSelStart(), 4);
  EXPECT_EQ(Changes, 3);
  // The two arrow moves that changed the item and the press in the list each raise OnClick; the
  // Down at the last item does not.
  EXPECT_EQ(clicks, 3);
}

TEST_F(ComboBoxTest, InTheOpenListArrowsChooseEnterTakesEscapeLeaves) {
  Combo->GetItems()->SetStrings({"all", "some", "none"});
  Keys({VK_DOWN}, {ssAlt});
  ASSERT_TRUE(Combo->GetDroppedDown());
  // The highlight starts on "all" and goes to "some", "none", stays on "none", then returns to
  // "some", which Enter takes below.
  Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_UP});
  EXPECT_EQ(Combo->GetText(), "all") << "nothing taken yet";
  EXPECT_EQ(Changes, 0);
  Keys({VK_RETURN});
  EXPECT_FALSE(Combo->GetDroppedDown());
  EXPECT_EQ(Combo->GetText(), "some");
  EXPECT_EQ(Changes, 1);
  Keys({VK_F4});
  Keys({VK_DOWN});
  Keys({VK_ESCAPE});
  EXPECT_FALSE(Combo->GetDroppedDown());
  EXPECT_EQ(Combo->GetText(), "some") << "Escape takes nothing";
  EXPECT_EQ(Changes, 1);
}

TEST_F(ComboBoxTest, GoesAwayCleanlyWithItsListDown) {
  Keys({VK_F4});
  ASSERT_TRUE(Combo->GetDroppedDown());
  const int children = Form->ControlCount();
  // Freeing the combo while its list is open must also take down the list, which is a child of the
  // form, and the engine's popup.
  TComponent::Free(Combo);
  // The pointer would otherwise dangle in the fixture.
  Combo = nullptr;
  EXPECT_EQ(Form->ControlCount(), children - 2) << "the combo and its list left the form";
  EXPECT_EQ(Form->Engine().Popup(), nullptr);
  Form->SetActiveControl(Other);
  Keys({VK_F4});
  EXPECT_TRUE(Other->GetDroppedDown()) << "the form goes away with this list down";
}

TEST_F(ComboBoxTest, AListOnlyStyleChoosesByLetter) {
  Combo->SetStyle(csDropDownList);
  Combo->GetItems()->SetStrings({"apple", "banana", "avocado"});
  Combo->SetItemIndex(0);
  // The search starts after the current item and wraps: from "apple" it finds "avocado", and the
  // next "a" comes round to "apple". A letter that starts no item leaves the choice alone.
  Type("a");
  EXPECT_EQ(Combo->GetText(), "avocado");
  Type("a");
  EXPECT_EQ(Combo->GetText(), "apple");
  Type("q");
  EXPECT_EQ(Combo->GetText(), "apple");
  Keys({VK_END});
  EXPECT_EQ(Combo->GetText(), "avocado");
  Keys({VK_BACK});
  EXPECT_EQ(Combo->GetText(), "avocado") << "nothing to edit";
  // The two matching letters and End count; SetItemIndex, "q" and Backspace do not.
  EXPECT_EQ(Changes, 3);
  Form->PaintPending();
  EXPECT_EQ(Px(Combo, Combo->ButtonRect().Left - 4, 10), Highlight) << "the focused choice is highlighted";
}

}  // namespace
