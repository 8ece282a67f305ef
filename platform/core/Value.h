#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sc {

// A value as a form description spells it: what the reader hands to a
// property's setter and what a getter hands to the writer.
struct TValue {
  enum class TKind { Integer, String, Ident, Set, List };

  TKind Kind = TKind::Integer;
  std::int64_t Int = 0;             // Integer
  std::string Text;                 // String, Ident
  std::vector<std::string> Names;   // Set
  std::vector<TValue> Items;        // List

  static TValue Integer(std::int64_t v) { TValue r; r.Kind = TKind::Integer; r.Int = v; return r; }
  static TValue String(std::string s) { TValue r; r.Kind = TKind::String; r.Text = std::move(s); return r; }
  static TValue Ident(std::string s) { TValue r; r.Kind = TKind::Ident; r.Text = std::move(s); return r; }
  static TValue Set(std::vector<std::string> n) { TValue r; r.Kind = TKind::Set; r.Names = std::move(n); return r; }
  static TValue List(std::vector<TValue> i) { TValue r; r.Kind = TKind::List; r.Items = std::move(i); return r; }

  bool operator==(const TValue&) const = default;
};

// Names of an enumeration's values, in ordinal order.
struct TEnumInfo {
  const char* TypeName;
  std::vector<const char*> Names;

  int IndexOf(std::string_view name) const;  // -1 when unknown (case-insensitive)
};

// Identifiers that stand for integers (colour names, cursor names).
struct TIdentMap {
  bool (*ToInt)(std::string_view ident, std::int32_t& value);
  const char* (*ToIdent)(std::int32_t value);  // nullptr when the value has no name
};

}  // namespace sc
