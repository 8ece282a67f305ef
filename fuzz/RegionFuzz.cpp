// Builds regions from arbitrary points and rectangles, coordinates up to the
// integer limits included, and combines, offsets and draws them. A region's
// rectangles must always lie in its bounds and agree with Contains.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FuzzInput.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/geometry/Region.h"
#include "platform/graphics/geometry/RegionHandle.h"
#include "platform/graphics/pixels/Surface.h"

using namespace sc;
using namespace sc::fuzz;

namespace {

// Small numbers most of the time, the integer limits some of the time.
int Coordinate(TFuzzInput& in) {
  // The low two bits choose the kind. For the limits, bit 2 picks the end and the top five bits a
  // distance of 0 to 31 inwards, so the sum cannot overflow: 0x0F gives INT32_MAX - 1 and 0x13
  // gives INT32_MIN + 2.
  const auto kind = in.Take<std::uint8_t>();
  switch (kind & 3) {
    case 0: return in.Take<std::int8_t>();
    case 1: return in.Take<std::int16_t>();
    case 2: return in.Take<std::int32_t>();
    default: return (kind & 4 ? INT32_MAX : INT32_MIN) + (kind & 4 ? -(kind >> 3) : kind >> 3);
  }
}

TPoint Point(TFuzzInput& in) { return {Coordinate(in), Coordinate(in)}; }

// The corners are not sorted, so empty and inverted rectangles come out too: points 5,5 and 2,9
// give Left 5 and Right 2.
TRect Rectangle(TFuzzInput& in) {
  TPoint a = Point(in), b = Point(in);
  return {a.x, a.y, b.x, b.y};
}

[[noreturn]] void Broken(const char* what, const TRect& r, const TRect& bounds) {
  std::fprintf(stderr, "region: %s: rect %d,%d,%d,%d, bounds %d,%d,%d,%d\n", what, r.Left, r.Top, r.Right, r.Bottom,
               bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
  std::abort();
}

// Right and Bottom are exclusive, so for 0,0,3,2 the corners tested are 0,0 and 2,1. The test for
// emptiness must come first: it makes sure that Right - 1 and Bottom - 1 neither overflow nor fall
// before the near corner. Only two corners are tried, as a rectangle may span nearly the whole
// integer range.
void CheckSound(const TRegion& region) {
  const TRect bounds = region.Bounds();
  for (const TRect& r : region.Rects()) {
    if (r.Left >= r.Right || r.Top >= r.Bottom) Broken("empty rectangle", r, bounds);
    if (r.Left < bounds.Left || r.Top < bounds.Top || r.Right > bounds.Right || r.Bottom > bounds.Bottom)
      Broken("rectangle outside the bounds", r, bounds);
    if (!region.Contains(r.Left, r.Top) || !region.Contains(r.Right - 1, r.Bottom - 1))
      Broken("corner not contained", r, bounds);
  }
  if (region.IsEmpty() != region.Rects().empty()) Broken("IsEmpty disagrees with Rects", bounds, bounds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFuzzInput in(data, size);
  const auto mode = in.Take<std::uint8_t>() & 1 ? WINDING : ALTERNATE;
  // Gives 0 to 23 points, so polygons with too few points to enclose anything are tried as well.
  std::vector<TPoint> points(in.Take<std::uint8_t>() % 24);
  for (TPoint& p : points) p = Point(in);

  TRegion region = TRegion::Polygon(points, mode);
  CheckSound(region);

  static TSurface surface(64, 64);
  TCanvas canvas;
  // The mask keeps both numbers within 0 to 31, negative ones included: -1 becomes 31.
  canvas.Bind(&surface, {Coordinate(in) & 31, Coordinate(in) & 31}, TRegion(surface.BoundsRect()));
  canvas.Polygon(points);
  canvas.Polyline(points);

  HRGN handle = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), mode);
  // Each round takes at least the byte that picks the operation, so the loop ends. Operands
  // missing at the end read as 0: a last byte of 3 offsets the region by 0,0.
  while (!in.Empty()) {
    switch (in.Take<std::uint8_t>() % 9) {
      case 0: region.Union(Rectangle(in)); break;
      case 1: region.Intersect(Rectangle(in)); break;
      case 2: region.Subtract(Rectangle(in)); break;
      case 3: region.Offset(Coordinate(in), Coordinate(in)); break;
      case 4: region.Union(TRegion::Polygon(points, mode)); break;
      case 5: region.Subtract(TRegion::Polygon(points, mode)); break;
      case 6: canvas.FillRegion(region); break;
      case 7: {
        TRect r = Rectangle(in);
        canvas.FillRect(r);
        canvas.FrameRect(r);
        canvas.Rectangle(r);
        canvas.DrawFocusRect(r);
        canvas.MoveTo(r.Left, r.Top);
        canvas.LineTo(r.Right, r.Bottom);
        break;
      }
      default: FillRgn(canvas.Handle(), handle, canvas.Brush); break;
    }
    CheckSound(region);
  }
  // The first delete must succeed and the second must be refused, as the handle is gone by then.
  if (!DeleteObject(handle) || DeleteObject(handle)) std::abort();
  return 0;
}
