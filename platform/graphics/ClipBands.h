#pragma once
#include <pixman.h>

#include <cstdint>

#include "platform/graphics/Region.h"
#include "platform/graphics/Surface.h"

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
  void Column(std::int64_t x, std::int64_t y0, std::int64_t y1, std::uint32_t pixel) {
    // Mostly a run goes down through bands that each hold x in their first
    // box (a steep line's next run starts in the band the last one ended
    // in): those rows are written at once. The rest takes the general way.
    if (y0 >= 0 && y0 < y1 && y1 <= FSurface.Height() && x >= 0 && x < FSurface.Width()) {
      Locate(static_cast<int>(y0));
      const pixman_box32_t* box = FBoxes + FBand;
      const pixman_box32_t* const end = FBoxes + FCount;
      const std::size_t stride = static_cast<std::size_t>(FSurface.Width());
      std::uint32_t* p = FSurface.Row(static_cast<int>(y0)) + x;
      while (y0 < y1 && box != end) {
        if (y0 >= box->y2) {
          const int top = box->y1;
          while (box != end && box->y1 == top) ++box;
          continue;
        }
        if (box->y1 > y0 || x < box->x1 || x >= box->x2) break;
        FBand = static_cast<int>(box - FBoxes);
        for (const std::int64_t stop = std::min<std::int64_t>(y1, box->y2); y0 < stop; ++y0, p += stride) *p = pixel;
      }
      if (y0 >= y1) return;
    }
    ColumnThroughBands(x, y0, y1, pixel);
  }

private:
  void ColumnThroughBands(std::int64_t x, std::int64_t y0, std::int64_t y1, std::uint32_t pixel);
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
