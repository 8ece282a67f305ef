/*
 * Draws the list and tells which part of it needs drawing again. Paint draws the frame and scroll
 * bar, then PaintItems sends a CN_DRAWITEM request for each row in view. CNDrawItem answers such a
 * request by setting the colours, calling DrawItem and adding the focus frame. DrawItem leaves the
 * row to OnDrawItem if that is set, and otherwise fills it and draws its text.
 */
#include "platform/controls/CustomListBox.h"

#include <algorithm>

#include "platform/graphics/text/TextFlags.h"

namespace sc {

void TCustomListBox::PaintWindow(TCanvas& Canvas) { Perform(WM_PAINT); }

void TCustomListBox::Paint() {
  TCanvas& canvas = *Canvas();
  if (FBorderStyle == bsSingle) {
    TRect edge = GetClientRect();
    canvas.SunkenEdge(edge);
  }
  if (HasScrollBar()) ScrollBar().Paint(canvas, FScrollPressed);
  // Clipping comes after the edge and scroll bar, which lie outside the items' area and would be
  // cut away.
  canvas.IntersectClipRect(GetItemsRect());
  PaintItems(canvas);
}

void TCustomListBox::PaintItems(TCanvas& Canvas) {
  int count = FItems->Count();
  bool focused = Focused();
  if (count == 0) {
    // An empty list draws only a focus frame, where its first row would be.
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
  // Columns need a fixed end, as their rows start again at the top and never reach the test below:
  // top 10, 5 rows and 3 columns end before 25. A single column runs on until a row starts below
  // the area.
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
  // Font and brush are set again for each row, so that the highlight colours of one do not carry
  // over to the next.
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
    // The handler replaces the background fill as well as the text.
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
  // The next row's fill uses this same brush, so its style is put back.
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
  // Only left-to-right text with tabs is placed piece by piece; other text is drawn in one call.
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
    // Moves to the next stop strictly beyond the text: with stops every 48 pixels, an advance of
    // 50 gives 96, and so does one of exactly 48.
    x = r.Left + (advance / stop + 1) * stop;
    start = tab + 1;
  }
}

// With a handler set nothing is promised, since the handler decides which pixels it covers.
TRect TCustomListBox::OpaqueRect() const { return OnDrawItem ? TRect{} : ItemRowsRect(); }

TRect TCustomListBox::ItemRowsRect() const {
  const int count = FItems->Count();
  if (FTopIndex < 0 || FTopIndex >= count) return {};
  // Counts whole rows only, so a partly visible last row is left out; with several columns the
  // result covers just the first.
  const int last = std::min(count, FTopIndex + RowsPerColumn()) - 1;
  TRect r = ItemRect(FTopIndex);
  r.Bottom = ItemRect(last).Bottom;
  return IntersectRect(r, GetItemsRect());
}

void TCustomListBox::InvalidateItem(int Index) {
  if (Index < 0 || Index >= FItems->Count()) return;
  TRect r = IntersectRect(ItemRect(Index), GetItemsRect());
  // A row scrolled out of view has an empty intersection and needs no repaint.
  if (!r.IsEmpty()) InvalidateRect(&r, !GetControlStyle().Contains(csOpaque));
}

}  // namespace sc
