/*
 * Checks decoding, encoding and continuation tests for UTF-8 at the edges of what is well formed.
 * A table pairs byte strings with the code point, length and verdict that DecodeUtf8 must give,
 * and a round trip through AppendUtf8 ties encoder and decoder together.
 */
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace sc;

namespace {

// A complete but forbidden sequence keeps its computed value and full length: E0 9F BF gives (0x1F
// << 6) + 0x3F = 0x7FF over 3 bytes. A stray or cut one gives U+FFFD and length 1, so after C3 C3
// A4 loses its first byte, the next decode finds a whole C3 A4. Bytes is a std::string because a
// NUL has to count as content.
struct TDecodeCase {
  const char* Name;
  std::string Bytes;
  char32_t CodePoint;
  std::size_t Length;
  bool WellFormed;
};

// Text layout takes CodePoint and Length whatever WellFormed says; the
// description lexer refuses anything not well formed.
const TDecodeCase DecodeCases[] = {
    {"ascii", "A", U'A', 1, true},
    {"nul", std::string(1, '\0'), 0, 1, true},
    {"two bytes", "\xC3\xA4", U'\u00E4', 2, true},
    {"three bytes", "\xE2\x82\xAC", U'\u20AC', 3, true},
    {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
    {"largest", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
    {"overlong two bytes", "\xC0\x80", 0, 2, false},
    {"overlong C1", "\xC1\xBF", 0x7F, 2, false},
    {"overlong three bytes", "\xE0\x9F\xBF", 0x7FF, 3, false},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0xFFFF, 4, false},
    {"surrogate low end", "\xED\xA0\x80", 0xD800, 3, false},
    {"surrogate high end", "\xED\xBF\xBF", 0xDFFF, 3, false},
    {"above U+10FFFF", "\xF4\x90\x80\x80", 0x110000, 4, false},
    {"lead F7", "\xF7\xBF\xBF\xBF", 0x1FFFFF, 4, false},
    {"stray continuation", "\x80", 0xFFFD, 1, false},
    {"five-byte lead", "\xF8\x88\x80\x80\x80", 0xFFFD, 1, false},
    {"FF", "\xFF", 0xFFFD, 1, false},
    {"truncated two bytes", "\xC3", 0xFFFD, 1, false},
    {"truncated four bytes", "\xF0\x9F\x98", 0xFFFD, 1, false},
    {"interrupted by ascii", "\xE2\x82" "A", 0xFFFD, 1, false},
    {"interrupted by a lead", "\xC3\xC3\xA4", 0xFFFD, 1, false},
};

TEST(Utf8Test, DecodesOneCharacterAtTheStart) {
  for (const TDecodeCase& c : DecodeCases) {
    SCOPED_TRACE(c.Name);
    const TUtf8Char ch = DecodeUtf8(c.Bytes, 0);
    EXPECT_EQ(ch.CodePoint, c.CodePoint);
    EXPECT_EQ(ch.Length, c.Length);
    EXPECT_EQ(ch.WellFormed, c.WellFormed);
  }
}

TEST(Utf8Test, DecodesWithinTheStringOnly) {
  // A sequence cut by the end of the view is cut, whatever follows in memory.
  const std::string text = "x\xC3\xA4";
  // The view ends after C3, although A4 is the next byte in memory.
  EXPECT_EQ(DecodeUtf8(std::string_view(text).substr(0, 2), 1).CodePoint, 0xFFFDu);
  const TUtf8Char ch = DecodeUtf8(text, 1);
  EXPECT_EQ(ch.CodePoint, U'\u00E4');
  EXPECT_EQ(ch.Length, 2u);
}

TEST(Utf8Test, EncodesWhatItDecodes) {
  // The values are both ends of the ranges that take one, two, three and four bytes.
  for (char32_t cp : {0x00u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    SCOPED_TRACE(static_cast<unsigned>(cp));
    std::string bytes;
    AppendUtf8(bytes, cp);
    const TUtf8Char ch = DecodeUtf8(bytes, 0);
    EXPECT_EQ(ch.CodePoint, cp);
    EXPECT_EQ(ch.Length, bytes.size());
    EXPECT_TRUE(ch.WellFormed);
  }
}

TEST(Utf8Test, ContinuationBytes) {
  // Continuation bytes run from 0x80 to 0xBF; 0x7F and 0xC0 are the neighbours on either side.
  EXPECT_TRUE(IsUtf8Continuation('\x80'));
  EXPECT_TRUE(IsUtf8Continuation('\xBF'));
  EXPECT_FALSE(IsUtf8Continuation('\x7F'));
  EXPECT_FALSE(IsUtf8Continuation('\xC0'));
}

}  // namespace
