#pragma once
#include <string>
#include <string_view>

#include "platform/streaming/ReadLimits.h"
#include "platform/streaming/SyntaxTree.h"
#include "platform/streaming/internal/Lexer.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Recursive descent over a form description. Sizes are capped (TReadLimits),
// so hostile input can exhaust neither the stack nor memory.
class TParser {
public:
  static constexpr int MaxDepth = TReadLimits::MaxDepth;

  explicit TParser(std::string_view text, std::string fileName = {});

  // The whole description: one root object and nothing after it.
  TObjectNode ParseForm();
  // A single value and nothing after it (Path stays empty).
  TPropertyNode ParseValueText();

private:
  [[noreturn]] void Expected(const std::string& what) const;
  [[noreturn]] void Fail(const std::string& message) const;
  void Take();
  void ExpectSymbol(char c);
  TObjectNode ParseObject(int depth);
  TPropertyNode ParseProperty();
  TValue ParseValue(int listDepth);

  TLexer FLexer;
  TToken FToken;
  int FObjects = 0;
};

#pragma GCC visibility pop

}  // namespace sc
