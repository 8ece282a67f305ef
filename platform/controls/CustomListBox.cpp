/*
 * Keeps a list box's selection, scroll position and settings, and carries its items across the
 * re-creation of its window. Settings that shape the window go through RecreateWnd: DestroyWnd
 * records the items, WM_DESTROY empties the list, and CreateWnd works out the styles anew and
 * restores the recording. Selection and scrolling only change an index and repaint. Dispatch ties
 * the window's messages to this state, and the accessibility methods report rows from the same
 * geometry.
 */
#include "platform/controls/CustomListBox.h"

#include <algorithm>

#include "platform/controls/internal/ListBoxStrings.h"
#include "platform/core/ClassInfo.h"

namespace sc {

const TEnumInfo ListBoxStyleInfo{"TListBoxStyle", {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable"}};
const TEnumInfo ImeModeInfo{"TImeMode",
                            {"imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha", "imAlpha", "imHira",
                             "imSKata", "imKata", "imChinese", "imSHanguel", "imHanguel"}};

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TListBoxStrings>(*this)) {
  FWidth = 121;
  FHeight = 97;
  SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks});
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::SetItemIndex(int Value) {
  // Called for its effect: recorded items come back first, so the range check and the comparison
  // below see the live list.
  Store();
  if (Value < -1 || Value >= FItems->Count()) ListIndexError(Value);
  if (Value == FItemIndex) return;
  // Without a selection the caret sits on row 0 of a non-empty list, so that row must lose its
  // focus look too: going from -1 to 3 repaints rows 0 and 3.
  int oldCaret = CaretIndex();
  int oldSelected = FItemIndex;
  FItemIndex = Value;
  int oldTop = FTopIndex;
  if (Value >= 0) MakeVisible(Value);
  if (FTopIndex != oldTop) {
    Invalidate();
    return;
  }
  InvalidateItem(oldSelected);
  InvalidateItem(oldCaret);
  InvalidateItem(Value);
}

void TCustomListBox::SetTopIndex(int Value) {
  Store();
  Value = std::clamp(Value, 0, MaxTopIndex());
  // In the multi-column layout the top index must begin a column: with 5 rows per column, 13
  // becomes 10.
  if (FColumns > 0) Value -= Value % RowsPerColumn();
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  Invalidate();
}

void TCustomListBox::SetItemHeight(int Value) {
  if (Value < 1 || Value == FItemHeight) return;
  FItemHeight = Value;
  RecreateWnd();
  Invalidate();
}

void TCustomListBox::SetColumns(int Value) {
  if (Value < 0 || Value == FColumns) return;
  // Only a change between zero and non-zero alters LBS_MULTICOLUMN. Going from 0 to 3 re-creates
  // an existing window, which restores the top item and selection; going from 2 to 3 just lays out
  // again below.
  const bool layoutChanged = (Value == 0) != (FColumns == 0);
  FColumns = Value;
  if (layoutChanged && HandleAllocated()) {
    RecreateWnd();
    return;
  }
  FTopIndex = 0;
  if (FItemIndex >= 0) MakeVisible(FItemIndex);
  Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  RecreateWnd();
  Invalidate();
}

void TCustomListBox::SetTabWidth(int Value) {
  if (Value < 0 || Value == FTabWidth) return;
  FTabWidth = Value;
  RecreateWnd();
  Invalidate();
}

void TCustomListBox::SetIntegralHeight(bool Value) {
  if (Value == FIntegralHeight) return;
  FIntegralHeight = Value;
  RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  RecreateWnd();
  Invalidate();
}

int TCustomListBox::CaretIndex() const {
  if (FItemIndex >= 0) return FItemIndex;
  return FStore.LiveCount() == 0 ? -1 : 0;
}

void TCustomListBox::CreateParams(TListBoxParams& Params) {
  Params.Style = 0;
  if (FSorted) Params.Style |= LBS_SORT;
  if (FStyle == lbOwnerDrawFixed) Params.Style |= LBS_OWNERDRAWFIXED;
  if (FStyle == lbOwnerDrawVariable) Params.Style |= LBS_OWNERDRAWVARIABLE;
  if (FTabWidth > 0) Params.Style |= LBS_USETABSTOPS;
  if (!FIntegralHeight) Params.Style |= LBS_NOINTEGRALHEIGHT;
  if (FColumns > 0) Params.Style |= LBS_MULTICOLUMN;
}

void TCustomListBox::CreateWnd() {
  TListBoxParams params;
  CreateParams(params);
  FListStyle = params.Style;
  TCustomControl::CreateWnd();
  // Items added before the first window are not a recording and stay in the store as they are.
  if (FStore.Recorded()) RestoreItems();
}

void TCustomListBox::DestroyWnd() {
  if (HandleAllocated()) {
    // Recorded first, since the WM_DESTROY handler clears the store, the selection and the top
    // index; kept in a local until that has run. The inherited call comes last because these steps
    // need the window.
    TListBoxItemStore::TRecording recording = RecordItems();
    Perform(WM_DESTROY);
    FStore.Record(std::move(recording));
  }
  TCustomControl::DestroyWnd();
}

void TCustomListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      Paint();
      break;
    case CN_DRAWITEM:
      CNDrawItem(*reinterpret_cast<TDrawItemStruct*>(Message.LParam));
      break;
    case LB_SETITEMHEIGHT:
      // The standard style keeps its override apart from ItemHeight, which the other styles change
      // directly and without a new window. Heights of zero or less are ignored.
      if (Message.LParam > 0) {
        if (FStyle == lbStandard)
          FStandardHeight = static_cast<int>(Message.LParam);
        else
          FItemHeight = static_cast<int>(Message.LParam);
        Invalidate();
      }
      break;
    case LB_GETITEMHEIGHT:
      Message.Result = GetItemHeight();
      break;
    case WM_DESTROY:
      // The window's list goes with it.
      FStore.Clear();
      // What belonged to the window goes back to its idle value; ItemHeight, Columns and the other
      // settings stay for the next one.
      FItemIndex = -1;
      FTopIndex = 0;
      FStandardHeight = 0;
      FScrollPressed = TListScrollBar::sbNone;
      FThumbGrab = -1;
      FListStyle = 0;
      TCustomControl::Dispatch(Message);
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Invalidate();
      TCustomControl::Dispatch(Message);
      break;
    case CM_FONTCHANGED:
      // Drops a height set by LB_SETITEMHEIGHT, so the standard row height follows the new font.
      FStandardHeight = 0;
      TCustomControl::Dispatch(Message);
      break;
    default:
      TCustomControl::Dispatch(Message);
  }
}

