#pragma once
#include <string>
#include <string_view>

#include "platform/streaming/Lexer.h"
#include "platform/streaming/SyntaxTree.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Recursive descent over a form description. Nesting is capped (objects and
// lists alike at MaxDepth levels), so hostile input cannot exhaust the stack.
class TParser {
public:
  static constexpr int MaxDepth = 64;

  explicit TParser(std::string_view text, std::string fileName = {});

  // The whole description: one root object and nothing after it.
  TObjectNode ParseForm();
  // A single value and nothing after it (Path stays empty).
  TPropertyNode ParseValueText();

private:
  [[noreturn]] void Expected(const std::string& what) const;
  void Take();
  void ExpectSymbol(char c);
  TObjectNode ParseObject(int depth);
  TPropertyNode ParseProperty();
  TValue ParseValue(int listDepth);

  TLexer FLexer;
  TToken FToken;
};

#pragma GCC visibility pop

}  // namespace sc
