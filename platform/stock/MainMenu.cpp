#include "platform/stock/MainMenu.h"

#include <algorithm>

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
  for (TMenuItem* item : FItems) item->FMenu = nullptr;
}

TMenuItem* TMainMenu::Items(int Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  return FItems[static_cast<std::size_t>(Index)];
}

void TMainMenu::Add(TMenuItem* Item) {
  if (!Item) return;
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
  FHotIndex = FPressedIndex = -1;
  Changed();
}

TRect TMainMenu::ItemRect(int Index) const {
  if (Index < 0 || Index >= Count() || !FItems[static_cast<std::size_t>(Index)]->GetVisible()) return {};
  int x = 0;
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
  int pressed = FPressedIndex;
  bool changed = SetLook(item, -1);
  if (pressed >= 0 && pressed == item) FItems[static_cast<std::size_t>(item)]->Click();
  return changed;
}

bool TMainMenu::BarMouseLeave() {
  // A held button keeps its item pressed until it is released.
  return SetLook(-1, FPressedIndex);
}

std::vector<TComponent*> TMainMenu::GetChildren(TComponent* Root) const {
  return {FItems.begin(), FItems.end()};
}

void TMainMenu::Changed() {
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
