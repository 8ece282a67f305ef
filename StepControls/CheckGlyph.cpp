/*
 * Draws a two-part check box look in plain pen lines, changing the canvas's pen and brush colours
 * without restoring them.
 */
#include "StepControls/CheckGlyph.h"

namespace sc {

void DrawSunkenFrame(TCanvas& Canvas, const TRect& R) {
  Canvas.Pen.SetColor(clBlack);
  Canvas.MoveTo(R.Left, R.Bottom);
  Canvas.LineTo(R.Left, R.Top);
  Canvas.LineTo(R.Right, R.Top);
  Canvas.Pen.SetColor(clWhite);
  Canvas.LineTo(R.Right, R.Bottom);
  Canvas.LineTo(R.Left, R.Bottom);
}

void DrawRaisedMark(TCanvas& Canvas, const TRect& R) {
  Canvas.Brush.SetColor(clGray);
  // The fill comes first, since it would cover the left and top edge lines.
  Canvas.FillRect(R);
  Canvas.MoveTo(R.Left, R.Bottom);
  Canvas.Pen.SetColor(clBtnHighlight);
  Canvas.LineTo(R.Left, R.Top);
  Canvas.LineTo(R.Right, R.Top);
  Canvas.Pen.SetColor(clBlack);
  Canvas.LineTo(R.Right, R.Bottom);
  Canvas.LineTo(R.Left, R.Bottom);
}

}  // namespace sc
