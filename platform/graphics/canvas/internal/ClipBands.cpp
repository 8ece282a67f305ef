#include "platform/graphics/canvas/internal/ClipBands.h"

#include <algorithm>

namespace sc {

TClipBands::TClipBands(const TRegion& clip, TSurface& surface) : FSurface(surface) {
  FBoxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(clip.Native()), &FCount);
}

void TClipBands::Locate(int y) {
  // Bands are sorted by y, and the boxes of a band share its top and bottom:
  // a search finds the first row, later rows step from band to band.
  if (FBand < 0)
    FBand = static_cast<int>(
        std::partition_point(FBoxes, FBoxes + FCount, [y](const pixman_box32_t& b) { return b.y2 <= y; }) - FBoxes);
  while (FBand < FCount && FBoxes[FBand].y2 <= y) ++FBand;
  while (FBand > 0 && FBoxes[FBand - 1].y2 > y) --FBand;
}

bool TClipBands::Seek(int y) {
  Locate(y);
  return FBand < FCount && FBoxes[FBand].y1 <= y;
}

void TClipBands::Row(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel) {
  if (y < 0 || y >= FSurface.Height()) return;
  x0 = std::max<std::int64_t>(x0, 0);
  x1 = std::min<std::int64_t>(x1, FSurface.Width());
  if (x0 >= x1 || !Seek(static_cast<int>(y))) return;
  std::uint32_t* row = FSurface.Row(static_cast<int>(y));
  const int top = FBoxes[FBand].y1;
  for (int i = FBand; i < FCount && FBoxes[i].y1 == top && FBoxes[i].x1 < x1; ++i) {
    const std::int64_t l = std::max<std::int64_t>(x0, FBoxes[i].x1), r = std::min<std::int64_t>(x1, FBoxes[i].x2);
    std::fill(row + l, row + std::max(l, r), pixel);
  }
}

}  // namespace sc
