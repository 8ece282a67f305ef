/*
 * Copies printable ASCII unchanged and writes each other byte as four characters, so a newline
 * becomes \x0A.
 */
#include "platform/core/Printable.h"

#include <cstdio>

namespace sc {

std::string Printable(std::string_view word) {
  std::string out;
  for (unsigned char c : word) {
    if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace sc
