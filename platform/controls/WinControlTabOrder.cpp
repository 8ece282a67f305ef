/*
 * Treats a control's tab order as its index in the parent's FTabList. While loading, SetTabOrder
 * only stores the number; FixupTabList later moves the children by these stored numbers through
 * UpdateTabOrder.
 */
#include "platform/controls/WinControl.h"

#include <algorithm>

namespace sc {

int TWinControl::GetTabOrder() const {
  if (!FParent) return FTabOrder;
  const auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  // A description may name places that do not exist yet; the parent sorts
  // its list once everything is read.
  if (ComponentState().Contains(csLoading))
    FTabOrder = Value;
  else
    UpdateTabOrder(Value);
}

void TWinControl::UpdateTabOrder(int Value) {
  FTabOrder = Value;
  if (!FParent) return;
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  const int count = static_cast<int>(list.size());
  // A place outside the list means the last one. The limit stays valid after the erase: of three
  // entries two remain, and inserting at 2 appends.
  if (Value < 0 || Value >= count) Value = count - 1;
  list.erase(it);
  list.insert(list.begin() + Value, this);
}

void TWinControl::FixupTabList() {
  const std::size_t count = FTabList.size();
  // Gathered before any move, because UpdateTabOrder reorders FTabList itself. If two children
  // store the same place, the first in the list claims it.
  std::vector<TWinControl*> placed(count, nullptr);
  for (TWinControl* w : FTabList)
    if (w->FTabOrder >= 0 && static_cast<std::size_t>(w->FTabOrder) < count && !placed[w->FTabOrder])
      placed[w->FTabOrder] = w;
  for (std::size_t i = 0; i < count; ++i)
    if (placed[i]) placed[i]->UpdateTabOrder(static_cast<int>(i));
}

}  // namespace sc
