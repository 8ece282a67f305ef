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
  void Column(std::int64_t x, std::int64_t y0, std::int64_t y1, std::uint32_t pixel);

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
