#pragma once
#include <cstdint>

#include "platform/graphics/geometry/Types.h"
#include "platform/graphics/pixels/PixelBuffer.h"

namespace sc {

// 32-bit pixels 0xAARRGGBB, rows top to bottom, no padding.
class TSurface {
public:
  TSurface() = default;
  TSurface(int width, int height, std::uint32_t fill = 0xFF000000u);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  TRect BoundsRect() const { return {0, 0, FWidth, FHeight}; }
  std::uint32_t* Data() { return FPixels.Data(); }
  const std::uint32_t* Data() const { return FPixels.Data(); }
  std::uint32_t* Row(int y) { return FPixels.Data() + static_cast<std::size_t>(y) * FWidth; }
  const std::uint32_t* Row(int y) const { return FPixels.Data() + static_cast<std::size_t>(y) * FWidth; }

  // Out of range reads give 0; writes are ignored.
  std::uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t pixel);
  void Fill(std::uint32_t pixel);
  void FillRect(const TRect& r, std::uint32_t pixel);  // clipped to the surface
  // Keeps the pixels of the area both sizes share; new area gets `fill`.
  void Resize(int width, int height, std::uint32_t fill = 0xFF000000u);

private:
  int FWidth = 0;
  int FHeight = 0;
  TPixelBuffer FPixels;
};

}  // namespace sc
