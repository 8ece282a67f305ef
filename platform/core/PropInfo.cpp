/*
 * Converts between the generic TValue and the plain types that property getters and setters use.
 * The To functions and IdentToInt check the kind first and throw EConvertError before a setter
 * sees a bad value; FromSetBits and IntToIdent go the other way, for getters and defaults.
 */
#include "platform/core/PropInfo.h"

#include <limits>

#include "platform/core/ClassInfo.h"

namespace sc {

namespace prop_detail {

namespace {
std::string NamesOf(const TEnumInfo& info) {
  std::string list;
  for (const char* name : info.Names) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

// The value arrives as 64 bits, so the range is tested before the cast could change the number.
std::int32_t CheckedInt32(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw EConvertError("value out of range");
  return static_cast<std::int32_t>(v);
}
}  // namespace

void WrongKind(const char* expected) { throw EConvertError(std::string("expected ") + expected); }

std::int32_t ToInt32(const TValue& v) {
  if (v.Kind != TValue::TKind::Integer) WrongKind("an integer");
  return CheckedInt32(v.Int);
}

bool ToBool(const TValue& v) {
  if (v.Kind == TValue::TKind::Ident) {
    if (SameText(v.Text, "True")) return true;
    if (SameText(v.Text, "False")) return false;
  }
  // WrongKind never returns, so no return statement is needed after it.
  WrongKind("True or False");
}

const std::string& ToString(const TValue& v) {
  if (v.Kind != TValue::TKind::String) WrongKind("a string");
  return v.Text;
}

int ToEnum(const TValue& v, const TEnumInfo& info) {
  int index = v.Kind == TValue::TKind::Ident ? info.IndexOf(v.Text) : -1;
  // The temporary string lives until the call ends, and WrongKind copies its text into the
  // exception.
  if (index < 0) WrongKind(("one of " + NamesOf(info)).c_str());
  return index;
}

std::uint32_t ToSetBits(const TValue& v, const TEnumInfo& info) {
  if (v.Kind != TValue::TKind::Set) WrongKind("a set");
  std::uint32_t bits = 0;
  for (const std::string& name : v.Names) {
    int index = info.IndexOf(name);
    // Bit 31 is the last that fits; shifting by 32 or more would be undefined.
    if (index < 0 || index >= 32)
      throw EConvertError("'" + name + "' is not one of " + NamesOf(info));
    // Names at indexes 0 and 2 give 5; a repeated name changes nothing.
    bits |= 1u << static_cast<unsigned>(index);
  }
  return bits;
}

TValue FromSetBits(std::uint32_t bits, const TEnumInfo& info) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < info.Names.size() && i < 32; ++i)
    if ((bits >> i) & 1u) names.emplace_back(info.Names[i]);
  return TValue::Set(std::move(names));
}

std::int32_t IdentToInt(const TValue& v, const TIdentMap& map) {
  if (v.Kind == TValue::TKind::Integer) return CheckedInt32(v.Int);
  std::int32_t value = 0;
  if (v.Kind == TValue::TKind::Ident && map.ToInt && map.ToInt(v.Text, value)) return value;
  if (v.Kind == TValue::TKind::Ident) throw EConvertError("unknown identifier '" + v.Text + "'");
  WrongKind("an integer or an identifier");
}

TValue IntToIdent(std::int32_t value, const TIdentMap& map) {
  // A number without a name stays an integer, which IdentToInt accepts too.
  if (map.ToIdent)
    if (const char* name = map.ToIdent(value)) return TValue::Ident(name);
  return TValue::Integer(value);
}

}  // namespace prop_detail

}  // namespace sc
