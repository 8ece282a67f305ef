/*
 * Maps integer handles to heap-held regions in one process-wide table, with every access to it
 * under the table's mutex. The creation functions go through CreateRegionHandle, which issues the
 * id; polygon handles also keep their outline and fill mode. DeviceRegionOf fills that outline
 * again when a scale applies, and otherwise moves and scales the stored region. DeleteObject drops
 * both entries together.
 */
#include "platform/graphics/geometry/RegionHandle.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace sc {

namespace {

// Ids count up and are never reused, so a stale handle can never name a newer region.
struct THandleTable {
  std::mutex Lock;
  std::unordered_map<std::uintptr_t, std::unique_ptr<TRegion>> Regions;
  // What polygon handles were made from, to fill them again at another scale.
  struct TPolygon {
    std::vector<TPoint> Points;
    TPolyFillMode Mode;
  };
  std::unordered_map<std::uintptr_t, TPolygon> Polygons;
  // Starts at 1 because 0 is HRGN::None.
  std::uintptr_t NextId = 1;
  int FailedDeletes = 0;
};

THandleTable& Table() {
  static THandleTable table;
  return table;
}

}  // namespace

HRGN CreateRegionHandle(TRegion region) {
  auto owned = std::make_unique<TRegion>(std::move(region));
  THandleTable& t = Table();
  std::lock_guard guard(t.Lock);
  const std::uintptr_t id = t.NextId++;
  t.Regions.emplace(id, std::move(owned));
  return static_cast<HRGN>(id);
}

HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode) {
  // Too few points still yield a live handle, to an empty region with no outline kept, and it
  // needs deleting like any other.
  if (!points || count < 3) return CreateRegionHandle(TRegion());
  const TPolyFillMode mode = fillMode == WINDING ? WINDING : ALTERNATE;
  const std::span<const TPoint> outline{points, static_cast<std::size_t>(count)};
  const HRGN handle = CreateRegionHandle(TRegion::Polygon(outline, mode));
  THandleTable& t = Table();
  std::lock_guard guard(t.Lock);
  t.Polygons.emplace(static_cast<std::uintptr_t>(handle),
                     THandleTable::TPolygon{{outline.begin(), outline.end()}, mode});
  return handle;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return CreateRegionHandle(TRegion(Rect(left, top, right, bottom)));
}

bool DeleteObject(HRGN handle) {
  // Declared before the guard, so it is destroyed after the guard releases the mutex.
  std::unique_ptr<TRegion> doomed;  // freed outside the lock
  THandleTable& t = Table();
  std::lock_guard guard(t.Lock);
  const auto it = t.Regions.find(static_cast<std::uintptr_t>(handle));
  if (it == t.Regions.end()) {
    ++t.FailedDeletes;
    return false;
  }
  doomed = std::move(it->second);
  t.Regions.erase(it);
  t.Polygons.erase(static_cast<std::uintptr_t>(handle));
  return true;
}

// The pointer holds until the handle is deleted, even as the table grows, since each region has
// its own allocation; the lock does not cover its use.
const TRegion* RegionOf(HRGN handle) {
  THandleTable& t = Table();
  std::lock_guard guard(t.Lock);
  const auto it = t.Regions.find(static_cast<std::uintptr_t>(handle));
  return it == t.Regions.end() ? nullptr : it->second.get();
}

std::optional<TRegion> DeviceRegionOf(HRGN handle, TPoint offset, const TDeviceScale& scale) {
  THandleTable& t = Table();
  std::lock_guard guard(t.Lock);
  const auto it = t.Regions.find(static_cast<std::uintptr_t>(handle));
  if (it == t.Regions.end()) return std::nullopt;
  const auto polygon = t.Polygons.find(it->first);
  if (scale.IsIdentity() || polygon == t.Polygons.end()) {
    TRegion region = *it->second;
    region.Offset(offset.x, offset.y);
    return scale.IsIdentity() ? region : region.Scaled(scale);
  }
  // 2^26 times the largest scale, 4, is 2^28, where Polygon cuts its points.
  constexpr int Far = 1 << 26;  // the device points stay within the polygon's limit
  // The offset is added before scaling because rounding each part can differ: at scale 1.5, 1 + 1
  // maps to 3, but mapping each 1 gives 2 + 2 = 4.
  auto map = [&](int v, int o) {
    return scale.ToDevice(static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v} + o, -Far, Far)));
  };
  std::vector<TPoint> device;
  device.reserve(polygon->second.Points.size());
  for (const TPoint& p : polygon->second.Points) device.push_back({map(p.x, offset.x), map(p.y, offset.y)});
  return TRegion::Polygon(device, polygon->second.Mode);
}

TRegionHandleStats RegionHandleStats() {
  THandleTable& t = Table();
  std::lock_guard guard(t.Lock);
  return {static_cast<int>(t.Regions.size()), t.FailedDeletes};
}

}  // namespace sc
