#include "platform/controls/CustomListBox.h"

#include <algorithm>
#include <cctype>

#include "platform/controls/internal/ListBoxStrings.h"
#include "platform/core/ClassInfo.h"
#include "platform/graphics/text/TextFlags.h"
#include "platform/windowing/FormEngine.h"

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
  Store();
  if (Value < -1 || Value >= FItems->Count()) ListIndexError(Value);
  if (Value == FItemIndex) return;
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
  if (FStore.Recorded()) RestoreItems();
}

void TCustomListBox::DestroyWnd() {
  if (HandleAllocated()) {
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
      FStandardHeight = 0;
      TCustomControl::Dispatch(Message);
      break;
    default:
      TCustomControl::Dispatch(Message);
  }
}

const TClassInfo& TCustomListBox::StaticClassInfo() {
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
  return PressItem(Index, (row.Left + row.Right) / 2);
}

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
  if (GetCount() == 0) return;
  FListBox.ResetContent();
  Changed();
}

void TCustomListBox::SetItems(TStrings* Value) {
  if (Value) FItems->Assign(*Value);
}

void TCustomListBox::AddItem(const std::string& Item, std::intptr_t AData) {
  int index = FItems->Add(Item);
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
  if (!FSorted) return;
  Store().Sort();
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
  return store.Holds(Index) ? store.Item(Index).Data : -1;
}

void TCustomListBox::SetItemData(int Index, std::intptr_t AData) {
  auto& store = Store();
  if (store.Holds(Index)) store.Item(Index).Data = AData;
}

int TCustomListBox::InsertString(int Index, const std::string& S) {
  auto& store = Store();
  const int count = store.LiveCount();
  if (Index < 0 || Index > count) Index = count;
  store.Insert(Index, S);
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
  const bool selected = FItemIndex == Index;
  const std::intptr_t data = GetItemData(Index);
  const int tag = store.Item(Index).Tag;
  DeleteString(Index);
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
  const TListBoxItemStore::TRecording saved = FStore.TakeRecording();
  ResetContent();
  for (const TListBoxItemStore::TItem& item : saved.Items) {
    const int at = AddString(item.Text);
    SetItemData(at, item.Data);
    FStore.Item(at).Tag = item.Tag;
  }
  const int count = FStore.LiveCount();
  FItemIndex = saved.ItemIndex < count ? saved.ItemIndex : -1;
  FTopIndex = std::clamp(saved.TopIndex, 0, MaxTopIndex());
  Invalidate();
}

void TCustomListBox::ListChanged() {
  const int count = FStore.LiveCount();
  if (FTopIndex >= count) {
    FTopIndex = 0;
    if (count > 0) MakeVisible(count - 1);
  }
  // A scrolled single column does not leave rows unused below its end.
  if (FColumns == 0) FTopIndex = std::min(FTopIndex, MaxTopIndex());
  Invalidate();
}

namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int TCustomListBox::GetItemHeight() const {
  if (FStyle != lbStandard || !HandleAllocated()) return FItemHeight;
  if (FStandardHeight > 0) return FStandardHeight;
  // An owner-drawn window asks for its rows once: ItemHeight answers.
  if (FListStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) return FItemHeight;
  if (FMeasuredHeight < 0 || !(FMeasuredFont == *GetFont())) {
    FMeasuredFont.Assign(*GetFont());
    TCanvas measure;
    measure.Font.Assign(*GetFont());
    FMeasuredHeight = std::max(1, measure.TextHeight("Wg"));
  }
  return FMeasuredHeight;
}

TRect TCustomListBox::GetItemsRect() const {
  TRect r = GetClientRect();
  if (FBorderStyle == bsSingle) InflateRect(r, -2, -2);
  if (HasScrollBar()) r.Right = std::max(r.Left, r.Right - TListScrollBar::Width);
  return r;
}

bool TCustomListBox::HasScrollBar() const {
  if (FColumns > 0) return false;
  TRect r = GetClientRect();
  if (FBorderStyle == bsSingle) InflateRect(r, -2, -2);
  const int rows = std::max(1, r.Height() / GetItemHeight());
  return FItems->Count() > rows;
}

TRect TCustomListBox::GetScrollBarRect() const {
  if (!HasScrollBar()) return {};
  TRect r = GetClientRect();
  if (FBorderStyle == bsSingle) InflateRect(r, -2, -2);
  r.Left = std::max(r.Left, r.Right - TListScrollBar::Width);
  return r;
}