const TClassInfo& TCustomListBox::StaticClassInfo() {
  // ItemHeight is read through GetItemHeightSetting, as GetItemHeight gives the height in use,
  // which depends on style and font.
  static const TClassInfo info(
      "TCustomListBox", &TCustomControl::StaticClassInfo(), nullptr, {},
      {InheritedWithDefault(TCustomControl::StaticClassInfo(), "Color", prop_detail::IntToIdent(clWindow, ColorIdents)),
       InheritedWithDefault(TCustomControl::StaticClassInfo(), "ParentColor", TValue::Ident("False")),
       InheritedWithDefault(TCustomControl::StaticClassInfo(), "TabStop", TValue::Ident("True")),
       EnumProp<TBorderStyle>("BorderStyle", BorderStyleInfo, &TCustomListBox::GetBorderStyle,
                              &TCustomListBox::SetBorderStyle, bsSingle),
       IntegerProp("Columns", &TCustomListBox::GetColumns, &TCustomListBox::SetColumns, 0).InRange(0, MaxCoordinate),
       BooleanProp("Ctl3D", &TCustomListBox::GetCtl3D, &TCustomListBox::SetCtl3D, true),
       EnumProp<TImeMode>("ImeMode", ImeModeInfo, &TCustomListBox::GetImeMode, &TCustomListBox::SetImeMode,
                          imDontCare),
       StringProp("ImeName", &TCustomListBox::GetImeName, &TCustomListBox::SetImeName, std::string()),
       BooleanProp("IntegralHeight", &TCustomListBox::GetIntegralHeight, &TCustomListBox::SetIntegralHeight,
                   false),
       IntegerProp("ItemHeight", &TCustomListBox::GetItemHeightSetting, &TCustomListBox::SetItemHeight, 16)
           .InRange(0, MaxCoordinate),
       ClassProp("Items", &TCustomListBox::GetItems),
       BooleanProp("ParentCtl3D", &TCustomListBox::GetParentCtl3D, &TCustomListBox::SetParentCtl3D, true),
       BooleanProp("Sorted", &TCustomListBox::GetSorted, &TCustomListBox::SetSorted, false),
       EnumProp<TListBoxStyle>("Style", ListBoxStyleInfo, &TCustomListBox::GetStyle, &TCustomListBox::SetStyle,
                               lbStandard),
       IntegerProp("TabWidth", &TCustomListBox::GetTabWidth, &TCustomListBox::SetTabWidth, 0).InRange(0, MaxCoordinate)});
  return info;
}

int TCustomListBox::AccessibleItemCount() const { return FItems->Count(); }

TAccessibleItem TCustomListBox::AccessibleItem(int Index) const {
  using enum TAccessibleState;
  TAccessibleItem item;
  item.Name = FItems->Get(Index);
  // A row counts as showing only when it lies wholly in the items area: a row from 90 to 106 does
  // not, if the area ends at 95. The call is qualified because the using enum above makes plain
  // Showing an enumerator.
  const bool shown = IntersectRect(ItemRect(Index), GetItemsRect()) == ItemRect(Index) && TControl::Showing();
  item.States = {Selectable, Visible};
  item.States.Set(Selected, Index == FItemIndex).Set(Showing, shown);
  item.States.Set(Enabled, GetEnabled()).Set(Sensitive, GetEnabled());
  const TPoint o = ClientOrigin();
  item.Bounds = Offset(ItemRect(Index), o.x, o.y);
  return item;
}

bool TCustomListBox::AccessibleItemAction(int Index) {
  const TRect row = ItemRect(Index);
  // Pressed at the middle of the row's width: 60 for a row from 2 to 119.
  return PressItem(Index, (row.Left + row.Right) / 2);
}

}  // namespace sc
