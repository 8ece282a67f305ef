#include "platform/graphics/pixels/PixelBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <utility>

namespace sc {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

// Huge pages for the whole buffer when rounding it up to them wastes at most
// an eighth; otherwise for the whole huge pages inside it only.
std::size_t HugeBytes(std::size_t bytes) {
  const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
  return rounded - bytes <= rounded / 8 ? rounded : bytes / HugePage * HugePage;
}

std::size_t Bytes(std::size_t count) { return count * sizeof(std::uint32_t); }

}  // namespace

TPixelBuffer::TPixelBuffer(std::size_t count, std::uint32_t fill) {
  Allocate(count);
  std::fill(FData, FData + FSize, fill);
}

TPixelBuffer::TPixelBuffer(const TPixelBuffer& other) {
  Allocate(other.FSize);
  std::copy(other.FData, other.FData + other.FSize, FData);
}

TPixelBuffer::TPixelBuffer(TPixelBuffer&& other) noexcept
    : FData(std::exchange(other.FData, nullptr)), FSize(std::exchange(other.FSize, 0)) {}

TPixelBuffer& TPixelBuffer::operator=(const TPixelBuffer& other) {
  if (this != &other) *this = TPixelBuffer(other);
  return *this;
}

TPixelBuffer& TPixelBuffer::operator=(TPixelBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    FData = std::exchange(other.FData, nullptr);
    FSize = std::exchange(other.FSize, 0);
  }
  return *this;
}

TPixelBuffer::~TPixelBuffer() { Release(); }

void TPixelBuffer::Allocate(std::size_t count) {
  // No object may span more than PTRDIFF_MAX bytes.
  if (count > PTRDIFF_MAX / sizeof(std::uint32_t)) throw std::bad_alloc();
  const std::size_t huge = HugeBytes(Bytes(count));
  if (huge == 0) {
    FData = static_cast<std::uint32_t*>(::operator new(Bytes(count)));
  } else {
    void* p = ::operator new(std::max(huge, Bytes(count)), std::align_val_t{HugePage});
    // Only a hint: without huge pages the buffer is ordinary memory.
    madvise(p, huge, MADV_HUGEPAGE);
    FData = static_cast<std::uint32_t*>(p);
  }
  FSize = count;
}

void TPixelBuffer::Release() noexcept {
  if (!FData) return;
  if (HugeBytes(Bytes(FSize)) == 0)
    ::operator delete(FData);
  else
    ::operator delete(FData, std::align_val_t{HugePage});
  FData = nullptr;
  FSize = 0;
}

}  // namespace sc
