/*
 * Builds a tree of object nodes from the text of a form description, or reads one value on its
 * own. FToken holds the one token not yet used, and each parse step leaves it on the first token
 * after what it read. Both public entries load that token before descending and then require the
 * text to end. Objects recurse into child objects and lists into values. A mismatch throws
 * EReadError, so no partial tree is returned.
 */
#include "platform/streaming/internal/Parser.h"

#include "platform/core/DidYouMean.h"
#include "platform/streaming/ReadError.h"

namespace sc {

namespace {
// Both words are reserved in any case, so a property loop stops at `End` as well as `end`.
bool IsName(const TToken& t) {
  return t.Kind == TTokenKind::Ident && !t.IsKeyword("object") && !t.IsKeyword("end");
}
}  // namespace

TParser::TParser(std::string_view text, std::string fileName) : FLexer(text, std::move(fileName)) {}

void TParser::Expected(const std::string& what) const {
  throw EReadError("expected " + what + " but found " + FToken.Describe(), FToken.Line, FToken.Column,
                   FLexer.FileName());
}

void TParser::Fail(const std::string& message) const {
  throw EReadError(message, FToken.Line, FToken.Column, FLexer.FileName());
}

void TParser::Take() { FToken = FLexer.Next(); }

void TParser::ExpectSymbol(char c) {
  if (!FToken.IsSymbol(c)) Expected(std::string("'") + c + "'");
  Take();
}

TObjectNode TParser::ParseForm() {
  if (FLexer.TextSize() > TReadLimits::MaxTextSize)
    Fail("description larger than " + std::to_string(TReadLimits::MaxTextSize) + " bytes");
  Take();
  if (!FToken.IsKeyword("object")) Expected("'object'");
  TObjectNode root = ParseObject(1);
  if (FToken.Kind != TTokenKind::EndOfFile) Expected("end of file");
  return root;
}

TPropertyNode TParser::ParseValueText() {
  Take();
  TPropertyNode node;
  node.ValueLine = FToken.Line;
  node.ValueColumn = FToken.Column;
  node.Value = ParseValue(0);
  if (FToken.Kind != TTokenKind::EndOfFile) Expected("end of text");
  return node;
}

TObjectNode TParser::ParseObject(int depth) {
  TObjectNode node;
  node.Line = FToken.Line;
  node.Column = FToken.Column;
  if (depth > MaxDepth) Fail("objects nested too deeply");
  // Counted over the whole tree and never lowered, so many shallow siblings meet the limit too.
  if (++FObjects > TReadLimits::MaxObjects)
    Fail("more than " + std::to_string(TReadLimits::MaxObjects) + " objects in one description");
  Take();
  if (!IsName(FToken)) Expected("a name");
  // Only the next token tells whether this is the name or the class: `object A: TB` gives Name A
  // and ClassName TB, while `object TB` leaves Name empty and points its position at the class.
  TToken first = FToken;
  Take();
  if (FToken.IsSymbol(':')) {
    Take();
    if (!IsName(FToken)) Expected("a class name");
    node.Name = first.Text;
    node.NameLine = first.Line;
    node.NameColumn = first.Column;
    first = FToken;
    Take();
  } else {
    node.NameLine = first.Line;
    node.NameColumn = first.Column;
  }
  node.ClassName = first.Text;
  node.ClassLine = first.Line;
  node.ClassColumn = first.Column;

  while (IsName(FToken)) node.Properties.push_back(ParseProperty());
  while (FToken.IsKeyword("object")) node.Children.push_back(ParseObject(depth + 1));
  // Properties must precede child objects: one written after a child ends both loops and fails
  // here.
  if (!FToken.IsKeyword("end")) Expected("'end'");
  Take();
  return node;
}

TPropertyNode TParser::ParseProperty() {
  TPropertyNode node;
  node.Path = FToken.Text;
  node.Line = FToken.Line;
  node.Column = FToken.Column;
  const std::string named = FToken.Describe();
  Take();
  // For `ende` at column 3 with the next token on a later line, the error is put at column 3 + 4 =
  // 7, just past the word.
  if (!FToken.IsSymbol('=')) {
    // A stray word (`ende` for `end`) takes the next line's first token as
    // what follows it: the error belongs to the word's own line.
    if (FToken.Line != node.Line || FToken.Kind == TTokenKind::EndOfFile)
      throw EReadError("expected '=' after " + named + DidYouMean(node.Path, {"end", "object"}), node.Line,
                       node.Column + static_cast<int>(node.Path.size()), FLexer.FileName());
    Expected("'='");
  }
  Take();
  node.ValueLine = FToken.Line;
  node.ValueColumn = FToken.Column;
  node.Value = ParseValue(0);
  return node;
}

TValue TParser::ParseValue(int listDepth) {
  switch (FToken.Kind) {
    case TTokenKind::Integer: {
      TValue v = TValue::Integer(FToken.Int);
      Take();
      return v;
    }
    case TTokenKind::Ident: {
      TValue v = TValue::Ident(FToken.Text);
      Take();
      return v;
    }
    case TTokenKind::String: {
      std::string text = FToken.Text;
      Take();
      while (FToken.IsSymbol('+')) {
        Take();
        if (FToken.Kind != TTokenKind::String) Expected("a string");
        if (text.size() + FToken.Text.size() > TReadLimits::MaxStringLength)
          Fail("string longer than " + std::to_string(TReadLimits::MaxStringLength) + " bytes");
        text += FToken.Text;
        Take();
      }
      return TValue::String(std::move(text));
    }
    default:
      break;
  }
  if (FToken.IsSymbol('[')) {
    Take();
    std::vector<std::string> names;
    if (!FToken.IsSymbol(']')) {
      for (;;) {
        // A comma must be followed by another member, so `[a,]` fails here, while `[]` gives an
        // empty set.
        if (FToken.Kind != TTokenKind::Ident) Expected("a set member");
        if (names.size() == TReadLimits::MaxListItems)
          Fail("more than " + std::to_string(TReadLimits::MaxListItems) + " members in one set");
        names.push_back(FToken.Text);
        Take();
        if (FToken.IsSymbol(']')) break;
        ExpectSymbol(',');
      }
    }
    Take();
    return TValue::Set(std::move(names));
  }
  if (FToken.IsSymbol('(')) {
    // The outermost list has listDepth 0, so `>=` allows MaxDepth levels, as `>` does for objects
    // counted from 1.
    if (listDepth >= MaxDepth) Fail("lists nested too deeply");
    Take();
    std::vector<TValue> items;
    // No separator stands between items: `('a' + 'b' 'c')` holds two strings, 'ab' and 'c', and a
    // comma fails as not being a value.
    while (!FToken.IsSymbol(')')) {
      if (FToken.Kind == TTokenKind::EndOfFile) Expected("')'");
      if (items.size() == TReadLimits::MaxListItems)
        Fail("more than " + std::to_string(TReadLimits::MaxListItems) + " items in one list");
      items.push_back(ParseValue(listDepth + 1));
    }
    Take();
    return TValue::List(std::move(items));
  }
  Expected("a value");
}

}  // namespace sc
