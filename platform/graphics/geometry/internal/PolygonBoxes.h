#pragma once
#include <pixman.h>

#include <span>
#include <vector>

#include "platform/graphics/geometry/Region.h"
#include "platform/graphics/geometry/Types.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// The pixels whose centres lie inside the polygon (even-odd or nonzero rule)
// as pixman's banded boxes: one band per row, rows with equal spans merged.
// Replaces the contents of `boxes`. Coordinates are limited to +-2^28.
void PolygonBoxes(std::span<const TPoint> points, TPolyFillMode mode, std::vector<pixman_box32_t>& boxes);

#pragma GCC visibility pop

}  // namespace sc
