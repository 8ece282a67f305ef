/*
 * Turns an enumeration name into its ordinal by a linear scan; the first match wins.
 */
#include "platform/core/Value.h"

#include "platform/core/ClassInfo.h"

namespace sc {

int TEnumInfo::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < Names.size(); ++i)
    if (SameText(Names[i], name)) return static_cast<int>(i);
  return -1;
}

}  // namespace sc
