/*
 * Keeps a check state and a data value for list items and paints a check cell at the right end of
 * each row. The native item data slot holds the address of a record owned by FRecords, and the
 * public item data is a field of that record. Mouse and space key toggles run through
 * ToggleItemState, which stores the state and repaints the cell before raising OnClickCheck. When
 * the window is re-created, DestroyWnd saves the states, WM_DESTROY frees the records, SetItemData
 * hands the states back to returning items, and CreateWnd drops what is left.
 */
#include "StepControls/StepListBox.h"

#include "StepControls/CheckGlyph.h"
#include "platform/core/ClassInfo.h"

namespace sc {

namespace {
constexpr TColor CellColor = static_cast<TColor>(0x9A9A9A);
}  // namespace

TStepListBox::TStepListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

TStepListBox::~TStepListBox() { FStateBackup.reset(); }

TStepListBoxDataWrapper* TStepListBox::FindWrapper(int Index) const {
  // The base class is named on purpose: this class's own GetItemData calls FindWrapper and would
  // recurse without end.
  const std::intptr_t slot = TCustomListBox::GetItemData(Index);
  if (slot == -1) ListIndexError(Index);
  // The slot value serves as a lookup key and is not dereferenced, so an item without a record
  // gives null.
  auto it = FRecords.find(reinterpret_cast<const TStepListBoxDataWrapper*>(slot));
  return it == FRecords.end() ? nullptr : it->second.get();
}

TStepListBoxDataWrapper* TStepListBox::AttachWrapper(int Index) {
  auto record = std::make_unique<TStepListBoxDataWrapper>();
  TStepListBoxDataWrapper* result = record.get();
  // The map takes ownership before the slot gets the address. Moving the unique_ptr leaves the
  // record where it is, so result stays valid.
  FRecords.emplace(result, std::move(record));
  TCustomListBox::SetItemData(Index, reinterpret_cast<std::intptr_t>(result));
  return result;
}

TStepListBoxDataWrapper* TStepListBox::WrapperFor(int Index) {
  if (TStepListBoxDataWrapper* found = FindWrapper(Index)) return found;
  return AttachWrapper(Index);
}

void TStepListBox::FreeWrapper(int Index) {
  // The slot still holds the old address afterwards, so each caller goes on to remove the item,
  // the whole content or the window.
  if (TStepListBoxDataWrapper* found = FindWrapper(Index)) FRecords.erase(found);
}

TStepCheckState TStepListBox::GetItemState(int Index) const {
  const TStepListBoxDataWrapper* found = FindWrapper(Index);
  return found ? found->FState : TStepListBoxDataWrapper::DefaultState();
}

void TStepListBox::SetItemState(int Index, TStepCheckState State) {
  // Reading first reports a bad index before anything changes, and setting an item without a
  // record to unchecked does not create one.
  if (State == GetItemState(Index)) return;
  WrapperFor(Index)->FState = State;
  InvalidateCheckCell(Index);
}

std::intptr_t TStepListBox::GetItemData(int Index) const {
  const TStepListBoxDataWrapper* found = FindWrapper(Index);
  return found ? found->FData : 0;
}

void TStepListBox::SetItemData(int Index, std::intptr_t Data) {
  TStepListBoxDataWrapper* record = WrapperFor(Index);
  record->FData = Data;
  // While the window is re-created, each re-added item takes the next recorded state.
  if (FStateBackup && !FStateBackup->empty()) {
    // States leave the front in the order DestroyWnd pushed them, so items must return in that
    // order: of {checked, unchecked}, the first goes to item 0 and the second to item 1. Writing
    // the field directly avoids a cell repaint for each item.
    record->FState = static_cast<TStepCheckState>(FStateBackup->front());
    FStateBackup->pop_front();
  }
}

void TStepListBox::DeleteString(int Index) {
  // The record must go first; after the deletion this index means the next item, or none.
  FreeWrapper(Index);
  TCustomListBox::DeleteString(Index);
}

void TStepListBox::ResetContent() {
  const int count = GetItems()->Count();
  for (int i = 0; i < count; ++i) FreeWrapper(i);
  TCustomListBox::ResetContent();
}

void TStepListBox::SetFlat(bool Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  Invalidate();
}

void TStepListBox::CreateParams(TListBoxParams& Params) {
  TCustomListBox::CreateParams(Params);
  // Without an owner-draw style no draw requests would arrive and the check cells would stay
  // unpainted. An owner-draw style already chosen is kept.
  if (!(Params.Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) Params.Style |= LBS_OWNERDRAWFIXED;
}

void TStepListBox::CreateWnd() {
  TCustomListBox::CreateWnd();
  // States not taken by a re-added item are dropped.
  FStateBackup.reset();
  // The height is set by a message to the window, so each new window needs it again.
  ApplyTextItemHeight();
}

void TStepListBox::DestroyWnd() {
  const int count = GetItems()->Count();
  if (count > 0) {
    // Read before the inherited call, while the items and their records still exist. An empty list
    // makes no backup.
    FStateBackup = std::make_unique<std::deque<int>>();
    for (int i = 0; i < count; ++i) FStateBackup->push_back(GetItemState(i));
  }
  TCustomListBox::DestroyWnd();
}

void TStepListBox::ApplyTextItemHeight() {
  // Styles other than lbStandard keep the item height they were given.
  if (!HandleAllocated() || GetStyle() != lbStandard) return;
  TCanvas measure;
  measure.Font.Assign(*GetFont());
  Perform(LB_SETITEMHEIGHT, 0, measure.TextHeight("Wg"));
}

void TStepListBox::InvalidateCheckCell(int Index) {
  if (!HandleAllocated()) return;
  TRect r = ItemRect(Index);
  r.Left = r.Right - CheckCellWidth();
  InvalidateRect(&r, !GetControlStyle().Contains(csOpaque));
  // Paints now instead of waiting for a later message, so the new mark is on screen before
  // ToggleItemState raises OnClickCheck.
  Update();
}

void TStepListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  TCanvas& canvas = *Canvas();
  const int cw = CheckCellWidth();
  // Rect was cut short in CN_DRAWITEM, so the cell is taken from the full row. A row from 0 to 120
  // with ItemHeight 16 has cw 17: the text part ends at 103 and the cell fills 103 to 120.
  TRect cell = ItemRect(Index);
  cell.Left = cell.Right - cw;
  canvas.Brush.SetColor(CellColor);
  canvas.FillRect(cell);
  canvas.Brush.SetColor(clSilver);
  canvas.FillRect(Rect);
  if (State.Contains(odSelected)) {
    canvas.Brush.SetColor(clNavy);
    canvas.FillRect(Rect);
  }
  TCustomListBox::DrawItem(Index, Rect, State);
  canvas.Pen.SetColor(clWhite);
  canvas.MoveTo(Rect.Left, Rect.Bottom);
  // Adding cw carries the separators across the check cell to the end of the row.
  canvas.LineTo(Rect.Right + cw, Rect.Bottom);
  canvas.MoveTo(Rect.Left, Rect.Top);
  canvas.LineTo(Rect.Right + cw, Rect.Top);
  // Painted after the separators but one pixel inside the cell, so the lines stay visible around
  // it.
  if (Index < GetItems()->Count()) PaintCheckCell(canvas, cell, GetItemState(Index));
}

TRect TStepListBox::OpaqueRect() const { return GetColumns() == 0 ? GetItemsRect() : ItemRowsRect(); }

void TStepListBox::PaintCheckCell(TCanvas& Canvas, TRect Cell, TStepCheckState State) {
  TRect r = Cell;
  InflateRect(r, -1, -1);
  Canvas.Brush.SetColor(CellColor);
  Canvas.FillRect(r);
  // For a row 16 high the cell is 17 x 16. Shrinking it by 1 and then by 3 on each side leaves 9 x
  // 8, and the frame drawn on those edges covers 10 x 9 pixels.
  InflateRect(r, -3, -3);
  DrawSunkenFrame(Canvas, r);
  // Grayed shows the empty box, as unchecked does.
  if (State != scChecked) return;
  InflateRect(r, -1, -1);
  DrawRaisedMark(Canvas, r);
}

void TStepListBox::PaintEmptyRows(TCanvas& Canvas) {
  if (!Canvas.IsBound()) return;
  const int cw = CheckCellWidth(), ih = GetItemHeight();
  const TRect area = GetItemsRect();
  const int count = GetItems()->Count();
  const TRegion clip = Canvas.ClipRegion();
  // Rows lie inside the edge; their lower separators must not cover it.
  Canvas.IntersectClipRect(area);
  TRect row{area.Left, area.Top, area.Right, area.Top + ih};
  TRect cell{area.Right - cw, area.Top, area.Right, area.Top + cw};
  // Counted from the first visible row, so a scrolled list shows empty rows below its end too.
  for (int i = GetTopIndex(); row.Top < area.Bottom; ++i) {
    // Rows that hold items are stepped over, as DrawItem paints them. With 3 items, top index 1
    // and room for 5 rows, i runs from 1 to 5 and rows 3, 4 and 5 are painted as empty.
    if (i >= count) {
      Canvas.Brush.SetColor(clSilver);
      Canvas.FillRect(row);
      Canvas.Brush.SetColor(CellColor);
      Canvas.FillRect(cell);
      Canvas.Pen.SetColor(clWhite);
      Canvas.MoveTo(row.Left, row.Bottom);
      Canvas.LineTo(row.Right, row.Bottom);
      Canvas.MoveTo(row.Left, row.Top);
      Canvas.LineTo(row.Right, row.Top);
    }
    OffsetRect(row, 0, ih);
    OffsetRect(cell, 0, ih);
  }
  // Restores the clipping, so the inherited painting that follows is not confined to the items
  // area.
  Canvas.SetClipRegion(clip);
}

void TStepListBox::ToggleItemState(int Index) {
  // With no current item the space key passes -1, which ends here without an event.
  if (Index < 0 || Index >= GetItems()->Count()) return;
  TStepCheckState next;
  switch (GetItemState(Index)) {
    case scUnchecked: next = FAllowGrayed ? scGrayed : scChecked; break;
    case scChecked: next = scUnchecked; break;
    // Grayed goes on to checked even after AllowGrayed has been turned off, so an item cannot get
    // stuck in it.
    default: next = scChecked; break;
  }
  SetItemState(Index, next);
  DoClickCheck();
}

void TStepListBox::DoClickCheck() {
  if (FOnClickCheck) FOnClickCheck(this);
}

void TStepListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomListBox::MouseDown(Button, Shift, X, Y);
  const int index = ItemAtPos({X, Y}, true);
  if (index < 0 || !FCheckClick) return;
  const int cw = CheckCellWidth();
  // With the cell's right edge at 120 and cw 17, X = 103 gives d = 0 and is ignored, while 104 to
  // 119 give 1 to 16 and toggle.
  const int d = X - (ItemRect(index).Right - cw);
  // The cell's leftmost column belongs to the text area's side.
  if (d > 0 && d < cw) ToggleItemState(index);
}

