#pragma once
#include <pixman.h>

#include <algorithm>
#include <cstdint>

#include "platform/graphics/geometry/Region.h"
#include "platform/graphics/pixels/Surface.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Writes the runs of a thin line through a clip region (surface
// coordinates). The band of the clip holding the current row is kept from
// one run to the next, so a line costs a step per row rather than a search
// of the clip per run: slanted clips have a band for every row.
class TClipBands {
public:
  TClipBands(const TRegion& clip, TSurface& surface);
  // Pixels [x0, x1) of row y, and [y0, y1) of column x.
  void Row(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel);
  // Inline: a steep line writes a short run per column, where a call's
  // set-up would cost more than the run.
  void Column(std::int64_t x, std::int64_t y0, std::int64_t y1, std::uint32_t pixel) {
    if (x < 0 || x >= FSurface.Width()) return;
    std::int64_t y = std::max<std::int64_t>(y0, 0);
    const std::int64_t end = std::min<std::int64_t>(y1, FSurface.Height());
    if (y >= end) return;
    Locate(static_cast<int>(y));
    const std::size_t stride = static_cast<std::size_t>(FSurface.Width());
    const pixman_box32_t* const last = FBoxes + FCount;
    // Band by band: whether x lies in one of its boxes, then all its rows at once.
    for (const pixman_box32_t* band = FBoxes + FBand; band != last && y < end;) {
      const int top = band->y1;
      const std::int64_t bottom = std::min<std::int64_t>(band->y2, end);
      bool inside = false;
      const pixman_box32_t* next = band;
      for (; next != last && next->y1 == top; ++next) inside = inside || (next->x1 <= x && x < next->x2);
      FBand = static_cast<int>(band - FBoxes);
      y = std::max<std::int64_t>(y, top);
      if (inside)
        for (std::uint32_t* p = FSurface.Row(static_cast<int>(y)) + x; y < bottom; ++y, p += stride) *p = pixel;
      y = std::max(y, bottom);
      band = next;
    }
  }

private:
  // Moves to the first box of the first band reaching below row y.
  void Locate(int y);
  // Locates row y; false when no band holds it.
  bool Seek(int y);

  TSurface& FSurface;
  const pixman_box32_t* FBoxes = nullptr;
  int FCount = 0;
  int FBand = -1;  // none yet
};

#pragma GCC visibility pop

}  // namespace sc
