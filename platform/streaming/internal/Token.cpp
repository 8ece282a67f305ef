/*
 * Matches idents against keywords without regard to case, and words tokens for error messages so
 * that each spelling is quoted once.
 */
#include "platform/streaming/internal/Token.h"

#include "platform/core/ClassInfo.h"

namespace sc {

bool TToken::IsKeyword(const char* word) const { return Kind == TTokenKind::Ident && SameText(Text, word); }

std::string TToken::Describe() const {
  if (Kind == TTokenKind::EndOfFile) return "end of file";
  if (Kind == TTokenKind::String) return Spelling;  // quoted already
  return "'" + Spelling + "'";
}

}  // namespace sc
