/*
 * Draws a combo box's items as a framed list and turns mouse input into a highlighted row or a
 * choice. Items, row height and text colour are read from the combo at each use, so there is no
 * second copy to keep in step, but the combo must outlive this control. The only state kept here
 * is the highlighted row.
 */
#include "platform/stock/internal/ComboDropDown.h"

#include "platform/stock/ComboBox.h"

namespace sc {

TComboDropDown::TComboDropDown(TComboBox& Combo) : TCustomControl(nullptr), FCombo(Combo) {
  SetControlStyle({csOpaque});
  SetColor(clWindow);
  SetParentColor(false);
  SetParentFont(false);
  SetFont(Combo.GetFont());
}

void TComboDropDown::SetHotIndex(int Value) {
  // An index outside the list becomes -1, no highlighted row.
  if (Value < -1 || Value >= FCombo.GetItems()->Count()) Value = -1;
  if (Value == FHotIndex) return;
  FHotIndex = Value;
  Invalidate();
}

int TComboDropDown::RowAt(int X, int Y) const {
  // The outer pixel is the frame drawn by Paint, so rows begin at y = 1. With rows 16 high, y = 16
  // is row 0 and y = 17 is row 1.
  if (X < 1 || X >= GetWidth() - 1 || Y < 1) return -1;
  int row = (Y - 1) / FCombo.GetItemHeight();
  return row < FCombo.GetItems()->Count() ? row : -1;
}

void TComboDropDown::Paint() {
  TCanvas& canvas = *Canvas();
  TRect r = GetClientRect();
  canvas.Brush.SetColor(clBlack);
  canvas.FrameRect(r);
  InflateRect(r, -1, -1);
  canvas.Brush.SetColor(GetColor());
  canvas.FillRect(r);
  canvas.Font.Assign(*FCombo.GetFont());
  int height = FCombo.GetItemHeight();
  const TStrings& items = *FCombo.GetItems();
  for (int i = 0; i < items.Count(); ++i) {
    TRect row = Bounds(r.Left, r.Top + i * height, r.Width(), height);
    if (row.Top >= r.Bottom) break;
    canvas.Brush.SetColor(i == FHotIndex ? clHighlight : GetColor());
    canvas.Font.SetColor(i == FHotIndex ? clHighlightText : FCombo.GetFont()->GetColor());
    canvas.FillRect(row);
    row.Left += 2;
    DrawText(canvas.Handle(), items[i], -1, row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

bool TComboDropDown::DoMouse(const TMouseInput& Input) {
  const int row = RowAt(Input.Pos.x, Input.Pos.y);
  switch (Input.Action) {
    case TMouseAction::Down:
    case TMouseAction::DoubleClick:
      // Closing first: the choice may run handlers that expect the list gone.
      FCombo.CloseUp();
      if (row >= 0 && Input.Action == TMouseAction::Down && Input.Button == mbLeft) FCombo.ChooseItem(row);
      break;
    case TMouseAction::Move:
      if (row >= 0) SetHotIndex(row);
      break;
    case TMouseAction::Up:
    case TMouseAction::Wheel:
      break;
  }
  return false;
}

}  // namespace sc
