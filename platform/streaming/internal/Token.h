#pragma once
#include <cstdint>
#include <string>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

enum class TTokenKind { Ident, Integer, String, Symbol, EndOfFile };

// One token of a form description. Idents may be dotted (Font.Style); a
// string token is already joined from its quoted parts and #nnn codes.
struct TToken {
  TTokenKind Kind = TTokenKind::EndOfFile;
  std::string Text;       // Ident: the name; String: the decoded bytes; Symbol: the character
  std::int64_t Int = 0;   // Integer
  std::string Spelling;   // as written, shortened, for messages
  int Line = 1;
  int Column = 1;

  bool IsSymbol(char c) const { return Kind == TTokenKind::Symbol && Text.size() == 1 && Text[0] == c; }
  bool IsKeyword(const char* word) const;  // an ident, ignoring case
  // How a message names it: 'Caption', '=', end of file.
  std::string Describe() const;
};

#pragma GCC visibility pop

}  // namespace sc