int TCustomListBox::MaxTopIndex() const {
  const int count = FItems->Count();
  if (FColumns > 0) return std::max(0, count - 1);
  return std::max(0, count - RowsPerColumn());
}

TListScrollBar TCustomListBox::ScrollBar() const {
  const int rows = RowsPerColumn();
  return TListScrollBar(GetScrollBarRect(), FTopIndex, std::max(0, FItems->Count() - rows), rows);
}

int TCustomListBox::RowsPerColumn() const {
  return std::max(1, GetItemsRect().Height() / GetItemHeight());
}

int TCustomListBox::PageSize() const { return FColumns > 0 ? RowsPerColumn() * FColumns : RowsPerColumn(); }

TRect TCustomListBox::ItemRect(int Index) const {
  if (Index < 0 || Index > FItems->Count()) return {};
  TRect area = GetItemsRect();
  int height = GetItemHeight();
  int offset = Index - FTopIndex;
  if (FColumns > 0) {
    int rows = RowsPerColumn();
    int width = area.Width() / FColumns;
    int column = FloorDiv(offset, rows);
    int row = offset - column * rows;
    return Bounds(area.Left + column * width, area.Top + row * height, width, height);
  }
  return Bounds(area.Left, area.Top + offset * height, area.Width(), height);
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const {
  int count = FItems->Count();
  TRect area = GetItemsRect();
  if (area.Contains(Pos)) {
    int height = GetItemHeight();
    int row = (Pos.y - area.Top) / height;
    int index = -1;
    if (FColumns > 0) {
      int rows = RowsPerColumn();
      int width = area.Width() / FColumns;
      int column = width > 0 ? (Pos.x - area.Left) / width : FColumns;
      if (column < FColumns && row < rows) index = FTopIndex + column * rows + row;
    } else {
      index = FTopIndex + row;
    }
    if (index >= 0 && index < count) return index;
  }
  return Existing ? -1 : count;
}

int TCustomListBox::TabStopPixels() const {
  TCanvas measure;
  measure.Font.Assign(*GetFont());
  int units = FTabWidth > 0 ? FTabWidth : 32;
  return std::max(1, units * measure.TextMetrics().AveCharWidth / 4);
}

void TCustomListBox::MakeVisible(int Index) {
  int top = FTopIndex;
  if (FColumns > 0) {
    int rows = RowsPerColumn();
    int column = Index / rows;
    int first = top / rows;
    if (column < first) first = column;
    if (column >= first + FColumns) first = column - FColumns + 1;
    top = first * rows;
  } else {
    int rows = RowsPerColumn();
    if (Index < top) top = Index;
    if (Index >= top + rows) top = Index - rows + 1;
  }
  FTopIndex = top;
}

void TCustomListBox::PaintWindow(TCanvas& Canvas) { Perform(WM_PAINT); }

void TCustomListBox::Paint() {
  TCanvas& canvas = *Canvas();
  if (FBorderStyle == bsSingle) {
    TRect edge = GetClientRect();
    canvas.SunkenEdge(edge);
  }
  if (HasScrollBar()) ScrollBar().Paint(canvas, FScrollPressed);
  canvas.IntersectClipRect(GetItemsRect());
  PaintItems(canvas);
}

void TCustomListBox::PaintItems(TCanvas& Canvas) {
  int count = FItems->Count();
  bool focused = Focused();
  if (count == 0) {
    if (!focused) return;
    TDrawItemStruct request;
    request.itemState = ODS_FOCUS;
    request.hDC = &Canvas;
    request.rcItem = ItemRect(0);
    Perform(CN_DRAWITEM, 0, reinterpret_cast<std::intptr_t>(&request));
    return;
  }
  TRect area = GetItemsRect();
  int caret = CaretIndex();
  int last = FColumns > 0 ? std::min(count, FTopIndex + PageSize()) : count;
  for (int i = FTopIndex; i < last; ++i) {
    TRect r = ItemRect(i);
    if (r.Top >= area.Bottom) break;
    TDrawItemStruct request;
    request.itemID = i;
    request.itemState = (i == FItemIndex ? ODS_SELECTED : 0u) | (GetEnabled() ? 0u : ODS_DISABLED) |
                        (focused && i == caret ? ODS_FOCUS : 0u);
    request.hDC = &Canvas;
    request.rcItem = r;
    request.itemData = FStore.Item(i).Data;
    Perform(CN_DRAWITEM, 0, reinterpret_cast<std::intptr_t>(&request));
  }
}

void TCustomListBox::CNDrawItem(TDrawItemStruct& Request) {
  TCanvas& canvas = *Request.hDC;
  auto state = TOwnerDrawState::FromBits(Request.itemState & 0xFFFFu);
  canvas.Font.Assign(*GetFont());
  canvas.Brush.SetColor(GetColor());
  if (Request.itemID >= 0 && state.Contains(odSelected)) {
    canvas.Brush.SetColor(clHighlight);
    canvas.Font.SetColor(clHighlightText);
  } else if (state.Contains(odDisabled)) {
    canvas.Font.SetColor(clGrayText);
  }
  if (Request.itemID >= 0)
    DrawItem(Request.itemID, Request.rcItem, state);
  else
    canvas.FillRect(Request.rcItem);
  if (state.Contains(odFocused)) canvas.DrawFocusRect(Request.rcItem);
}

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  TCanvas& canvas = *Canvas();
  canvas.FillRect(Rect);
  if (Index < 0 || Index >= FItems->Count()) return;
  // The row already has the brush's colour: the text needs only its glyphs
  // (its cell lies inside the row), not that colour written again behind them.
  const TBrushStyle style = canvas.Brush.GetStyle();
  canvas.Brush.SetStyle(bsClear);
  DrawItemText(Index, Rect);
  canvas.Brush.SetStyle(style);
}

