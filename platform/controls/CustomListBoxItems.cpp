/*
 * Keeps the items and the selection in step while the list changes. TListBoxStrings checks indices
 * and passes each change to a list box method such as InsertString or DeleteString, which alters
 * the store, shifts FItemIndex and ends in ListChanged. Those methods reach the store through
 * Store(), which first puts back items held in a recording.
 */
#include "platform/controls/CustomListBox.h"

#include <algorithm>

#include "platform/controls/internal/ListBoxStrings.h"
#include "platform/core/Exceptions.h"

namespace sc {

int TListBoxStrings::GetCount() const { return FListBox.FStore.Count(); }

const std::string& TListBoxStrings::Get(int Index) const {
  CheckIndex(Index, GetCount());
  return FListBox.FStore.Text(Index);
}

void TListBoxStrings::Put(int Index, const std::string& S) {
  CheckIndex(Index, GetCount());
  FListBox.ReplaceText(Index, S);
  Changed();
}

int TListBoxStrings::Add(const std::string& S) {
  int index = FListBox.AddString(S);
  Changed();
  return index;
}

void TListBoxStrings::Insert(int Index, const std::string& S) {
  // The limit is one above the count, so an Index equal to the count appends. The text goes
  // exactly there, even in a sorted list.
  CheckIndex(Index, GetCount() + 1);
  FListBox.InsertString(Index, S);
  Changed();
}

void TListBoxStrings::Delete(int Index) {
  CheckIndex(Index, GetCount());
  FListBox.DeleteString(Index);
  Changed();
}

void TListBoxStrings::Clear() {
  // Clearing an empty list reports no change.
  if (GetCount() == 0) return;
  FListBox.ResetContent();
  Changed();
}

void TCustomListBox::SetItems(TStrings* Value) {
  // Copies the strings into the existing FItems; the caller's object is not taken over, and null
  // is ignored.
  if (Value) FItems->Assign(*Value);
}

void TCustomListBox::AddItem(const std::string& Item, std::intptr_t AData) {
  int index = FItems->Add(Item);
  // The index comes from Add, as a sorted list may place the item anywhere.
  SetItemData(index, AData);
}

void TCustomListBox::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  if (HandleAllocated()) {
    // The new window sorts the items as they are added again.
    RecreateWnd();
    return;
  }
  // Turning sorting off leaves the items in their present order.
  if (!FSorted) return;
  Store().Sort();
  // Sorting moves the items, so the old index could name a different one.
  FItemIndex = -1;
  FTopIndex = 0;
}

TListBoxItemStore& TCustomListBox::Store() const {
  // Restoring calls the (overridable) primitives; the list box itself is
  // never a const object, only this read path is.
  if (FStore.Recorded()) const_cast<TCustomListBox*>(this)->RestoreItems();
  return FStore;
}

std::intptr_t TCustomListBox::GetItemData(int Index) const {
  const auto& store = Store();
  // An index outside the list gives -1, which a caller cannot tell from stored data of -1. The tag
  // methods call ListIndexError instead.
  return store.Holds(Index) ? store.Item(Index).Data : -1;
}

void TCustomListBox::SetItemData(int Index, std::intptr_t AData) {
  auto& store = Store();
  if (store.Holds(Index)) store.Item(Index).Data = AData;
}

int TCustomListBox::InsertString(int Index, const std::string& S) {
  auto& store = Store();
  const int count = store.LiveCount();
  // Any index out of range appends; AddString relies on this when it passes -1.
  if (Index < 0 || Index > count) Index = count;
  store.Insert(Index, S);
  // Keeps the same item selected: with item 2 selected, an insertion at 1 makes it 3. No selection
  // (-1) stays as it is, since Index is at least 0 here.
  if (FItemIndex >= Index) ++FItemIndex;
  ListChanged();
  return Index;
}

void TCustomListBox::DeleteString(int Index) {
  auto& store = Store();
  if (!store.Holds(Index)) return;
  store.Erase(Index);
  if (FItemIndex == Index)
    FItemIndex = -1;
  else if (FItemIndex > Index)
    --FItemIndex;
  ListChanged();
}

void TCustomListBox::ResetContent() {
  Store().Clear();
  FItemIndex = -1;
  ListChanged();
}

int TCustomListBox::AddString(const std::string& S) {
  auto& store = Store();
  return InsertString(FSorted ? store.SortedPosition(S) : -1, S);
}

void TCustomListBox::ReplaceText(int Index, const std::string& S) {
  auto& store = Store();
  // Selection, data and tag are read before the deletion, which loses them, and are put back at
  // the new place.
  const bool selected = FItemIndex == Index;
  const std::intptr_t data = GetItemData(Index);
  const int tag = store.Item(Index).Tag;
  DeleteString(Index);
  // The sorted place is looked up after the deletion, so the old text does not count: replacing a
  // in a, b, c with d searches b, c and inserts at 2.
  const int at = InsertString(FSorted ? store.SortedPosition(S) : Index, S);
  SetItemData(at, data);
  if (store.Holds(at)) store.Item(at).Tag = tag;
  if (selected) SetItemIndex(at);
}

int TCustomListBox::GetItemTag(int Index) const {
  const auto& store = Store();
  if (!store.Holds(Index)) ListIndexError(Index);
  return store.Item(Index).Tag;
}

void TCustomListBox::SetItemTag(int Index, int Value) {
  auto& store = Store();
  if (!store.Holds(Index)) ListIndexError(Index);
  store.Item(Index).Tag = Value;
}

TListBoxItemStore::TRecording TCustomListBox::RecordItems() const {
  TListBoxItemStore::TRecording recording;
  const int count = FStore.LiveCount();
  recording.Items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const TListBoxItemStore::TItem& item = FStore.Item(i);
    recording.Items.push_back({item.Text, GetItemData(i), item.Tag});
  }
  recording.TopIndex = FTopIndex;
  recording.ItemIndex = FItemIndex;
  return recording;
}

void TCustomListBox::RestoreItems() {
  // The recording must be taken before the calls below: they come back through Store(), which
  // would otherwise begin another restore.
  const TListBoxItemStore::TRecording saved = FStore.TakeRecording();
  ResetContent();
  for (const TListBoxItemStore::TItem& item : saved.Items) {
    const int at = AddString(item.Text);
    SetItemData(at, item.Data);
    FStore.Item(at).Tag = item.Tag;
  }
  const int count = FStore.LiveCount();
  // Set only after the items are in, because each insertion can shift the selection and the top
  // index.
  FItemIndex = saved.ItemIndex < count ? saved.ItemIndex : -1;
  FTopIndex = std::clamp(saved.TopIndex, 0, MaxTopIndex());
  Invalidate();
}

void TCustomListBox::ListChanged() {
  const int count = FStore.LiveCount();
  if (FTopIndex >= count) {
    // Starting from 0 lets MakeVisible scroll just far enough: with 3 items left, 2 rows and an
    // old top of 8, the top becomes 1.
    FTopIndex = 0;
    if (count > 0) MakeVisible(count - 1);
  }
  // A scrolled single column does not leave rows unused below its end.
  if (FColumns == 0) FTopIndex = std::min(FTopIndex, MaxTopIndex());
  Invalidate();
}

}  // namespace sc
