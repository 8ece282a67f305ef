#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/ClassInfo.h"

namespace sc {

// A name for an integer, as a form description spells it.
struct TIdentName {
  std::int32_t Value;
  const char* Name;
};

inline bool IdentToValue(std::span<const TIdentName> table, std::string_view ident, std::int32_t& value) {
  for (const TIdentName& entry : table) {
    if (SameText(ident, entry.Name)) {
      value = entry.Value;
      return true;
    }
  }
  return false;
}

inline const char* ValueToIdent(std::span<const TIdentName> table, std::int32_t value) {
  for (const TIdentName& entry : table)
    if (entry.Value == value) return entry.Name;
  return nullptr;
}

}  // namespace sc
