/*
 * Cuts description text into identifiers, integers, strings and one-character symbols. Next skips
 * blanks and line ends, then picks the reading method from the first bytes of the token. The
 * methods share one position in the text, and Advance and AdvancePlain keep its line and column in
 * step. Errors are thrown as EReadError at the place they concern, including lines and strings
 * beyond the read limits.
 */
#include "platform/streaming/internal/Lexer.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/core/Utf8.h"
#include "platform/streaming/ReadError.h"
#include "platform/streaming/ReadLimits.h"

namespace sc {

namespace {
bool IsIdentStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsIdentChar(unsigned char c) { return IsIdentStart(c) || IsDigit(c); }
int HexValue(unsigned char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Hex2(unsigned char c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", c);
  return buf;
}

// Messages quote source text: keep them short and cut at a character boundary.
std::string Shorten(std::string_view s) {
  constexpr std::size_t limit = 40;
  if (s.size() <= limit) return std::string(s);
  // Leaves room for the dots, so at most 37 bytes of the text are kept. While the first byte left
  // out continues a character, the cut moves back.
  std::size_t cut = limit - 3;
  while (cut > 0 && IsUtf8Continuation(s[cut])) --cut;
  return std::string(s.substr(0, cut)) + "...";
}

}  // namespace

TLexer::TLexer(std::string_view text, std::string fileName) : FText(text), FFileName(std::move(fileName)) {
  // Moves the position but not the column, so the mark takes up no column in error messages.
  if (FText.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;  // editors' byte order mark
}

void TLexer::Fail(const std::string& message, int line, int column) const {
  throw EReadError(message, line, column, FFileName);
}

TToken TLexer::StartToken(TTokenKind kind) const {
  TToken t;
  t.Kind = kind;
  t.Line = FLine;
  t.Column = FColumn;
  return t;
}

// Gives 0 past the end, but a zero byte in the text looks the same; code that must tell them apart
// compares FPos with the size.
unsigned char TLexer::Peek(std::size_t ahead) const {
  std::size_t i = FPos + ahead;
  return i < FText.size() ? static_cast<unsigned char>(FText[i]) : 0;
}

// Needs at least one byte left. A line ends at \n or at a lone \r; in \r\n the \r changes nothing
// and the \n does the counting. UTF-8 continuation bytes add no column, so é counts as one.
void TLexer::Advance() {
  unsigned char c = static_cast<unsigned char>(FText[FPos++]);
  if (c == '\n' || (c == '\r' && Peek() != '\n')) {
    ++FLine;
    FColumn = 1;
    FLineStart = FPos;
  } else if (FPos - FLineStart > TReadLimits::MaxLineLength) {
    Fail("line longer than " + std::to_string(TReadLimits::MaxLineLength) + " bytes", FLine, FColumn);
  } else if (c != '\r' && !IsUtf8Continuation(static_cast<char>(c))) {
    ++FColumn;
  }
}

// Only for runs of one-byte characters without line ends, because each byte is counted as one
// column.
void TLexer::AdvancePlain(std::size_t n) {
  // Where the line gets too long, Advance finds the character to report.
  if (FPos + n - FLineStart > TReadLimits::MaxLineLength) {
    while (n-- > 0) Advance();
    return;
  }
  FPos += n;
  FColumn += static_cast<int>(n);
}

void TLexer::SkipWhitespace() {
  for (;;) {
    std::size_t n = 0;
    while (FPos + n < FText.size() && (FText[FPos + n] == ' ' || FText[FPos + n] == '\t')) ++n;
    AdvancePlain(n);
    const unsigned char c = Peek();
    if (FPos >= FText.size() || (c != '\n' && c != '\r')) return;
    Advance();
  }
}

TToken TLexer::Next() {
  SkipWhitespace();
  TToken t = StartToken(TTokenKind::EndOfFile);
  if (FPos >= FText.size()) return t;
  unsigned char c = Peek();
  if (IsIdentStart(c)) return ReadIdent();
  // A minus sign starts a number only when a digit or $ follows directly; otherwise it ends up as
  // an unexpected character.
  if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) return ReadNumber();
  if (c == '\'' || c == '#') return ReadString();
  for (char symbol : {'=', ':', '[', ']', '(', ')', ',', '+'}) {
    if (c == static_cast<unsigned char>(symbol)) {
      Advance();
      t.Kind = TTokenKind::Symbol;
      t.Text = t.Spelling = std::string(1, symbol);
      return t;
    }
  }
  FailUnexpected();
}

// Each path through here throws, which is why Next can end with this call and return nothing after
// it.
void TLexer::FailUnexpected() {
  unsigned char c = Peek();
  if (c < 0x20 || c == 0x7F) Fail("unexpected character " + Hex2(c), FLine, FColumn);
  if (c < 0x80) Fail(std::string("unexpected character '") + static_cast<char>(c) + "'", FLine, FColumn);
  const TUtf8Char ch = DecodeUtf8(FText, FPos);
  if (!ch.WellFormed) Fail("invalid UTF-8 byte " + Hex2(c), FLine, FColumn);
  char buf[24];
  std::snprintf(buf, sizeof buf, "U+%04lX", static_cast<unsigned long>(ch.CodePoint));
  Fail(std::string("unexpected character ") + buf, FLine, FColumn);
}

TToken TLexer::ReadIdent() {
  TToken t = StartToken(TTokenKind::Ident);
  std::size_t start = FPos;
  // A dot is taken only when a name follows it: Font.Style is one token, while in "Font." the dot
  // is left for the next call, which rejects it.
  for (;;) {
    std::size_t n = 0;
    while (IsIdentChar(Peek(n))) ++n;
    AdvancePlain(n);
    if (Peek() != '.' || !IsIdentStart(Peek(1))) break;
    Advance();
  }
  t.Text = std::string(FText.substr(start, FPos - start));
  t.Spelling = Shorten(t.Text);
  return t;
}

TToken TLexer::ReadNumber() {
  TToken t = StartToken(TTokenKind::Integer);
  std::size_t start = FPos;
  bool negative = Peek() == '-';
  if (negative) Advance();
  bool hex = Peek() == '$';
  if (hex) Advance();
  std::uint64_t magnitude = 0;
  bool overflow = false;
  std::size_t digits = 0;
  for (;; ++digits) {
    int d = hex ? HexValue(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
    if (d < 0) break;
    unsigned base = hex ? 16 : 10;
    // Tested before multiplying, so the magnitude cannot wrap around. After an overflow the
    // remaining digits are still consumed and the error is raised further down.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - static_cast<unsigned>(d)) / base)
      overflow = true;
    else
      magnitude = magnitude * base + static_cast<unsigned>(d);
    Advance();
  }
  if (digits == 0) Fail("expected hexadecimal digits after '$'", t.Line, t.Column);
  // Catches 1.5, 1e5 and 1e+5. A bare 1e is not of this form and becomes an invalid number below.
  if (!hex && (Peek() == '.' || ((Peek() == 'e' || Peek() == 'E') &&
                                 (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2)))))))
    Fail("floating-point values are not supported", t.Line, t.Column);
  if (IsIdentChar(Peek())) {
    while (IsIdentChar(Peek())) Advance();
    Fail("invalid number '" + Shorten(FText.substr(start, FPos - start)) + "'", t.Line, t.Column);
  }
  constexpr std::uint64_t int64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (overflow || magnitude > int64Max + (negative ? 1 : 0)) Fail("number out of range", t.Line, t.Column);
  // The lowest 64-bit value has a magnitude one above the highest, so it cannot be made by
  // negating. Hexadecimal without a minus sign from $80000000 to $FFFFFFFF is taken as a signed
  // 32-bit number: $FFFFFFFF gives -1.
  if (negative)
    t.Int = magnitude == int64Max + 1 ? std::numeric_limits<std::int64_t>::min()
                                      : -static_cast<std::int64_t>(magnitude);
  else if (hex && magnitude > 0x7FFFFFFFu && magnitude <= 0xFFFFFFFFu)
    t.Int = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));  // $8000000F: a system colour
  else
    t.Int = static_cast<std::int64_t>(magnitude);
  t.Spelling = Shorten(FText.substr(start, FPos - start));
  return t;
}

