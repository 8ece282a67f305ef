/*
 * Works out where the rows of the list lie and which of them are in view. Positions are counted
 * from FTopIndex, the first visible item, in steps of the item height. Painting, hit testing and
 * scrolling share these rectangles, which keeps them agreed on a row's place. The rectangles are
 * worked out afresh at each call; only the text height measured for a font is kept.
 */
#include "platform/controls/CustomListBox.h"

#include <algorithm>

namespace sc {

namespace {

// Rounds down for a positive b, where plain division rounds towards zero: FloorDiv(-1, 5) is -1,
// not 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int TCustomListBox::GetItemHeight() const {
  if (FStyle != lbStandard || !HandleAllocated()) return FItemHeight;
  if (FStandardHeight > 0) return FStandardHeight;
  // An owner-drawn window asks for its rows once: ItemHeight answers.
  if (FListStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) return FItemHeight;
  // The measured height is kept until the font differs; a negative value forces a measurement.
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
  // The bordered area is worked out here again because GetItemsRect calls HasScrollBar: using it
  // would recurse without end.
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
  // An index equal to the count is let through, since PaintItems asks for row 0 of an empty list.
  if (Index < 0 || Index > FItems->Count()) return {};
  TRect area = GetItemsRect();
  int height = GetItemHeight();
  int offset = Index - FTopIndex;
  if (FColumns > 0) {
    int rows = RowsPerColumn();
    int width = area.Width() / FColumns;
    // With 5 rows and top item 10, item 9 has offset -1 and so gets column -1, row 4, just left of
    // the visible area.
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
      // Columns ignore the strip below their last whole row; a single column also accepts a partly
      // visible last row.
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
  // Tab widths count quarters of the average character width: 32 units at 6 pixels give 48. The
  // minimum of 1 protects the division in DrawItemText.
  return std::max(1, units * measure.TextMetrics().AveCharWidth / 4);
}

void TCustomListBox::MakeVisible(int Index) {
  int top = FTopIndex;
  if (FColumns > 0) {
    int rows = RowsPerColumn();
    int column = Index / rows;
    int first = top / rows;
    if (column < first) first = column;
    // With 5 rows, 3 columns and top 0, item 17 lies in column 3, so column 1 becomes the first
    // and top becomes 5.
    if (column >= first + FColumns) first = column - FColumns + 1;
    top = first * rows;
  } else {
    int rows = RowsPerColumn();
    if (Index < top) top = Index;
    if (Index >= top + rows) top = Index - rows + 1;
  }
  // Nothing is repainted here; ListChanged invalidates after its call.
  FTopIndex = top;
}

}  // namespace sc
