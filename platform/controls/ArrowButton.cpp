/*
 * Paints a button face with a small arrow built from four one-pixel-high rectangles.
 */
#include "platform/controls/ArrowButton.h"

namespace sc {

void DrawArrowButton(TCanvas& Canvas, const TRect& R, bool PointsUp, bool Pressed, TColor Arrow) {
  TRect face = R;
  if (Pressed) {
    Canvas.Frame3D(face, clBtnShadow, clBtnShadow, 1);
  } else {
    Canvas.Frame3D(face, cl3DLight, cl3DDkShadow, 1);
    Canvas.Frame3D(face, clBtnHighlight, clBtnShadow, 1);
  }
  Canvas.Brush.SetColor(clBtnFace);
  Canvas.FillRect(face);
  const int shift = Pressed ? 1 : 0;
  // Centred in R, not in the framed face: in a 16 x 16 button at the origin the arrow starts at
  // (4, 6), or (5, 7) when pressed.
  const int left = R.Left + (R.Width() - 7) / 2 + shift;
  const int top = R.Top + (R.Height() - 4) / 2 + shift;
  Canvas.Brush.SetColor(Arrow);
  for (int row = 0; row < 4; ++row) {
    // Pointing up, the insets 3, 2, 1, 0 give rows 1, 3, 5 and 7 pixels wide; pointing down, the
    // same rows come in reverse.
    const int inset = PointsUp ? 3 - row : row;
    Canvas.FillRect({left + inset, top + row, left + 7 - inset, top + row + 1});
  }
}

}  // namespace sc
