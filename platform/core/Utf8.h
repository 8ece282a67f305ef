#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sc {

// A byte that continues a multi-byte UTF-8 sequence; text positions and
// columns step over these.
constexpr bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// One decoded character of UTF-8 text.
struct TUtf8Char {
  char32_t CodePoint;
  std::size_t Length;  // bytes it takes, 1 to 4
  // Unicode's shortest form of a scalar value: not overlong, no surrogate,
  // nothing above U+10FFFF.
  bool WellFormed;
};

// Decodes the character at s[i] (i < s.size()). A lead byte followed by as
// many continuation bytes as it announces decodes to their value, even when
// that value is not well formed. Any other byte (a stray continuation, a
// lead byte of five or more, a cut-off sequence) decodes alone as U+FFFD.
TUtf8Char DecodeUtf8(std::string_view s, std::size_t i);

// Appends code point `cp` (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace sc
