#pragma once
#include "platform/windowing/Messages.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Keys that type a character without the system reporting text for them.
inline char ControlChar(int VirtualKey) {
  switch (VirtualKey) {
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_ESCAPE: return '\x1B';
    default: return 0;
  }
}

#pragma GCC visibility pop

}  // namespace sc
