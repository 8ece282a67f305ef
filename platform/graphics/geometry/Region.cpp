// Invariant: FRegion is a valid pixman region, i.e. y-x banded, half-open
// rectangles: sorted by band (y1) and within a band by x1, no two rectangles of
// a band touch or overlap, and vertically adjacent bands with identical x spans
// are merged. Every mutation goes through pixman or through PolygonBoxes,
// which produces that form directly; debug builds check it after each change.
#include "platform/graphics/geometry/Region.h"

#include "platform/graphics/geometry/internal/PolygonBoxes.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <new>
#include <utility>

namespace sc {

namespace {

void Check(bool ok) {
  if (!ok) throw std::bad_alloc();
}

void Validate([[maybe_unused]] const pixman_region32_t* region) {
  assert(pixman_region32_selfcheck(const_cast<pixman_region32_t*>(region)));
}

}  // namespace

TRegion::TRegion() { pixman_region32_init(&FRegion); }

// From the corners, so that no width is computed that could overflow.
TRegion::TRegion(const TRect& r) {
  if (r.IsEmpty()) {
    pixman_region32_init(&FRegion);
    return;
  }
  const pixman_box32_t box = {r.Left, r.Top, r.Right, r.Bottom};
  pixman_region32_init_with_extents(&FRegion, &box);
}

TRegion::TRegion(const TRegion& other) {
  pixman_region32_init(&FRegion);
  Check(pixman_region32_copy(&FRegion, const_cast<pixman_region32_t*>(&other.FRegion)));
}

// pixman regions hold no pointer into themselves, so the struct moves as it is.
TRegion::TRegion(TRegion&& other) noexcept : FRegion(other.FRegion) { pixman_region32_init(&other.FRegion); }

TRegion& TRegion::operator=(const TRegion& other) {
  if (this != &other) Check(pixman_region32_copy(&FRegion, const_cast<pixman_region32_t*>(&other.FRegion)));
  return *this;
}

TRegion& TRegion::operator=(TRegion&& other) noexcept {
  if (this != &other) {
    pixman_region32_fini(&FRegion);
    FRegion = other.FRegion;
    pixman_region32_init(&other.FRegion);
  }
  return *this;
}

TRegion::~TRegion() { pixman_region32_fini(&FRegion); }

TRegion TRegion::Polygon(std::span<const TPoint> points, TPolyFillMode mode) {
  TRegion result;
  if (points.size() < 3) return result;
  std::vector<pixman_box32_t> boxes;
  PolygonBoxes(points, mode, boxes);
  if (boxes.empty()) return result;
  pixman_region32_fini(&result.FRegion);
  const bool ok = pixman_region32_init_rects(&result.FRegion, boxes.data(), static_cast<int>(boxes.size()));
  if (!ok) {
    pixman_region32_init(&result.FRegion);
    throw std::bad_alloc();
  }
  Validate(&result.FRegion);
  return result;
}

bool TRegion::IsEmpty() const { return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&FRegion)); }

TRect TRegion::Bounds() const {
  if (IsEmpty()) return {};
  const pixman_box32_t* e = pixman_region32_extents(const_cast<pixman_region32_t*>(&FRegion));
  return {e->x1, e->y1, e->x2, e->y2};
}

bool TRegion::Contains(int x, int y) const {
  return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&FRegion), x, y, nullptr);
}

std::vector<TRect> TRegion::Rects() const {
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&FRegion), &count);
  std::vector<TRect> result;
  result.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) result.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
  return result;
}

TRegion& TRegion::Union(const TRegion& other) {
  Check(pixman_region32_union(&FRegion, &FRegion, const_cast<pixman_region32_t*>(&other.FRegion)));
  Validate(&FRegion);
  return *this;
}

TRegion& TRegion::Union(const TRect& r) { return r.IsEmpty() ? *this : Union(TRegion(r)); }

TRegion& TRegion::Intersect(const TRegion& other) {
  Check(pixman_region32_intersect(&FRegion, &FRegion, const_cast<pixman_region32_t*>(&other.FRegion)));
  Validate(&FRegion);
  return *this;
}

TRegion& TRegion::Intersect(const TRect& r) { return Intersect(TRegion(r)); }

TRegion TRegion::Within(const TRect& r) const {
  if (r.IsEmpty()) return {};
  pixman_box32_t box{r.Left, r.Top, r.Right, r.Bottom};
  switch (pixman_region32_contains_rectangle(const_cast<pixman_region32_t*>(&FRegion), &box)) {
    case PIXMAN_REGION_IN: return TRegion(r);
    case PIXMAN_REGION_OUT: return {};
    default: {
      TRegion result(*this);
      result.Intersect(r);
      return result;
    }
  }
}

TRegion& TRegion::Subtract(const TRegion& other) {
  Check(pixman_region32_subtract(&FRegion, &FRegion, const_cast<pixman_region32_t*>(&other.FRegion)));
  Validate(&FRegion);
  return *this;
}

TRegion& TRegion::Subtract(const TRect& r) { return Subtract(TRegion(r)); }

TRegion TRegion::Scaled(const TDeviceScale& Scale) const {
  if (Scale.IsIdentity()) return *this;
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&FRegion), &count);
  constexpr int Far = 1 << 28;
  auto map = [&](int v) { return Scale.ToDevice(std::clamp(v, -Far, Far)); };
  // A monotone map keeps the boxes banded and apart, but bands of one row may
  // now touch: pixman merges them.
  std::vector<pixman_box32_t> scaled;
  scaled.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const pixman_box32_t b{map(boxes[i].x1), map(boxes[i].y1), map(boxes[i].x2), map(boxes[i].y2)};
    if (b.x1 < b.x2 && b.y1 < b.y2) scaled.push_back(b);
  }
  TRegion result;
  pixman_region32_fini(&result.FRegion);
  pixman_region32_init_rects(&result.FRegion, scaled.data(), static_cast<int>(scaled.size()));
  Validate(&result.FRegion);
  return result;
}

TRegion& TRegion::Offset(int dx, int dy) {
  // What would move past the integer limits is cut off first: pixman's
  // translation keeps wrong extents when coordinates overflow.
  constexpr std::int64_t lo = INT32_MIN, hi = INT32_MAX;
  const TRect b = Bounds();
  if (b.Left + std::int64_t{dx} < lo || b.Right + std::int64_t{dx} > hi || b.Top + std::int64_t{dy} < lo ||
      b.Bottom + std::int64_t{dy} > hi) {
    Intersect(TRect{static_cast<int>(std::max(lo, lo - dx)), static_cast<int>(std::max(lo, lo - dy)),
                    static_cast<int>(std::min(hi, hi - dx)), static_cast<int>(std::min(hi, hi - dy))});
  }
  pixman_region32_translate(&FRegion, dx, dy);
  Validate(&FRegion);
  return *this;
}

void TRegion::Clear() { pixman_region32_clear(&FRegion); }

bool TRegion::operator==(const TRegion& other) const {
  return pixman_region32_equal(const_cast<pixman_region32_t*>(&FRegion),
                               const_cast<pixman_region32_t*>(&other.FRegion));
}

}  // namespace sc
