// Invariant: FRegion is a valid pixman region, i.e. y-x banded, half-open
// rectangles: sorted by band (y1) and within a band by x1, no two rectangles of
// a band touch or overlap, and vertically adjacent bands with identical x spans
// are merged. Every mutation goes through pixman or through PolygonBoxes,
// which produces that form directly; debug builds check it after each change.
#include "platform/graphics/Region.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <new>
#include <utility>

namespace sc {

namespace {

constexpr std::int64_t CoordLimit = std::int64_t{1} << 28;
// Bands with slanted edges need a box per row; such rows are computed only
// within this distance of the origin, further than any surface reaches, so
// that a polygon's cost stays bounded whatever its points.
constexpr int SlantedRowLimit = 1 << 16;

void Check(bool ok) {
  if (!ok) throw std::bad_alloc();
}

void Validate([[maybe_unused]] const pixman_region32_t* region) {
  assert(pixman_region32_selfcheck(const_cast<pixman_region32_t*>(region)));
}

std::int64_t Clamp(int v) { return std::clamp<std::int64_t>(v, -CoordLimit, CoordLimit); }

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {  // b > 0
  std::int64_t q = a / b;
  if (a % b != 0 && a > 0) ++q;
  return q;
}

// An edge in doubled coordinates (so pixel centres are odd integers), top to bottom.
struct TEdge {
  std::int64_t X0, Y0, X1, Y1;
  int Dir;  // +1 when the polygon runs downwards along it
  // The first pixel column whose centre is at or right of the crossing with
  // the row whose doubled centre is Yc.
  std::int64_t Column(std::int64_t yc) const {
    const std::int64_t d = Y1 - Y0;
    const std::int64_t n = X0 * d + (yc - Y0) * (X1 - X0);  // crossing = n / d
    return CeilDiv(n - d, 2 * d);
  }
};

struct TCrossing {
  std::int64_t Column;
  int Dir;
  bool operator<(const TCrossing& o) const { return Column < o.Column; }
};

// Spans [a, b) of one row: inside by the fill rule at each pixel centre.
void RowSpans(std::vector<TCrossing>& crossings, TPolyFillMode mode, std::vector<std::pair<int, int>>& spans) {
  spans.clear();
  std::sort(crossings.begin(), crossings.end());
  int winding = 0;
  std::int64_t start = 0;
  for (std::size_t i = 0; i < crossings.size();) {
    const std::int64_t column = crossings[i].Column;
    const bool wasInside = mode == ALTERNATE ? (winding & 1) != 0 : winding != 0;
    for (; i < crossings.size() && crossings[i].Column == column; ++i)
      winding += mode == ALTERNATE ? 1 : crossings[i].Dir;
    const bool inside = mode == ALTERNATE ? (winding & 1) != 0 : winding != 0;
    if (!wasInside && inside) start = column;
    if (wasInside && !inside) spans.emplace_back(static_cast<int>(start), static_cast<int>(column));
  }
}

// The polygon as banded boxes: one band per row, rows with equal spans merged.
std::vector<pixman_box32_t> PolygonBoxes(std::span<const TPoint> points, TPolyFillMode mode) {
  std::vector<TEdge> edges;
  std::vector<std::int64_t> ys;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TPoint a = points[i], b = points[(i + 1) % n];
    std::int64_t x0 = 2 * Clamp(a.x), y0 = 2 * Clamp(a.y), x1 = 2 * Clamp(b.x), y1 = 2 * Clamp(b.y);
    if (y0 == y1) continue;
    int dir = 1;
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
      dir = -1;
    }
    edges.push_back({x0, y0, x1, y1, dir});
    ys.push_back(y0);
    ys.push_back(y1);
  }
  std::vector<pixman_box32_t> boxes;
  if (edges.empty()) return boxes;
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  std::vector<const TEdge*> active;
  std::vector<TCrossing> crossings;
  std::vector<std::pair<int, int>> spans, lastSpans;
  std::size_t lastBand = 0;
  bool haveLast = false;
  auto emit = [&](int top, int bottom) {
    if (haveLast && spans == lastSpans && boxes[lastBand].y2 == top) {
      for (std::size_t i = lastBand; i < boxes.size(); ++i) boxes[i].y2 = bottom;
      return;
    }
    haveLast = !spans.empty();
    if (!haveLast) return;
    lastBand = boxes.size();
    for (const auto& [a, b] : spans) boxes.push_back({a, top, b, bottom});
    lastSpans = spans;
  };

  for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
    // Vertices lie on even doubled coordinates, so a row's centre never meets one.
    const std::int64_t top = ys[k], bottom = ys[k + 1];
    active.clear();
    bool allVertical = true;
    for (const TEdge& e : edges) {
      if (e.Y0 <= top && e.Y1 >= bottom) {
        active.push_back(&e);
        allVertical = allVertical && e.X0 == e.X1;
      }
    }
    const int firstRow = static_cast<int>(top / 2), endRow = static_cast<int>(bottom / 2);
    auto rowSpans = [&](int row) {
      crossings.clear();
      for (const TEdge* e : active) crossings.push_back({e->Column(2 * std::int64_t{row} + 1), e->Dir});
      RowSpans(crossings, mode, spans);
    };
    if (allVertical) {
      rowSpans(firstRow);
      emit(firstRow, endRow);
      continue;
    }
    for (int row = std::max(firstRow, -SlantedRowLimit), end = std::min(endRow, SlantedRowLimit); row < end; ++row) {
      rowSpans(row);
      emit(row, row + 1);
    }
  }
  return boxes;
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
  const std::vector<pixman_box32_t> boxes = PolygonBoxes(points, mode);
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

TRegion& TRegion::Subtract(const TRegion& other) {
  Check(pixman_region32_subtract(&FRegion, &FRegion, const_cast<pixman_region32_t*>(&other.FRegion)));
  Validate(&FRegion);
  return *this;
}

TRegion& TRegion::Subtract(const TRect& r) { return Subtract(TRegion(r)); }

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
