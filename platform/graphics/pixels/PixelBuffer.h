#pragma once
#include <cstddef>
#include <cstdint>

namespace sc {

// The pixel memory of a surface. A window-sized buffer is placed on huge
// pages where the system offers them: filling it then takes a few page
// faults instead of hundreds, and faults are most of what a fresh window's
// first frame costs.
class TPixelBuffer {
public:
  TPixelBuffer() = default;
  TPixelBuffer(std::size_t count, std::uint32_t fill);
  TPixelBuffer(const TPixelBuffer& other);
  TPixelBuffer(TPixelBuffer&& other) noexcept;
  TPixelBuffer& operator=(const TPixelBuffer& other);
  TPixelBuffer& operator=(TPixelBuffer&& other) noexcept;
  ~TPixelBuffer();

  std::uint32_t* Data() { return FData; }
  const std::uint32_t* Data() const { return FData; }
  std::size_t Size() const { return FSize; }

private:
  void Allocate(std::size_t count);
  void Release() noexcept;

  std::uint32_t* FData = nullptr;
  std::size_t FSize = 0;
};

}  // namespace sc