void TCustomListBox::DrawItemText(int Index, const TRect& Rect) {
  TCanvas& canvas = *Canvas();
  const std::string& text = FStore.Item(Index).Text;
  bool rightToLeft = UseRightToLeftAlignment();
  TRect r = Rect;
  if (rightToLeft)
    r.Right -= 2;
  else
    r.Left += 2;
  unsigned flags = DrawTextBiDiModeFlags(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (rightToLeft || text.find('\t') == std::string::npos) {
    DrawText(canvas.Handle(), text, -1, r, flags | DT_EXPANDTABS);
    return;
  }
  // Tab stops of our own width: each piece is drawn where its stop begins.
  int stop = TabStopPixels();
  int x = r.Left;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = text.find('\t', start);
    std::string_view piece(text.data() + start, (tab == std::string::npos ? text.size() : tab) - start);
    TRect pieceRect{x, r.Top, r.Right, r.Bottom};
    if (!piece.empty() && x < r.Right) DrawText(canvas.Handle(), piece, -1, pieceRect, flags);
    if (tab == std::string::npos) break;
    int advance = x - r.Left + canvas.TextWidth(piece);
    x = r.Left + (advance / stop + 1) * stop;
    start = tab + 1;
  }
}

TRect TCustomListBox::OpaqueRect() const { return OnDrawItem ? TRect{} : ItemRowsRect(); }

TRect TCustomListBox::ItemRowsRect() const {
  const int count = FItems->Count();
  if (FTopIndex < 0 || FTopIndex >= count) return {};
  const int last = std::min(count, FTopIndex + RowsPerColumn()) - 1;
  TRect r = ItemRect(FTopIndex);
  r.Bottom = ItemRect(last).Bottom;
  return IntersectRect(r, GetItemsRect());
}

void TCustomListBox::InvalidateItem(int Index) {
  if (Index < 0 || Index >= FItems->Count()) return;
  TRect r = IntersectRect(ItemRect(Index), GetItemsRect());
  if (!r.IsEmpty()) InvalidateRect(&r, !GetControlStyle().Contains(csOpaque));
}

bool TCustomListBox::ScrollBarMouseDown(TPoint Pos) {
  const TRect bar = GetScrollBarRect();
  if (!bar.Contains(Pos)) return false;
  const TListScrollBar scroll = ScrollBar();
  const int rows = RowsPerColumn();
  FScrollPressed = scroll.HitTest(Pos);
  switch (FScrollPressed) {
    case TListScrollBar::sbLineUp: SetTopIndex(FTopIndex - 1); break;
    case TListScrollBar::sbLineDown: SetTopIndex(FTopIndex + 1); break;
    case TListScrollBar::sbPageUp: SetTopIndex(FTopIndex - rows); break;
    case TListScrollBar::sbPageDown: SetTopIndex(FTopIndex + rows); break;
    case TListScrollBar::sbThumb: FThumbGrab = Pos.y - scroll.Thumb().Top; break;
    case TListScrollBar::sbNone: break;
  }
  InvalidateRect(&bar, false);
  return true;
}

