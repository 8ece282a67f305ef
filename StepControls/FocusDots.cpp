#include "StepControls/FocusDots.h"

#include <cmath>
#include <cstdlib>

namespace sc {

void DrawFocusDots(TCanvas& Canvas, std::span<const TPoint> Polygon) {
  const std::size_t n = Polygon.size();
  int dot = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Each edge without its end point, so every corner is drawn once.
    TPoint p = Polygon[i];
    const TPoint to = Polygon[(i + 1) % n];
    const int dx = std::abs(to.x - p.x), dy = -std::abs(to.y - p.y);
    const int sx = p.x < to.x ? 1 : -1, sy = p.y < to.y ? 1 : -1;
    int err = dx + dy;
    while (p != to) {
      Canvas.SetPixel(p.x, p.y, (dot++ & 1) ? clWhite : clBlack);
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        p.x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        p.y += sy;
      }
    }
  }
}

std::vector<TPoint> InsetPolygon(std::span<const TPoint> Polygon, int Inset) {
  const std::size_t n = Polygon.size();
  std::vector<TPoint> result;
  if (n < 3) return {Polygon.begin(), Polygon.end()};
  // Twice the signed area says which side is inside (y grows downwards).
  long long area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TPoint a = Polygon[i], b = Polygon[(i + 1) % n];
    area += static_cast<long long>(a.x) * b.y - static_cast<long long>(b.x) * a.y;
  }
  const double side = area >= 0 ? 1.0 : -1.0;
  struct TLine {
    double px, py, dx, dy;  // a point on the moved edge and its direction
  };
  auto moved = [&](TPoint a, TPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    const double nx = len > 0 ? -dy / len * side : 0, ny = len > 0 ? dx / len * side : 0;
    return TLine{a.x + nx * Inset, a.y + ny * Inset, dx, dy};
  };
  result.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const TLine in = moved(Polygon[(i + n - 1) % n], Polygon[i]);
    const TLine out = moved(Polygon[i], Polygon[(i + 1) % n]);
    const double cross = in.dx * out.dy - in.dy * out.dx;
    double x, y;
    if (std::abs(cross) < 1e-9) {
      // Straight on (or back): the corner moves with its edge.
      x = out.px;
      y = out.py;
    } else {
      const double t = ((out.px - in.px) * out.dy - (out.py - in.py) * out.dx) / cross;
      x = in.px + t * in.dx;
      y = in.py + t * in.dy;
    }
    result.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
  }
  return result;
}

}  // namespace sc
