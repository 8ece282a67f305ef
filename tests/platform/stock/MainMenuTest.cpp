/*
 * Tests a form's menu bar: the item tree, the layout of the cells, their look under the mouse, and
 * choosing items by mouse or keyboard. SetUp builds a menu of four items, puts it on the form and
 * paints it. The mouse helpers take positions on the bar, convert them to the form's client
 * coordinates and repaint, so Frame can be read straight after them. Keyboard tests talk to the
 * engine directly and check the menu's hot and pressed indexes, where -1 stands for none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/stock/MainMenu.h"
#include "platform/stock/MenuItem.h"
#include "tests/platform/stock/StockFixture.h"

using namespace sc;

namespace {

class MainMenuTest : public StockTest {
protected:
  void SetUp() override {
    StockTest::SetUp();
    Menu = TComponent::Create<TMainMenu>(Form);
    for (const char* caption : {"File", "Edit", "Tools", "Help"}) {
      TMenuItem* item = TComponent::Create<TMenuItem>(Form);
      item->SetCaption(caption);
      // Joining the menu this way appends the item, so Items and the bar share the same order from
      // the start.
      item->SetParentComponent(Menu);
      Items.push_back(item);
    }
    Form->SetMenu(Menu);
    Form->PaintPending();
  }

  // Bar coordinates are surface coordinates; the form's client y of a bar row is negative.
  std::uint32_t Bar(int x, int y) const { return Form->Surface().Pixel(x, y); }
  // Engine coordinates count from the client area, which begins below the bar, so bar row 0
  // becomes -MenuHeight().
  int ClientY(int BarY) const { return BarY - Form->MenuHeight(); }
  void Move(int x, int y) {
    Form->Engine().MouseMove(x, ClientY(y), {});
    Form->PaintPending();
  }
  void Down(int x, int y) {
    // Time moves on by 1000 with each press, which spaces it from the one before.
    Form->Engine().MouseDown(mbLeft, x, ClientY(y), {}, Time += 1000);
    Form->PaintPending();
  }
  void Up(int x, int y) {
    Form->Engine().MouseUp(mbLeft, x, ClientY(y), {});
    Form->PaintPending();
  }

  // The cell's frame: top, left, bottom and right edge colours (away from the corners).
  std::vector<std::uint32_t> Frame(int Index) const {
    // Right and Bottom are exclusive, so the last pixels of the cell are at Right - 1 and Bottom -
    // 1.
    TRect r = Menu->ItemRect(Index);
    int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    return {Bar(cx, r.Top), Bar(r.Left, cy), Bar(cx, r.Bottom - 1), Bar(r.Right - 1, cy)};
  }

  TMainMenu* Menu = nullptr;
  std::vector<TMenuItem*> Items;
};

// In the order Frame returns: top, left, bottom, right. A raised cell is light above and left, and
// a sunken one is the reverse.
const std::vector<std::uint32_t> Flat = {Face, Face, Face, Face}, Raised = {White, White, Shadow, Shadow},
                                 Sunken = {Shadow, Shadow, White, White};

TEST_F(MainMenuTest, ItemsAreTheMenusChildrenInOrder) {
  EXPECT_EQ(Menu->Count(), 4);
  std::vector<TComponent*> children = Menu->GetChildren(Form);
  EXPECT_EQ(children, (std::vector<TComponent*>{Items[0], Items[1], Items[2], Items[3]}));
  EXPECT_TRUE(Items[0]->HasParent());
  EXPECT_EQ(Items[0]->GetParentComponent(), Menu);
  EXPECT_EQ(Items[2]->GetMenu(), Menu);
  EXPECT_THROW(Menu->Items(4), EListError);

  TMenuItem* sub = TComponent::Create<TMenuItem>(Form);
  sub->SetParentComponent(Items[0]);
  EXPECT_EQ(Items[0]->GetChildren(Form), std::vector<TComponent*>{sub});
  EXPECT_EQ(sub->GetParentComponent(), Items[0]);
  EXPECT_EQ(sub->GetMenu(), Menu);
  EXPECT_EQ(Menu->Count(), 4) << "a sub-item is not on the bar";

  TComponent::Free(Items[1]);
  // Drops the freed pointer and keeps the vector in step with the menu, whose later items have
  // moved up by one.
  Items.erase(Items.begin() + 1);
  EXPECT_EQ(Menu->GetChildren(Form), (std::vector<TComponent*>{Items[0], Items[1], Items[2]}));
  // Freeing the menu leaves its items alive without a parent, so they can still be asked below;
  // the sub-item loses its menu through its parent.
  TComponent::Free(Menu);
  Menu = nullptr;
  EXPECT_EQ(Items[0]->GetParentComponent(), nullptr);
  EXPECT_EQ(sub->GetMenu(), nullptr);
}

TEST_F(MainMenuTest, CaptionsSitInPaddedCellsLeftToRight) {
  TCanvas measure;
  int x = 0;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // A cell is the caption's width plus 14 pixels. A caption 20 wide would fill 0 to 34, and the
    // next cell would start at 34.
    int width = measure.TextWidth(Items[i]->GetCaption()) + 14;
    EXPECT_EQ(Menu->ItemRect(i), Rect(x, 1, x + width, 18));
    x += width;
    EXPECT_EQ(Frame(i), Flat);
  }
  EXPECT_EQ(Bar(x + 5, 9), Face) << "the rest of the bar";
  // Counts clearly dark pixels by their low colour byte, since the exact shape of the letters
  // depends on the font.
  int ink = 0;
  TRect file = Menu->ItemRect(0);
  for (int y = file.Top; y < file.Bottom; ++y)
    for (int xx = file.Left; xx < file.Right; ++xx) ink += (Bar(xx, y) & 0xFF) < 0x60;
  EXPECT_GT(ink, 0) << "the caption is drawn";
  Items[1]->SetVisible(false);
  EXPECT_TRUE(Menu->ItemRect(1).IsEmpty());
  EXPECT_EQ(Menu->ItemRect(2).Left, Menu->ItemRect(0).Right) << "hidden items take no room";
}

TEST_F(MainMenuTest, HoverRaisesAndPressSinksAnItem) {
  TRect edit = Menu->ItemRect(1);
  Move(edit.Left + 3, 9);
  EXPECT_EQ(Frame(1), Raised);
  EXPECT_EQ(Frame(0), Flat);
  Down(edit.Left + 3, 9);
  EXPECT_EQ(Frame(1), Sunken);
  Up(edit.Left + 3, 9);
  EXPECT_EQ(Frame(1), Raised) << "released, the mouse still hovers it";
  TRect tools = Menu->ItemRect(2);
  Move(tools.Left + 3, 9);
  EXPECT_EQ(Frame(1), Flat);
  EXPECT_EQ(Frame(2), Raised);
  // A positive y is in the client area, so this goes straight to the engine instead of through
  // Move.
  Form->Engine().MouseMove(50, 40, {});
  Form->PaintPending();
  EXPECT_EQ(Frame(2), Flat) << "leaving the bar clears the look";
  Items[3]->SetEnabled(false);
  TRect help = Menu->ItemRect(3);
  Move(help.Left + 3, 9);
  Down(help.Left + 3, 9);
  EXPECT_EQ(Frame(3), Flat) << "a disabled item neither lights up nor sinks";
}

TEST_F(MainMenuTest, ClicksRunOnlyAnAssignedHandler) {
  std::vector<TMenuItem*> clicked;
  Items[2]->SetOnClick(TNotifyEvent([&](TObject* Sender) { clicked.push_back(static_cast<TMenuItem*>(Sender)); }));
  for (int i = 0; i < 4; ++i) {
    TRect r = Menu->ItemRect(i);
    Down(r.Left + 3, 9);
    Up(r.Left + 3, 9);
  }
  EXPECT_EQ(clicked, std::vector<TMenuItem*>{Items[2]}) << "items without OnClick do nothing";
  // Using the bar must not give the focus to a control.
  EXPECT_EQ(Form->GetActiveControl(), nullptr);
  TRect tools = Menu->ItemRect(2), help = Menu->ItemRect(3);
  // Pressing on Tools and releasing on Help runs nothing: the look moves to Help, but Tools, the
  // one item with a handler, stays at its single click.
  Down(tools.Left + 3, 9);
  Move(help.Left + 3, 9);
  EXPECT_EQ(Frame(3), Sunken) << "the press follows the mouse along the bar";
  Up(help.Left + 3, 9);
  EXPECT_EQ(clicked.size(), 1u) << "released over another item";
  Items[2]->SetEnabled(false);
  Down(tools.Left + 3, 9);
  Up(tools.Left + 3, 9);
  EXPECT_EQ(clicked.size(), 1u) << "a disabled item cannot be chosen";
}

struct TMenuKey {
  int Key;
  TShiftState Shift;
  bool Up = false;  // a release rather than a press
};

TEST_F(MainMenuTest, TheKeyboardSelectsMovesOpensAndLeaves) {
  const TMenuKey f10{VK_F10, {}}, altDown{VK_MENU, {ssAlt}}, altUp{VK_MENU, {}, true}, left{VK_LEFT, {}},
      right{VK_RIGHT, {}}, down{VK_DOWN, {}}, enter{VK_RETURN, {}}, escape{VK_ESCAPE, {}}, altT{'T', {ssAlt}},
      altX{'X', {ssAlt}};
  // Hot is the item that is selected and Pressed the one that is open, after all the keys.
  struct Case {
    const char* Why;
    std::vector<TMenuKey> Keys;
    bool Active;
    int Hot, Pressed;
  };
  // Left from item 0 wraps to 3. In the open-menu row, Down opens item 0 and Right then moves both
  // indexes to 1. Alt with a letter goes by the caption's first letter, so T finds Tools at 2 and
  // X finds nothing.
  const Case cases[] = {
      {"F10 selects the first menu", {f10}, true, 0, -1},
      {"a second F10 leaves", {f10, f10}, false, -1, -1},
      {"a lone Alt selects", {altDown, altUp}, true, 0, -1},
      {"Alt with another key between is no lone Alt", {altDown, {'Q', {ssAlt}}, altUp}, false, -1, -1},
      {"right and left move, wrapping", {f10, left}, true, 3, -1},
      {"right", {f10, right, right}, true, 2, -1},
      {"down opens", {f10, right, down}, true, 1, 1},
      {"an open menu follows the arrows", {f10, down, right}, true, 1, 1},
      {"escape closes, then leaves", {f10, down, escape}, true, 0, -1},
      {"twice", {f10, down, escape, escape}, false, -1, -1},
      {"Alt+T opens Tools", {altT}, true, 2, 2},
      {"Alt+X opens nothing", {altX}, false, -1, -1},
  };
  for (const Case& c : cases) {
    bool changed = false;
    // All cases share one menu, so the bar is first brought back to rest: F10 leaves it if it is
    // active, and the mouse-leave call clears the hover. The value put in changed is not needed
    // here.
    if (Menu->BarActive()) Menu->BarKey(VK_F10, {}, changed);
    Menu->BarMouseLeave();
    for (const TMenuKey& k : c.Keys)
      if (k.Up)
        Form->Engine().KeyUp(k.Key, k.Shift);
      else
        Form->Engine().KeyDown(k.Key, k.Shift);
    EXPECT_EQ(Menu->BarActive(), c.Active) << c.Why;
    EXPECT_EQ(Menu->GetHotIndex(), c.Hot) << c.Why;
    EXPECT_EQ(Menu->GetPressedIndex(), c.Pressed) << c.Why;
  }
}

TEST_F(MainMenuTest, TheBarHoldsTheKeysAndEnterRunsTheItem) {
  int clicks = 0, keys = 0;
  Items[1]->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
  // Form-level handlers count the keys that get past the bar.
  Form->OnKeyDown = [&](TObject*, int&, TShiftState) { ++keys; };
  Form->OnKeyPress = [&](TObject*, char&) { ++keys; };
  Form->Engine().KeyDown('E', {ssAlt});
  Form->Engine().KeyChar('e');  // the character of Alt+E is not for a control
  EXPECT_EQ(Menu->GetPressedIndex(), 1);
  Form->Engine().KeyDown(VK_RETURN, {});
  EXPECT_EQ(clicks, 1);
  // Enter ran the item but the bar is still active, so Space is held back as well.
  Form->Engine().KeyDown(VK_SPACE, {});
  EXPECT_EQ(keys, 0) << "while the bar is active no control hears a key";
  // The look shows on the bar: Edit's cell sunken.
  Form->PaintPending();
  EXPECT_EQ(Frame(1), Sunken);
  // A press in the window leaves the bar.
  Form->Engine().MouseDown(mbLeft, 50, 50, {}, Time += 1000);
  Form->Engine().MouseUp(mbLeft, 50, 50, {});
  EXPECT_FALSE(Menu->BarActive());
  Form->PaintPending();
  EXPECT_EQ(Frame(1), Flat);
  // With the bar left, the same key that was held back before reaches the form's handler.
  Form->Engine().KeyDown(VK_SPACE, {});
  EXPECT_EQ(keys, 1);
}

}  // namespace
