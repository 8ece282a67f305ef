#pragma once
#include <cstddef>

namespace sc {

// What one form description may hold. Beyond these, reading stops with an
// error at the place in the text instead of exhausting memory or time.
struct TReadLimits {
  static constexpr std::size_t MaxTextSize = 16u << 20;    // bytes of the whole description
  static constexpr std::size_t MaxLineLength = 1u << 20;   // bytes of one line
  static constexpr std::size_t MaxStringLength = 1u << 16; // bytes of one string value, joined with '+'
  static constexpr std::size_t MaxListItems = 100000;      // items of one list, members of one set
  static constexpr int MaxObjects = 10000;                 // objects in one description
  static constexpr int MaxDepth = 64;                      // objects in objects, lists in lists
};

}  // namespace sc