// Joins quoted pieces and character codes that touch each other into one value: 'a'#9'b' gives a,
// tab, b. An unterminated piece is reported at its own opening quote.
TToken TLexer::ReadString() {
  TToken t = StartToken(TTokenKind::String);
  std::size_t start = FPos;
  for (;;) {
    if (Peek() == '#') {
      ReadCharCode(t.Text);
    } else if (Peek() == '\'') {
      int line = FLine, column = FColumn;
      Advance();
      for (;;) {
        if (FPos >= FText.size() || Peek() == '\n' || Peek() == '\r') Fail("unterminated string", line, column);
        if (Peek() == '\'') {
          Advance();
          // Two quotes in a row stand for one; the second is added by the line below.
          if (Peek() != '\'') break;
        }
        t.Text += static_cast<char>(Peek());
        Advance();
      }
    } else {
      break;
    }
    // Checked after each piece. A quoted piece cannot cross a line end, so the line limit bounds
    // how far one can overshoot.
    if (t.Text.size() > TReadLimits::MaxStringLength) TooLong(t);
  }
  t.Spelling = Shorten(FText.substr(start, FPos - start));
  return t;
}

void TLexer::TooLong(const TToken& t) const {
  Fail("string longer than " + std::to_string(TReadLimits::MaxStringLength) + " bytes", t.Line, t.Column);
}

void TLexer::ReadCharCode(std::string& out) {
  int line = FLine, column = FColumn;
  Advance();
  if (!IsDigit(Peek())) Fail("expected a character code after '#'", line, column);
  std::uint32_t code = 0;
  bool tooBig = false;
  while (IsDigit(Peek())) {
    code = code * 10 + (Peek() - '0');
    if (code > 0x10FFFF) {
      tooBig = true;
      // Held just above the highest code point, so that further digits cannot overflow 32 bits.
      code = 0x110000;
    }
    Advance();
  }
  if (tooBig || (code >= 0xD800 && code <= 0xDFFF)) Fail("character code out of range", line, column);
  // Codes up to 255 add one raw byte, so #195#169 spells the UTF-8 form of é; higher codes are
  // encoded as UTF-8.
  if (code <= 255)
    out += static_cast<char>(code);
  else
    AppendUtf8(out, code);
}

}  // namespace sc
