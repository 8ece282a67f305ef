/*
 * Adds a three-state check box to each row of a list box. The state lives in the item's tag, so
 * the class keeps no list of its own. Mouse and space key both go through ToggleState, which picks
 * the next state, stores it with SetState and then raises the event. Drawing hooks into the
 * CN_DRAWITEM message: the box is painted first, and the base class gets the rest of the row.
 */
#include "platform/stock/CheckListBox.h"

#include "platform/core/ClassInfo.h"

namespace sc {

const TEnumInfo CheckBoxStateInfo{"TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"}};

namespace {
constexpr int BoxSize = 13;

// The classic check mark, one string per row of the 7 x 7 glyph.
constexpr const char* CheckGlyph[] = {
    "......X",
    ".....XX",
    "X...XXX",
    "XX.XXX.",
    "XXXXX..",
    ".XXX...",
    "..X....",
};
}  // namespace

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

// The tag holds the enum value itself, so the tags of this list's items are taken: another use of
// them would change the boxes.
TCheckBoxState TCheckListBox::GetState(int Index) const {
  return static_cast<TCheckBoxState>(GetItemTag(Index));
}

// Raises no event: OnClickCheck comes from ToggleState, so code that sets a state does not trigger
// its own handler.
void TCheckListBox::SetState(int Index, TCheckBoxState Value) {
  if (GetState(Index) == Value) return;
  SetItemTag(Index, Value);
  InvalidateCheck(Index);
}

void TCheckListBox::InvalidateCheck(int Index) {
  TRect r = ItemRect(Index);
  r.Right = r.Left + CheckWidth();
  // Cut to the visible items area; a row scrolled out of it leaves an empty rectangle and nothing
  // to repaint.
  r = IntersectRect(r, GetItemsRect());
  if (!r.IsEmpty()) InvalidateRect(&r, false);
}

void TCheckListBox::ToggleState(int Index) {
  // The space key passes GetItemIndex() unchecked, which is negative when no item is selected.
  if (Index < 0 || Index >= GetItems()->Count()) return;
  TCheckBoxState next;
  switch (GetState(Index)) {
    case cbUnchecked: next = FAllowGrayed ? cbGrayed : cbChecked; break;
    case cbGrayed: next = cbChecked; break;
    default: next = cbUnchecked; break;
  }
  SetState(Index, next);
  ClickCheck();
}

void TCheckListBox::ClickCheck() {
  if (FOnClickCheck) FOnClickCheck(this);
}

void TCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomListBox::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  int index = ItemAtPos({X, Y}, true);
  if (index < 0) return;
  TRect r = ItemRect(index);
  // Measured from the row's own left edge: for a row that starts at x 0, a press at x 14 toggles
  // and one at x 15 only selects.
  if (X >= r.Left && X < r.Left + CheckWidth()) ToggleState(index);
}

void TCheckListBox::KeyPress(char& Key) {
  TCustomListBox::KeyPress(Key);
  if (Key == ' ') ToggleState(GetItemIndex());
}

void TCheckListBox::DrawCheck(TCanvas& Canvas, const TRect& Row, TCheckBoxState State, bool Enabled) {
  TRect area{Row.Left, Row.Top, Row.Left + CheckWidth(), Row.Bottom};
  Canvas.Brush.SetColor(GetColor());
  Canvas.FillRect(area);
  // Centres the box in the row's height: in a row 16 high it starts (16 - 13) / 2 = 1 pixel down.
  TRect box = Bounds(area.Left + 1, Row.Top + (Row.Height() - BoxSize) / 2, BoxSize, BoxSize);
  Canvas.SunkenEdge(box);
  // A disabled list shares the dim colours with the grayed state; the mark is drawn for both
  // cbChecked and cbGrayed.
  bool dim = State == cbGrayed || !Enabled;
  Canvas.Brush.SetColor(dim ? clBtnFace : clWindow);
  Canvas.FillRect(box);
  if (State == cbUnchecked) return;
  TColor mark = dim ? clBtnShadow : clWindowText;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x)
      if (CheckGlyph[y][x] == 'X') Canvas.SetPixel(box.Left + 1 + x, box.Top + 1 + y, mark);
}

void TCheckListBox::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_DRAWITEM) {
    auto& request = *reinterpret_cast<TDrawItemStruct*>(Message.LParam);
    if (request.itemID >= 0 && request.itemID < GetItems()->Count()) {
      DrawCheck(*request.hDC, request.rcItem, GetState(request.itemID), GetEnabled());
      // Narrows the row in the request itself, so the base class, called below, draws its text and
      // selection to the right of the box. The box must be drawn before this, from the full row.
      request.rcItem.Left += CheckWidth();
    }
  }
  TCustomListBox::Dispatch(Message);
}

const TClassInfo& TCheckListBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    const TClassInfo& base = TCustomListBox::StaticClassInfo();
    std::vector<TPropInfo> props =
        InheritedAll(base, {"Align", "Anchors", "BiDiMode", "Columns", "Constraints", "Color", "Enabled", "Font",
                            "ItemHeight", "Items", "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint",
                            "ShowHint", "Sorted", "Style", "TabOrder", "TabStop", "TabWidth", "Visible", "OnClick"});
    props.push_back(EventProp("OnClickCheck", &TCheckListBox::GetOnClickCheck, &TCheckListBox::SetOnClickCheck));
    for (const char* name : {"OnDblClick", "OnEnter", "OnExit"}) props.push_back(Inherited(base, name));
    return TClassInfo("TCheckListBox", &base,
                      [](TComponent* owner) -> TComponent* { return TComponent::Create<TCheckListBox>(owner); },
                      std::move(props));
  }();
  return info;
}

TAccessibleItem TCheckListBox::AccessibleItem(int Index) const {
  TAccessibleItem item = TCustomListBox::AccessibleItem(Index);
  item.States.Include(TAccessibleState::Checkable);
  item.States.Set(TAccessibleState::Checked, GetState(Index) == cbChecked);
  item.States.Set(TAccessibleState::Indeterminate, GetState(Index) == cbGrayed);
  return item;
}

// Aims the press 15 / 2 = 7 pixels into the row, inside the check area, so that it toggles the box
// and does not just select.
bool TCheckListBox::AccessibleItemAction(int Index) { return PressItem(Index, ItemRect(Index).Left + CheckWidth() / 2); }

}  // namespace sc
