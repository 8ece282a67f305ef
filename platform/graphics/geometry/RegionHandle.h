#pragma once
#include <cstdint>
#include <optional>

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
// The region behind a live handle moved by `offset` (design units), in device
// pixels at `scale`: a polygon's is filled again at device resolution, so its
// slanted edges stay one device pixel fine; any other maps pixel by pixel.
// Nothing for a handle that is not live.
std::optional<TRegion> DeviceRegionOf(HRGN handle, TPoint offset, const TDeviceScale& scale);

// Counters for tests: live handles, and deletions of handles that were not live.
struct TRegionHandleStats {
  int LiveRegions = 0;
  int FailedDeletes = 0;
};
TRegionHandleStats RegionHandleStats();

}  // namespace sc
