/*
 * Turns mouse, wheel and key input into scrolling and selection. A left press is offered to the
 * scroll bar first and selects an item only if the bar does not take it. FScrollPressed and
 * FThumbGrab carry a scroll bar press through the moves until the button is released. Keys work
 * out a new index, keep it within the list and report a change through Click.
 */
#include "platform/controls/CustomListBox.h"

#include <algorithm>
#include <cctype>

#include "platform/windowing/FormEngine.h"

namespace sc {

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
    // Keeps the distance from the thumb's top to the pointer, so that the thumb does not jump:
    // pressed at 46 with its top at 40, the grab is 6, and a move to 60 asks for the position at
    // 54.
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
  // Division rounds towards zero in both directions: a rest of 150 gives one notch and keeps 30, a
  // rest of -150 gives minus one and keeps -30.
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
      // Both fields are reset together, since a thumb press sets both; a grab of -1 means that no
      // drag is under way.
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
      // A press that began on an arrow or page area must not turn into a selecting drag.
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
  // Skipping the current index keeps a drag within one row from selecting it again at each move.
  if (index >= 0 && index != FItemIndex) SetItemIndex(index);
}

void TCustomListBox::KeyDown(int& Key, TShiftState Shift) {
  // The inherited handler runs first and gets Key by reference, so the switch below acts on
  // whatever it leaves there.
  TCustomControl::KeyDown(Key, Shift);
  int count = FItems->Count();
  // An empty list has to leave here: the clamp below would get an upper bound of -1.
  if (count == 0) return;
  int current = FItemIndex;
  int step = FColumns > 0 ? RowsPerColumn() : 1;
  // A page in a single column is one row short, so one row stays in view as a guide: 6 rows move
  // by 5.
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
  // With nothing selected, the arrow and page keys start at the first item.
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
    // The search starts after the selected item and wraps round, reaching that item last: with 4
    // items and item 2 selected it tries 3, 0, 1, 2. With no selection it starts at 0.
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
  // InvalidateItem does nothing for an empty list, yet its focus frame must appear or vanish too.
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
  // A row cut off by the edge is scrolled to the top first; its rectangle is then read again
  // because scrolling moved it.
  if (IntersectRect(ItemRect(Index), GetItemsRect()) != ItemRect(Index)) SetTopIndex(Index);
  const TRect row = ItemRect(Index);
  AccessiblePress(X, (row.Top + row.Bottom) / 2);
  return true;
}

}  // namespace sc
