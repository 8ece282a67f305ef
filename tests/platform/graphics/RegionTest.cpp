#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/graphics/geometry/Region.h"

using namespace sc;

namespace {

// A region from rows of spans: row y covers [spans[y].first, spans[y].second).
TRegion FromRows(int top, const std::vector<std::pair<int, int>>& spans) {
  TRegion r;
  for (std::size_t i = 0; i < spans.size(); ++i)
    r.Union(TRect{spans[i].first, top + static_cast<int>(i), spans[i].second, top + static_cast<int>(i) + 1});
  return r;
}

// Whether pixel (x, y) is inside by the fill rule, from its centre alone:
// the crossings of the centre's row at or left of the centre.
bool CentreInside(const std::vector<TPoint>& points, TPolyFillMode mode, int x, int y) {
  const std::int64_t xc = 2 * std::int64_t{x} + 1, yc = 2 * std::int64_t{y} + 1;
  int winding = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    TPoint a = points[i], b = points[(i + 1) % points.size()];
    int dir = 1;
    if (a.y > b.y) {
      std::swap(a, b);
      dir = -1;
    }
    const std::int64_t y0 = 2 * std::int64_t{a.y}, y1 = 2 * std::int64_t{b.y};
    if (!(y0 <= yc && yc < y1)) continue;
    const std::int64_t d = y1 - y0;
    if (2 * a.x * d + (yc - y0) * 2 * (std::int64_t{b.x} - a.x) <= xc * d) winding += mode == ALTERNATE ? 1 : dir;
  }
  return mode == ALTERNATE ? (winding & 1) != 0 : winding != 0;
}

}  // namespace

TEST(RegionPolygon, RandomPolygonsCoverExactlyThePixelsWhoseCentresAreInside) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-5, 40), count(3, 8);
  for (int round = 0; round < 300; ++round) {
    std::vector<TPoint> points(static_cast<std::size_t>(count(random)));
    for (TPoint& p : points) p = {coordinate(random), coordinate(random)};
    for (TPolyFillMode mode : {ALTERNATE, WINDING}) {
      const TRegion region = TRegion::Polygon(points, mode);
      for (int y = -7; y < 43; ++y)
        for (int x = -7; x < 43; ++x)
          ASSERT_EQ(region.Contains(x, y), CentreInside(points, mode, x, y))
              << "round " << round << " mode " << mode << " pixel " << x << "," << y;
    }
  }
}

TEST(RegionPolygon, SquareCoversPixelsWhoseCentresAreInside) {
  const TPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const TRegion r = TRegion::Polygon(square);
  EXPECT_EQ(r, TRegion(TRect{0, 0, 10, 10}));
  EXPECT_EQ(r.Rects().size(), 1u);  // rows with equal spans merge into one band
}

TEST(RegionPolygon, Triangles) {
  // Hypotenuse x = 20 - 2y: row y's centre line crosses it at 19 - 2y.
  const TPoint wide[] = {{0, 0}, {20, 0}, {0, 10}};
  std::vector<std::pair<int, int>> rows;
  for (int y = 0; y < 10; ++y) rows.emplace_back(0, 19 - 2 * y);
  EXPECT_EQ(TRegion::Polygon(wide), FromRows(0, rows));

  // Hypotenuse x + y = 10 passes through pixel centres: those on a right-hand edge are outside.
  const TPoint halfSquare[] = {{0, 0}, {10, 0}, {0, 10}};
  rows.clear();
  for (int y = 0; y < 9; ++y) rows.emplace_back(0, 9 - y);
  EXPECT_EQ(TRegion::Polygon(halfSquare), FromRows(0, rows));
}

TEST(RegionPolygon, SelfOverlappingPathByFillMode) {
  // Two squares traced in one path, joined by a diagonal that goes out and back.
  const TPoint path[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {3, 3}, {9, 3}, {9, 9}, {3, 9}, {3, 3}};
  TRegion both(TRect{0, 0, 6, 6});
  both.Union(TRect{3, 3, 9, 9});
  TRegion evenOdd = both;
  evenOdd.Subtract(TRect{3, 3, 6, 6});
  EXPECT_EQ(TRegion::Polygon(path, ALTERNATE), evenOdd);
  EXPECT_EQ(TRegion::Polygon(path, WINDING), both);
}

TEST(RegionPolygon, NotchedArrow) {
  // Points right, notched on the left: the step arrow's outline.
  const TPoint arrow[] = {{0, 0}, {20, 0}, {30, 10}, {20, 20}, {0, 20}, {10, 10}};
  std::vector<std::pair<int, int>> rows;
  for (int y = 0; y < 10; ++y) rows.emplace_back(y, 20 + y);
  for (int y = 10; y < 20; ++y) rows.emplace_back(19 - y, 39 - y);
  const TRegion r = TRegion::Polygon(arrow);
  EXPECT_EQ(r, FromRows(0, rows));
  EXPECT_TRUE(r.Contains(9, 10));    // centre (9.5, 10.5) on the notch's lower edge: a left edge
  EXPECT_FALSE(r.Contains(29, 10));  // centre on the tip's lower edge: a right edge
  EXPECT_EQ(r.Bounds(), (TRect{0, 0, 29, 20}));
}

TEST(RegionPolygon, DegenerateInputIsEmpty) {
  const std::vector<std::vector<TPoint>> cases = {
      {},
      {{1, 1}, {5, 5}},
      {{3, 3}, {3, 3}, {3, 3}, {3, 3}},
      {{0, 0}, {5, 5}, {10, 10}},  // collinear
      {{0, 4}, {9, 4}, {2, 4}},    // flat
  };
  for (const auto& points : cases) EXPECT_TRUE(TRegion::Polygon(points).IsEmpty()) << points.size();
}

