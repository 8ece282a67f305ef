#pragma once
#include <pixman.h>

#include <span>
#include <vector>

#include "platform/graphics/geometry/DeviceScale.h"
#include "platform/graphics/geometry/Types.h"

namespace sc {

enum TPolyFillMode { ALTERNATE = 1, WINDING = 2 };

// A set of pixels as y-x banded, half-open rectangles (pixman's 32-bit regions).
class TRegion {
public:
  TRegion();
  explicit TRegion(const TRect& r);
  TRegion(const TRegion& other);
  TRegion(TRegion&& other) noexcept;
  TRegion& operator=(const TRegion& other);
  TRegion& operator=(TRegion&& other) noexcept;
  ~TRegion();

  // The pixels whose centres lie inside the polygon (even-odd or nonzero rule).
  // Points are cut to +-2^28; rows crossed by slanted edges are computed only
  // within +-65,536, where surfaces are, so any polygon costs little.
  static TRegion Polygon(std::span<const TPoint> points, TPolyFillMode mode = ALTERNATE);

  bool IsEmpty() const;
  TRect Bounds() const;  // empty rect when empty
  bool Contains(int x, int y) const;
  bool Contains(TPoint p) const { return Contains(p.x, p.y); }
  std::vector<TRect> Rects() const;

  TRegion& Union(const TRegion& other);
  TRegion& Union(const TRect& r);
  TRegion& Intersect(const TRegion& other);
  TRegion& Intersect(const TRect& r);
  // The part inside r, as a new region: r itself when the region holds all
  // of it, without a region operation.
  TRegion Within(const TRect& r) const;
  TRegion& Subtract(const TRegion& other);
  TRegion& Subtract(const TRect& r);
  TRegion& Offset(int dx, int dy);
  // The device pixels of its design pixels, rectangle by rectangle: coordinates
  // within +-2^28, as a surface's are.
  TRegion Scaled(const TDeviceScale& Scale) const;
  void Clear();

  bool operator==(const TRegion& other) const;

  const pixman_region32_t* Native() const { return &FRegion; }

private:
  pixman_region32_t FRegion;
};

}  // namespace sc
