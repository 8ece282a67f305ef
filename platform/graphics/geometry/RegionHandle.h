#pragma once
#include <cstdint>

#include "platform/graphics/geometry/Region.h"

namespace sc {

// Region handles, as drawing code passes them around: created, handed over
// and deleted exactly once. A handle names a region in a process-wide table,
// so a stale or twice-deleted handle is detected instead of corrupting memory.
enum class HRGN : std::uintptr_t { None = 0 };

HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRegionHandle(TRegion region);
// False (and nothing happens) for a handle that is not live.
bool DeleteObject(HRGN handle);
// The region behind a live handle; nullptr otherwise.
const TRegion* RegionOf(HRGN handle);

// Counters for tests: live handles, and deletions of handles that were not live.
struct TRegionHandleStats {
  int LiveRegions = 0;
  int FailedDeletes = 0;
};
TRegionHandleStats RegionHandleStats();

}  // namespace sc