void TStepListBox::KeyPress(char& Key) {
  TCustomListBox::KeyPress(Key);
  // Tested after the inherited call, which takes Key by reference, so a key changed there does not
  // toggle.
  if (Key == ' ') ToggleItemState(GetItemIndex());
}

void TStepListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_DRAWITEM:
      // Whatever draws the row's text part (DrawItem, OnDrawItem, the focus
      // rectangle) stays left of the check cell.
      reinterpret_cast<TDrawItemStruct*>(Message.LParam)->rcItem.Right -= CheckCellWidth();
      TCustomListBox::Dispatch(Message);
      break;
    case WM_PAINT:
      // Rows below the last item get no draw request of their own, so they are painted here.
      if (Canvas()) PaintEmptyRows(*Canvas());
      TCustomListBox::Dispatch(Message);
      break;
    case WM_DESTROY: {
      // The records are found through the item slots, so they must be freed while the window still
      // has its items. In a re-creation DestroyWnd has saved the states by now.
      const int count = GetItems()->Count();
      for (int i = 0; i < count; ++i) FreeWrapper(i);
      TCustomListBox::Dispatch(Message);
      break;
    }
    case CM_FONTCHANGED:
      TCustomListBox::Dispatch(Message);
      ApplyTextItemHeight();
      break;
    default:
      TCustomListBox::Dispatch(Message);
  }
}

