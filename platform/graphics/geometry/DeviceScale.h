#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/graphics/geometry/Types.h"

namespace sc {

// Design units (96 per inch, what controls and descriptions use) to device
// pixels. A design coordinate v lands on device coordinate D(v) = round(v * s),
// so a design pixel [v, v+1) covers the device pixels [D(v), D(v+1)): rectangles
// that tile in design units tile on the device, with no gap and no overlap.
// The scale is kept in 1/1024ths so that every mapping is exact integer
// arithmetic, the same on every machine.
class TDeviceScale {
public:
  static constexpr std::int64_t One = 1024;
  static constexpr double Min = 1.0, Max = 4.0;

  constexpr TDeviceScale() = default;
  // Clamped into [Min, Max]; not a number is 1.
  static TDeviceScale FromFactor(double Factor) {
    if (!(Factor == Factor)) return {};
    return TDeviceScale(std::llround(std::clamp(Factor, Min, Max) * One));
  }

  static constexpr TDeviceScale FromUnits(std::int64_t Units) {
    return TDeviceScale(std::clamp<std::int64_t>(Units, One, 4 * One));
  }

  constexpr bool IsIdentity() const { return FUnits == One; }
  constexpr std::int64_t Units() const { return FUnits; }
  double Factor() const { return static_cast<double>(FUnits) / One; }
  constexpr bool operator==(const TDeviceScale&) const = default;

  constexpr int ToDevice(int v) const {
    if (IsIdentity()) return v;
    return static_cast<int>(FloorDiv(std::int64_t{v} * FUnits + One / 2, One));
  }
  constexpr TPoint ToDevice(TPoint p) const { return {ToDevice(p.x), ToDevice(p.y)}; }
  constexpr TRect ToDevice(const TRect& r) const {
    return {ToDevice(r.Left), ToDevice(r.Top), ToDevice(r.Right), ToDevice(r.Bottom)};
  }
  // The design pixel whose device pixels hold device pixel d: the largest v with D(v) <= d.
  constexpr int FromDevice(int d) const {
    if (IsIdentity()) return d;
    return static_cast<int>(CeilDiv((std::int64_t{d} + 1) * One - One / 2, FUnits) - 1);
  }
  constexpr TPoint FromDevice(TPoint p) const { return {FromDevice(p.x), FromDevice(p.y)}; }
  // The smallest design rectangle whose device image holds device rectangle r.
  constexpr TRect FromDevice(const TRect& r) const {
    if (r.IsEmpty()) return {};
    return {FromDevice(r.Left), FromDevice(r.Top), FromDevice(r.Right - 1) + 1, FromDevice(r.Bottom - 1) + 1};
  }
  // A device pixel inside design pixel v: the middle of its device pixels.
  constexpr int Inside(int v) const { return ToDevice(v) + (ToDevice(v + 1) - ToDevice(v) - 1) / 2; }
  constexpr TPoint Inside(TPoint p) const { return {Inside(p.x), Inside(p.y)}; }
  // A line of `width` design pixels: round(width * s) device pixels, at least one.
  constexpr int LineWidth(int width) const {
    if (IsIdentity()) return width;
    const std::int64_t w = FloorDiv(std::int64_t{width} * FUnits + One / 2, One);
    return w < 1 ? 1 : static_cast<int>(w);
  }
  // Design length to device length, for sizes that have no position (a font's height).
  constexpr int Length(int v) const { return ToDevice(v); }

private:
  constexpr explicit TDeviceScale(std::int64_t Units) : FUnits(Units) {}
  static constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
  }
  static constexpr std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

  std::int64_t FUnits = One;
};

}  // namespace sc