TEST(RegionPolygon, HugeCoordinatesAreClamped) {
  const TPoint all[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
  const int limit = 1 << 28;
  EXPECT_EQ(TRegion::Polygon(all).Bounds(), (TRect{-limit, -limit, limit, limit}));
  const TPoint negative[] = {{-1000000, -1000000}, {-999990, -1000000}, {-999990, -999995}, {-1000000, -999995}};
  EXPECT_EQ(TRegion::Polygon(negative), TRegion(TRect{-1000000, -1000000, -999990, -999995}));
}

TEST(RegionPolygon, SlantedEdgesAcrossTheIntegerRangeCostOnlyTheRowsNearTheOrigin) {
  const TPoint triangle[] = {{0, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
  const TRegion region = TRegion::Polygon(triangle);
  EXPECT_EQ(region.Bounds().Top, -(1 << 16));
  EXPECT_EQ(region.Bounds().Bottom, 1 << 16);
  EXPECT_TRUE(region.Contains(0, 0));
  // Half way down the cut triangle: half of its width on each side.
  EXPECT_TRUE(region.Contains((1 << 27) - 2, 0));
  EXPECT_FALSE(region.Contains((1 << 27) + 2, 0));
}

TEST(Region, OffsetPastTheIntegerLimitsCutsOffWhatWouldOverflow) {
  TRegion region(TRect{0, 0, 100, 100});
  region.Union(TRect{INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX});
  region.Offset(5, 5);
  EXPECT_EQ(region.Bounds(), (TRect{5, 5, INT_MAX, INT_MAX}));
  EXPECT_TRUE(region.Contains(INT_MAX - 1, INT_MAX - 1));
  EXPECT_FALSE(region.Contains(INT_MAX - 11, INT_MAX - 11));
  region.Offset(INT_MIN, 0);
  EXPECT_EQ(region.Bounds(), (TRect{INT_MIN + 5, 5, -1, INT_MAX}));
}

TEST(Region, SetOperations) {
  TRegion a(TRect{0, 0, 10, 10});
  TRegion u = a;
  u.Union(TRect{5, 5, 15, 15});
  EXPECT_TRUE(u.Contains(14, 14));
  EXPECT_FALSE(u.Contains(14, 0));
  EXPECT_EQ(u.Bounds(), (TRect{0, 0, 15, 15}));
  EXPECT_EQ(u.Rects().size(), 3u);  // bands: above, overlap, below

  TRegion i = a;
  i.Intersect(TRect{5, 5, 15, 15});
  EXPECT_EQ(i, TRegion(TRect{5, 5, 10, 10}));

  TRegion s = a;
  s.Subtract(TRect{2, 2, 8, 8});
  EXPECT_FALSE(s.Contains(2, 2));
  EXPECT_TRUE(s.Contains(1, 2));
  EXPECT_TRUE(s.Contains(8, 7));
  EXPECT_EQ(s.Rects().size(), 4u);

  s.Offset(-10, 100);
  EXPECT_EQ(s.Bounds(), (TRect{-10, 100, 0, 110}));
  EXPECT_TRUE(s.Contains(-10, 100));

  a.Intersect(TRect{20, 20, 20, 30});  // empty rect
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.Bounds(), TRect{});
  EXPECT_TRUE(TRegion(TRect{5, 5, 2, 8}).IsEmpty());
}

// The part of a region inside a rectangle, taken whole when the region
// holds all of it: the same as intersecting a copy.
TEST(Region, WithinARectangleIsTheIntersection) {
  const TPoint diamond[] = {{50, 0}, {100, 50}, {50, 100}, {0, 50}};
  TRegion region = TRegion::Polygon(diamond);
  region.Subtract(TRect{45, 45, 55, 55});  // a hole
  const TRect cases[] = {
      {40, 20, 60, 30},      // inside
      {0, 0, 10, 10},        // outside, in the corner of the bounds
      {200, 200, 210, 210},  // beyond the bounds
      {30, 30, 70, 70},      // around the hole
      {90, 40, 120, 60},     // across the edge
      {50, 50, 50, 60},      // empty
      {-10, -10, 120, 120},  // everything
  };
  for (const TRect& r : cases) {
    TRegion want = region;
    want.Intersect(r);
    EXPECT_EQ(region.Within(r), want) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
}

TEST(Region, HalfOpenEdges) {
  const TRegion r(TRect{2, 3, 4, 6});
  EXPECT_TRUE(r.Contains(2, 3));
  EXPECT_TRUE(r.Contains(3, 5));
  EXPECT_FALSE(r.Contains(4, 3));
  EXPECT_FALSE(r.Contains(2, 6));
  EXPECT_FALSE(r.Contains(1, 3));
}

TEST(Region, CopiesAndMovesAreIndependent) {
  TRegion a(TRect{0, 0, 4, 4});
  a.Union(TRect{10, 0, 12, 2});
  TRegion b = a;
  b.Subtract(TRect{0, 0, 100, 100});
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(a.Rects().size(), 3u);
  TRegion c = std::move(a);
  EXPECT_TRUE(a.IsEmpty());  // NOLINT: a moved-from region is empty and usable
  a.Union(TRect{1, 1, 2, 2});
  EXPECT_TRUE(a.Contains(1, 1));
  b = std::move(c);
  EXPECT_TRUE(b.Contains(11, 1));
  b = b;
  EXPECT_TRUE(b.Contains(11, 1));
  b.Clear();
  EXPECT_TRUE(b.IsEmpty());
}
