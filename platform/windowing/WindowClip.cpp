#include "platform/windowing/WindowClip.h"

#include <atomic>

namespace sc {

std::uint64_t TWindowClip::NextStamp() {
  // Forms may paint on threads of their own.
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace sc
