#pragma once
#include <string>
#include <string_view>

#include "platform/streaming/internal/Token.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Splits a form description into tokens. Errors (EReadError) carry the
// position of the character at fault. Whitespace separates tokens; there are
// no comments.
class TLexer {
public:
  explicit TLexer(std::string_view text, std::string fileName = {});

  // The next token; EndOfFile for ever once the text is used up.
  TToken Next();
  const std::string& FileName() const { return FFileName; }
  std::size_t TextSize() const { return FText.size(); }

private:
  [[noreturn]] void Fail(const std::string& message, int line, int column) const;
  TToken StartToken(TTokenKind kind) const;
  unsigned char Peek(std::size_t ahead = 0) const;
  void Advance();
  // Past `n` characters that are neither line breaks nor parts of UTF-8
  // sequences: one step where Advance takes one per character.
  void AdvancePlain(std::size_t n);
  void SkipWhitespace();
  TToken ReadIdent();
  TToken ReadNumber();
  TToken ReadString();
  void ReadCharCode(std::string& out);
  [[noreturn]] void FailUnexpected();
  [[noreturn]] void TooLong(const TToken& t) const;

  std::string_view FText;
  std::string FFileName;
  std::size_t FPos = 0;
  std::size_t FLineStart = 0;
  int FLine = 1;
  int FColumn = 1;
};

#pragma GCC visibility pop

}  // namespace sc