const TClassInfo& TStepListBox::StaticClassInfo() {
  // Built once, on the first call; the table grows piece by piece because inherited properties
  // arrive in groups that are moved in between the class's own.
  static const TClassInfo info = [] {
    const TClassInfo& base = TCustomListBox::StaticClassInfo();
    std::vector<TPropInfo> props;
    props.push_back(EventProp("OnClickCheck", &TStepListBox::GetOnClickCheck, &TStepListBox::SetOnClickCheck));
    props.push_back(BooleanProp("CheckClick", &TStepListBox::GetCheckClick, &TStepListBox::SetCheckClick, true));
    props.push_back(Inherited(base, "Align"));
    props.push_back(BooleanProp("AllowGrayed", &TStepListBox::GetAllowGrayed, &TStepListBox::SetAllowGrayed, false));
    for (TPropInfo& p : InheritedAll(base, {"Anchors", "BiDiMode", "BorderStyle", "Color", "Columns", "Constraints",
                                            "Ctl3D", "DragCursor", "DragKind", "DragMode", "Enabled"}))
      props.push_back(std::move(p));
    props.push_back(BooleanProp("Flat", &TStepListBox::GetFlat, &TStepListBox::SetFlat, true));
    for (TPropInfo& p : InheritedAll(base, {"Font", "ImeMode", "ImeName", "IntegralHeight"}))
      props.push_back(std::move(p));
    // Always stored, as descriptions written elsewhere carry it.
    props.push_back(IntegerProp("ItemHeight", &TStepListBox::GetItemHeightSetting, &TStepListBox::SetItemHeight)
                        .InRange(0, MaxCoordinate));
    for (TPropInfo& p :
         InheritedAll(base, {"Items", "ParentBiDiMode",
                             "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
                             "Sorted", "Style", "TabOrder", "TabStop", "TabWidth", "Visible", "OnClick",
                             "OnDblClick", "OnEnter", "OnExit"}))
      props.push_back(std::move(p));
    return TClassInfo("TStepListBox", &base,
                      [](TComponent* owner) -> TComponent* { return TComponent::Create<TStepListBox>(owner); },
                      std::move(props));
  }();
  return info;
}

TAccessibleItem TStepListBox::AccessibleItem(int Index) const {
  using enum TAccessibleState;
  TAccessibleItem item = TCustomListBox::AccessibleItem(Index);
  item.States.Include(Checkable);
  item.States.Set(Checked, GetItemState(Index) == scChecked).Set(Indeterminate, GetItemState(Index) == scGrayed);
  return item;
}

bool TStepListBox::AccessibleItemAction(int Index) {
  // Aims at the middle of the cell: with cw 17 that is 8 left of the right edge, a d of 9 in
  // MouseDown, well inside the range that toggles.
  return PressItem(Index, ItemRect(Index).Right - CheckCellWidth() / 2);
}

}  // namespace sc
