#pragma once
#include "platform/graphics/canvas/Canvas.h"

namespace sc {

// A classic push button face with a 7 x 4 arrow triangle centred on it:
// raised, or flat-framed and the arrow moved down and right when pressed.
// Drop-down buttons and scroll bar arrows share it.
void DrawArrowButton(TCanvas& Canvas, const TRect& R, bool PointsUp, bool Pressed, TColor Arrow = clBtnText);

}  // namespace sc
