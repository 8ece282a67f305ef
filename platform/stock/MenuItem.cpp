/*
 * Keeps one node of a menu tree: its state, its sub-items and a link up to a parent item or a main
 * menu. Setters and list changes go through Changed, which climbs to the top item and asks its
 * menu, if there is one, to repaint. Add, Remove and Detach keep both ends of each link in step.
 */
#include "platform/stock/MenuItem.h"

#include <algorithm>

#include "platform/core/ClassInfo.h"
#include "platform/controls/Strings.h"
#include "platform/stock/MainMenu.h"

namespace sc {

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Leaves the holder's list before the memory goes; the sub-items live on with their parent link
  // cleared.
  Detach();
  for (TMenuItem* item : FItems) item->FParentItem = nullptr;
}

void TMenuItem::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Changed();
}

void TMenuItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  Changed();
}

void TMenuItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Changed();
}

void TMenuItem::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  Changed();
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  return FItems[static_cast<std::size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) {
  // An item that was its own parent would make the climb in GetMenu endless.
  if (!Item || Item == this) return;
  Item->Detach();
  FItems.push_back(Item);
  Item->FParentItem = this;
  Changed();
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto at = std::find(FItems.begin(), FItems.end(), Item);
  if (at == FItems.end()) return;
  FItems.erase(at);
  Item->FParentItem = nullptr;
  Changed();
}

void TMenuItem::Detach() {
  if (FParentItem) FParentItem->Remove(this);
  if (FMenu) FMenu->Remove(this);
}

TMainMenu* TMenuItem::GetMenu() const {
  const TMenuItem* top = this;
  while (top->FParentItem) top = top->FParentItem;
  return top->FMenu;
}

void TMenuItem::Changed() {
  if (TMainMenu* menu = GetMenu()) menu->Changed();
}

void TMenuItem::Click() {
  if (FEnabled && FOnClick) FOnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  if (FParentItem) return FParentItem;
  // At most one of the two links is set, since both Add methods detach the item first.
  return FMenu;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  // Any other value, null included, leaves the item without a holder.
  if (auto* menu = dynamic_cast<TMainMenu*>(Value))
    menu->Add(this);
  else if (auto* item = dynamic_cast<TMenuItem*>(Value))
    item->Add(this);
  else
    Detach();
}

std::vector<TComponent*> TMenuItem::GetChildren(TComponent* Root) const {
  return {FItems.begin(), FItems.end()};
}

const TClassInfo& TMenuItem::StaticClassInfo() {
  // The true and false values here equal the fields' initial values; change them together.
  static const TClassInfo info(
      "TMenuItem", &TComponent::StaticClassInfo(),
      [](TComponent* owner) -> TComponent* { return TComponent::Create<TMenuItem>(owner); },
      {StringProp("Caption", &TMenuItem::GetCaption, &TMenuItem::SetCaption, std::string()),
       BooleanProp("Checked", &TMenuItem::GetChecked, &TMenuItem::SetChecked, false),
       BooleanProp("Enabled", &TMenuItem::GetEnabled, &TMenuItem::SetEnabled, true),
       BooleanProp("Visible", &TMenuItem::GetVisible, &TMenuItem::SetVisible, true),
       EventProp("OnClick", &TMenuItem::GetOnClick, &TMenuItem::SetOnClick)});
  return info;
}

}  // namespace sc
