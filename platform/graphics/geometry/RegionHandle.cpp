#include "platform/graphics/geometry/RegionHandle.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace sc {

namespace {

// Ids count up and are never reused, so a stale handle can never name a newer region.
struct THandleTable {
  std::mutex Lock;
  std::unordered_map<std::uintptr_t, std::unique_ptr<TRegion>> Regions;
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
  if (!points || count < 3) return CreateRegionHandle(TRegion());
  const TPolyFillMode mode = fillMode == WINDING ? WINDING : ALTERNATE;
  return CreateRegionHandle(TRegion::Polygon({points, static_cast<std::size_t>(count)}, mode));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return CreateRegionHandle(TRegion(Rect(left, top, right, bottom)));
}

bool DeleteObject(HRGN handle) {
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
  return true;
}

const TRegion* RegionOf(HRGN handle) {
  THandleTable& t = Table();
  std::lock_guard guard(t.Lock);
  const auto it = t.Regions.find(static_cast<std::uintptr_t>(handle));
  return it == t.Regions.end() ? nullptr : it->second.get();
}

TRegionHandleStats RegionHandleStats() {
  THandleTable& t = Table();
  std::lock_guard guard(t.Lock);
  return {static_cast<int>(t.Regions.size()), t.FailedDeletes};
}

}  // namespace sc