void TCustomListBox::ScrollBarMouseMove(TPoint Pos) {
  SetTopIndex(ScrollBar().PositionAt(Pos.y - FThumbGrab));
}

bool TCustomListBox::MouseWheel(int Delta, TShiftState, TPoint) {
  // Three rows a notch of 120; a smooth wheel's small steps add up.
  FWheelRest += Delta;
  const int notches = FWheelRest / 120;
  FWheelRest -= notches * 120;
  if (notches) SetTopIndex(FTopIndex - notches * 3);
  return true;
}

bool TCustomListBox::DoMouse(const TMouseInput& Input) {
  const bool left = Input.Button == mbLeft;
  switch (Input.Action) {
    case TMouseAction::Down:
    case TMouseAction::DoubleClick:
      if (!left) break;
      // The scroll bar is the frame's: its presses are no clicks on the list.
      if (ScrollBarMouseDown(Input.Pos)) return false;
      SelectAt(Input.Pos);
      break;
    case TMouseAction::Up:
      if (left && (FScrollPressed != TListScrollBar::sbNone || FThumbGrab >= 0)) {
        FScrollPressed = TListScrollBar::sbNone;
        FThumbGrab = -1;
        Invalidate();
        return false;
      }
      break;
    case TMouseAction::Move:
      if (FThumbGrab >= 0) {
        ScrollBarMouseMove(Input.Pos);
        return false;
      }
      if (FScrollPressed != TListScrollBar::sbNone) return false;
      // Dragging with the button held selects what it passes over.
      if (TFormEngine* engine = Engine(); Input.Shift.Contains(ssLeft) && engine && engine->CaptureControl() == this)
        SelectAt(Input.Pos);
      break;
    case TMouseAction::Wheel:
      break;
  }
  return TCustomControl::DoMouse(Input);
}

void TCustomListBox::SelectAt(TPoint Pos) {
  int index = ItemAtPos(Pos, true);
  if (index >= 0 && index != FItemIndex) SetItemIndex(index);
}

void TCustomListBox::KeyDown(int& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  int count = FItems->Count();
  if (count == 0) return;
  int current = FItemIndex;
  int step = FColumns > 0 ? RowsPerColumn() : 1;
  int page = std::max(1, PageSize() - (FColumns > 0 ? 0 : 1));
  int next;
  switch (Key) {
    case VK_UP: next = current - 1; break;
    case VK_DOWN: next = current + 1; break;
    case VK_LEFT: next = current - step; break;
    case VK_RIGHT: next = current + step; break;
    case VK_PRIOR: next = current - page; break;
    case VK_NEXT: next = current + page; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    default: return;
  }
  if (current < 0 && Key != VK_HOME && Key != VK_END) next = 0;
  next = std::clamp(next, 0, count - 1);
  if (next == current) return;
  SetItemIndex(next);
  Click();
}

void TCustomListBox::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  const auto c = static_cast<unsigned char>(Key);
  if (!std::isalnum(c)) return;
  const int count = FItems->Count();
  for (int step = 1; step <= count; ++step) {
    const int i = (std::max(FItemIndex, -1) + step) % count;
    const std::string& text = (*FItems)[i];
    if (!text.empty() && std::tolower(static_cast<unsigned char>(text[0])) == std::tolower(c)) {
      if (i != FItemIndex) {
        SetItemIndex(i);
        Click();
      }
      return;
    }
  }
}

bool TCustomListBox::WantsKey(int Key) const {
  switch (Key) {
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
      return true;
    default:
      return false;
  }
}

void TCustomListBox::DoEnter() {
  InvalidateItem(CaretIndex());
  if (FItems->Count() == 0) Invalidate();
  TCustomControl::DoEnter();
}

void TCustomListBox::DoExit() {
  InvalidateItem(CaretIndex());
  if (FItems->Count() == 0) Invalidate();
  TCustomControl::DoExit();
}

bool TCustomListBox::PressItem(int Index, int X) {
  if (Index < 0 || Index >= FItems->Count() || !GetEnabled()) return false;
  if (IntersectRect(ItemRect(Index), GetItemsRect()) != ItemRect(Index)) SetTopIndex(Index);
  const TRect row = ItemRect(Index);
  AccessiblePress(X, (row.Top + row.Bottom) / 2);
  return true;
}

}  // namespace sc
