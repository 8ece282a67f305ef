/*
 * Lays out and paints a horizontal menu bar and turns mouse and key input into a hot item, a
 * pressed item and clicks. Painting and hit testing both take their cells from ItemRect, so what
 * is drawn and what is hit agree. The mouse handlers and BarKey change the look through SetLook,
 * whose result says whether anything changed. Menu and item hold plain pointers to each other, so
 * Add, Remove and the destructors must keep both sides in step.
 */
#include "platform/stock/MainMenu.h"

#include <algorithm>
#include <cctype>

#include "platform/controls/Form.h"
#include "platform/core/ClassInfo.h"
#include "platform/controls/Strings.h"
#include "platform/stock/MenuItem.h"

namespace sc {

namespace {
constexpr int Padding = 7;

// The menu font: the default font in the menu text colour.
void UseMenuFont(TFont& Font) {
  Font.Assign(TFont());
  Font.SetColor(clMenuText);
}

// DT_CALCRECT makes DrawText size the rectangle instead of drawing, so an empty one will do. The
// font must be the one PaintBar uses, or cells would not fit their captions.
int CaptionWidth(const std::string& Caption) {
  TCanvas measure;
  UseMenuFont(measure.Font);
  TRect r{0, 0, 0, 0};
  DrawText(measure.Handle(), Caption, -1, r, DT_SINGLELINE | DT_CALCRECT);
  return r.Width();
}
}  // namespace

TMainMenu::TMainMenu(TComponent* AOwner) : TMenuBar(AOwner) {}

TMainMenu::~TMainMenu() {
  // The items outlive the menu here; clearing their link keeps a later Detach from calling into a
  // destroyed menu.
  for (TMenuItem* item : FItems) item->FMenu = nullptr;
}

TMenuItem* TMainMenu::Items(int Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  return FItems[static_cast<std::size_t>(Index)];
}

void TMainMenu::Add(TMenuItem* Item) {
  if (!Item) return;
  // Takes the item out of its present holder first, so adding it again moves it to the end instead
  // of listing it twice.
  Item->Detach();
  FItems.push_back(Item);
  Item->FMenu = this;
  Changed();
}

void TMainMenu::Remove(TMenuItem* Item) {
  auto at = std::find(FItems.begin(), FItems.end(), Item);
  if (at == FItems.end()) return;
  FItems.erase(at);
  Item->FMenu = nullptr;
  // Erasing shifts the later indices, so the old hot and pressed values could name another item or
  // run past the end.
  FHotIndex = FPressedIndex = -1;
  FKeyboard = false;
  Changed();
}

TRect TMainMenu::ItemRect(int Index) const {
  if (Index < 0 || Index >= Count() || !FItems[static_cast<std::size_t>(Index)]->GetVisible()) return {};
  int x = 0;
  // Needs no upper bound: Index is known to be in range and visible, so the loop returns there at
  // the latest. With captions 20 and 30 wide the cells are 34 and 44 wide, and the second spans 34
  // to 78.
  for (int i = 0;; ++i) {
    const TMenuItem& item = *FItems[static_cast<std::size_t>(i)];
    if (!item.GetVisible()) continue;
    int width = CaptionWidth(item.GetCaption()) + 2 * Padding;
    if (i == Index) return {x, 1, x + width, BarHeight() - 1};
    x += width;
  }
}

int TMainMenu::ItemAtPos(int X, int Y) const {
  if (Y < 0 || Y >= BarHeight()) return -1;
  for (int i = 0; i < Count(); ++i) {
    TRect r = ItemRect(i);
    // A hidden item's empty rectangle holds no X, so it is never hit.
    if (X >= r.Left && X < r.Right) return i;
  }
  return -1;
}

void TMainMenu::PaintBar(TCanvas& Canvas, const TRect& Bar) {
  Canvas.Brush.SetColor(clMenu);
  Canvas.FillRect(Bar);
  UseMenuFont(Canvas.Font);
  for (int i = 0; i < Count(); ++i) {
    TRect cell = ItemRect(i);
    if (cell.IsEmpty()) continue;
    OffsetRect(cell, Bar.Left, Bar.Top);
    const TMenuItem& item = *FItems[static_cast<std::size_t>(i)];
    bool pressed = i == FPressedIndex;
    if (pressed || (i == FHotIndex && item.GetEnabled())) {
      TRect frame = cell;
      if (pressed)
        Canvas.Frame3D(frame, clBtnShadow, clBtnHighlight, 1);
      else
        Canvas.Frame3D(frame, clBtnHighlight, clBtnShadow, 1);
    }
    TRect text = cell;
    if (pressed) OffsetRect(text, 1, 1);
    Canvas.Brush.SetStyle(bsClear);
    unsigned flags = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
    if (item.GetEnabled()) {
      Canvas.Font.SetColor(clMenuText);
      DrawText(Canvas.Handle(), item.GetCaption(), -1, text, flags);
    } else {
      DrawTextEmbossed(Canvas.Handle(), item.GetCaption(), text, flags);
    }
  }
}

bool TMainMenu::SetLook(int Hot, int Pressed) {
  if (Hot == FHotIndex && Pressed == FPressedIndex) return false;
  FHotIndex = Hot;
  FPressedIndex = Pressed;
  return true;
}

bool TMainMenu::BarMouseMove(int X, int Y) {
  int item = ItemAtPos(X, Y);
  // While the button is held the pressed look follows the mouse along the bar.
  int pressed = FPressedIndex >= 0 && item >= 0 && FItems[static_cast<std::size_t>(item)]->GetEnabled() ? item
                                                                                                        : FPressedIndex;
  return SetLook(item, pressed);
}

bool TMainMenu::BarMouseDown(int X, int Y) {
  int item = ItemAtPos(X, Y);
  bool enabled = item >= 0 && FItems[static_cast<std::size_t>(item)]->GetEnabled();
  return SetLook(item, enabled ? item : -1);
}

bool TMainMenu::BarMouseUp(int X, int Y) {
  int item = ItemAtPos(X, Y);
  // Read before SetLook clears it; a release anywhere but on the pressed item clicks nothing.
  int pressed = FPressedIndex;
  bool changed = SetLook(item, -1);
  if (pressed >= 0 && pressed == item) FItems[static_cast<std::size_t>(item)]->Click();
  return changed;
}

bool TMainMenu::BarMouseLeave() {
  // A held button keeps its item pressed until it is released.
  return SetLook(-1, FPressedIndex);
}

int TMainMenu::NextItem(int From, int Step) const {
  const int count = Count();
  for (int n = 1; n <= count; ++n) {
    // The remainder of a negative number is not positive in C++, hence the added count: From 0,
    // Step -1 and count 3 give -1, then 2. From itself is tried last, and an empty bar skips the
    // loop, so nothing is divided by zero.
    const int i = ((From + n * Step) % count + count) % count;
    const TMenuItem& item = *FItems[static_cast<std::size_t>(i)];
    if (item.GetVisible() && item.GetEnabled()) return i;
  }
  return -1;
}

int TMainMenu::ItemOfAccelerator(char Letter) const {
  const int want = std::tolower(static_cast<unsigned char>(Letter));
  for (int i = 0; i < Count(); ++i) {
    const TMenuItem& item = *FItems[static_cast<std::size_t>(i)];
    if (!item.GetVisible() || !item.GetEnabled() || item.GetCaption().empty()) continue;
    const std::string& caption = item.GetCaption();
    std::size_t amp = caption.find('&');
    // A doubled '&' marks no accelerator and is stepped over: in "A && &B" the search goes from
    // offset 2 to 5 and finds B. With no usable mark the first character counts.
    while (amp != std::string::npos && amp + 1 < caption.size() && caption[amp + 1] == '&')
      amp = caption.find('&', amp + 2);
    const char key = amp != std::string::npos && amp + 1 < caption.size() ? caption[amp + 1] : caption[0];
    if (std::tolower(static_cast<unsigned char>(key)) == want) return i;
  }
  return -1;
}

bool TMainMenu::BarKey(int Key, TShiftState Shift, bool& Changed) {
  auto look = [&](bool keyboard, int hot, int pressed) {
    FKeyboard = keyboard;
    // SetLook stands before the || so that it runs even when Changed is already true. Changed is
    // never reset here; the caller sets its starting value.
    Changed = SetLook(hot, pressed) || Changed;
    return true;
  };
  const bool letter = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
  if (letter && (Shift.Contains(ssAlt) || FKeyboard)) {
    const int item = ItemOfAccelerator(static_cast<char>(Key));
    // An unmatched letter is swallowed while the bar holds the keyboard and otherwise left to the
    // caller.
    if (item < 0) return FKeyboard;
    return look(true, item, item);
  }
  if (Key == VK_F10 || Key == VK_MENU) {
    if (FKeyboard) return look(false, -1, -1);
    // Starting from -1 makes item 0 the first one tried. If no item can be chosen, the key is not
    // taken and keyboard mode is not entered.
    const int first = NextItem(-1, 1);
    return first >= 0 && look(true, first, -1);
  }
  if (!FKeyboard) return false;
  const int current = FPressedIndex >= 0 ? FPressedIndex : FHotIndex;
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT: {
      // If an item is pressed, the pressed look moves along with the selection; otherwise only the
      // hot item moves.
      const int next = NextItem(current, Key == VK_RIGHT ? 1 : -1);
      return look(true, next, FPressedIndex >= 0 ? next : -1);
    }
    case VK_DOWN:
      return look(true, current, current);
    case VK_RETURN:
      look(true, current, current);
      if (current >= 0) FItems[static_cast<std::size_t>(current)]->Click();
      return true;
    case VK_ESCAPE:
      if (FPressedIndex >= 0) return look(true, current, -1);
      return look(false, -1, -1);
    default:
      // Other keys wait while the bar holds the keyboard.
      return true;
  }
}

std::vector<TComponent*> TMainMenu::GetChildren(TComponent* Root) const {
  return {FItems.begin(), FItems.end()};
}

void TMainMenu::Changed() {
  // Does nothing unless the owner is a form that currently shows this menu.
  if (auto* form = dynamic_cast<TCustomForm*>(GetOwner()))
    if (form->GetMenu() == this) form->InvalidateMenu();
}

const TClassInfo& TMainMenu::StaticClassInfo() {
  static const TClassInfo info(
      "TMainMenu", &TComponent::StaticClassInfo(),
      [](TComponent* owner) -> TComponent* { return TComponent::Create<TMainMenu>(owner); }, {});
  return info;
}

}  // namespace sc
