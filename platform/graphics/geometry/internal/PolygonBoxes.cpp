#include "platform/graphics/geometry/internal/PolygonBoxes.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace sc {

namespace {

constexpr std::int64_t CoordLimit = std::int64_t{1} << 28;
// Bands with slanted edges need a box per row; such rows are computed only
// within this distance of the origin, further than any surface reaches, so
// that a polygon's cost stays bounded whatever its points.
constexpr int SlantedRowLimit = 1 << 16;

std::int64_t Clamp(int v) { return std::clamp<std::int64_t>(v, -CoordLimit, CoordLimit); }

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {  // b > 0
  std::int64_t q = a / b;
  if (a % b != 0 && a > 0) ++q;
  return q;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  std::int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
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

// An edge's column from row to row without a division per row: the column
// is ceil(v / D) with v growing by a fixed step; Rest = Column * D - v.
struct TEdgeStep {
  const TEdge* Edge;
  std::int64_t Column, Rest, StepColumns, StepRest, D;

  TEdgeStep(const TEdge& e, int row) : Edge(&e), D(2 * (e.Y1 - e.Y0)) {
    const std::int64_t yc = 2 * std::int64_t{row} + 1;
    const std::int64_t d = e.Y1 - e.Y0;
    const std::int64_t v = e.X0 * d + (yc - e.Y0) * (e.X1 - e.X0) - d;
    Column = CeilDiv(v, D);
    Rest = Column * D - v;
    // The next row's centre is 2 further down: v grows by 2 (X1 - X0).
    const std::int64_t step = 2 * (e.X1 - e.X0);
    StepColumns = FloorDiv(step, D);
    StepRest = step - StepColumns * D;
  }
  void Next() {
    Column += StepColumns;
    const std::int64_t t = StepRest - Rest;
    if (t <= 0) {
      Rest = -t;
    } else {
      ++Column;
      Rest = D - t;
    }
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
  // A row mostly crosses few edges (two for a convex outline).
  if (crossings.size() > 16) {
    std::sort(crossings.begin(), crossings.end());
  } else {
    for (std::size_t i = 1; i < crossings.size(); ++i)
      for (std::size_t j = i; j > 0 && crossings[j] < crossings[j - 1]; --j) std::swap(crossings[j], crossings[j - 1]);
  }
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

struct TScratch {
  std::vector<TEdge> Edges;
  std::vector<std::int64_t> Ys;
  std::vector<const TEdge*> Active;
  std::vector<TEdgeStep> Steps;
  std::vector<TCrossing> Crossings;
  std::vector<std::pair<int, int>> Spans, LastSpans;
};

}  // namespace

void PolygonBoxes(std::span<const TPoint> points, TPolyFillMode mode, std::vector<pixman_box32_t>& boxes) {
  // Painting fills polygons on every frame: the working lists keep their memory.
  static thread_local TScratch scratch;
  // Plain references, not a structured binding: lambdas below capture them.
  auto& edges = scratch.Edges;
  auto& ys = scratch.Ys;
  auto& active = scratch.Active;
  auto& steps = scratch.Steps;
  auto& crossings = scratch.Crossings;
  auto& spans = scratch.Spans;
  auto& lastSpans = scratch.LastSpans;
  edges.clear();
  ys.clear();
  boxes.clear();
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
  if (edges.empty()) return;
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  lastSpans.clear();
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
    const int rowBegin = std::max(firstRow, -SlantedRowLimit), rowEnd = std::min(endRow, SlantedRowLimit);
    if (rowBegin >= rowEnd) continue;
    steps.clear();
    for (const TEdge* e : active) steps.emplace_back(*e, rowBegin);
    for (int row = rowBegin; row < rowEnd; ++row) {
      crossings.clear();
      for (TEdgeStep& e : steps) {
        crossings.push_back({e.Column, e.Edge->Dir});
        e.Next();
      }
      RowSpans(crossings, mode, spans);
      emit(row, row + 1);
    }
  }
}


}  // namespace sc
