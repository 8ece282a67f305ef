#pragma once
#include "platform/graphics/canvas/Canvas.h"

namespace sc {

// The step controls' check box look. Both draw on the rectangle's own edge
// lines, so a frame on (L, T, R, B) covers (R - L + 1) x (B - T + 1) pixels.
// A sunken frame: black on the left and top, white on the right and bottom.
void DrawSunkenFrame(TCanvas& Canvas, const TRect& R);
// A raised mark: grey fill, highlight on the left and top, black on the
// right and bottom. Leaves the brush grey and the pen black.
void DrawRaisedMark(TCanvas& Canvas, const TRect& R);

}  // namespace sc
