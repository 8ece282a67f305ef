#include "platform/graphics/Surface.h"

#include <pixman.h>

#include <algorithm>

namespace sc {

namespace {
int NonNegative(int v) { return v < 0 ? 0 : v; }
}  // namespace

TSurface::TSurface(int width, int height, std::uint32_t fill)
    : FWidth(NonNegative(width)), FHeight(NonNegative(height)),
      FPixels(static_cast<std::size_t>(FWidth) * FHeight, fill) {}

std::uint32_t TSurface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
  return Row(y)[x];
}

void TSurface::SetPixel(int x, int y, std::uint32_t pixel) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  Row(y)[x] = pixel;
}

void TSurface::Fill(std::uint32_t pixel) { std::fill(FPixels.begin(), FPixels.end(), pixel); }

void TSurface::FillRect(const TRect& r, std::uint32_t pixel) {
  const TRect c = IntersectRect(r, BoundsRect());
  if (c.IsEmpty()) return;
  // pixman's fill uses wide stores and wins on wide areas; narrow ones (line
  // pixels, glyph-sized pieces) are cheaper than its call.
  if (c.Width() >= 32 && pixman_fill(FPixels.data(), FWidth, 32, c.Left, c.Top, c.Width(), c.Height(), pixel)) return;
  for (int y = c.Top; y < c.Bottom; ++y) std::fill(Row(y) + c.Left, Row(y) + c.Right, pixel);
}

void TSurface::Resize(int width, int height, std::uint32_t fill) {
  width = NonNegative(width);
  height = NonNegative(height);
  if (width == FWidth && height == FHeight) return;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, fill);
  const int keepW = std::min(width, FWidth), keepH = std::min(height, FHeight);
  for (int y = 0; y < keepH; ++y)
    std::copy(Row(y), Row(y) + keepW, pixels.data() + static_cast<std::size_t>(y) * width);
  FPixels = std::move(pixels);
  FWidth = width;
  FHeight = height;
}

}  // namespace sc
