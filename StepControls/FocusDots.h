#pragma once
#include <span>
#include <vector>

#include "platform/graphics/canvas/Canvas.h"

namespace sc {

// The keyboard focus of a step control: a dotted line along a closed polygon,
// its pixels alternately black and white so that it shows on any colour.
void DrawFocusDots(TCanvas& Canvas, std::span<const TPoint> Polygon);

// The closed polygon moved Inset pixels inwards along every edge.
std::vector<TPoint> InsetPolygon(std::span<const TPoint> Polygon, int Inset);

}  // namespace sc
