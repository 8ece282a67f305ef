/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 reads one character at a valid index
 * and reports its length and whether it is well formed; AppendUtf8 picks one to four bytes by the
 * size of the code point.
 */
#include "platform/core/Utf8.h"

namespace sc {

TUtf8Char DecodeUtf8(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) return {lead, 1, true};
  const std::size_t extra = (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 0;
  constexpr TUtf8Char invalid{0xFFFD, 1, false};
  // Also catches a sequence cut off by the end of the text.
  if (extra == 0 || s.size() - i <= extra) return invalid;
  // The mask keeps the lead's payload: E2 82 AC starts with 2 and grows to 0x20AC.
  char32_t cp = lead & (0x3Fu >> extra);
  for (std::size_t k = 1; k <= extra; ++k) {
    if (!IsUtf8Continuation(s[i + k])) return invalid;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  }
  constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms (C0 80 gives 0, below 0x80), surrogates and values past 0x10FFFF.
  const bool wellFormed = cp >= smallest[extra] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
  return {cp, extra + 1, wellFormed};
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace sc
