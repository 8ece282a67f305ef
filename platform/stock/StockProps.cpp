/*
 * Builds property lists for class descriptions by fetching entries from an ancestor through
 * Inherited.
 */
#include "platform/stock/StockProps.h"

std::vector<TPropInfo> InheritedAll(const TClassInfo& Ancestor, std::initializer_list<std::string_view> Names) {
  std::vector<TPropInfo> props;
  props.reserve(Names.size());
  for (std::string_view name : Names) props.push_back(Inherited(Ancestor, name));
  return props;
}

TPropInfo InheritedWithDefault(const TClassInfo& Ancestor, std::string_view Name, TValue Default) {
  // A copy is changed here, so the ancestor keeps its own default.
  TPropInfo p = Inherited(Ancestor, Name);
  p.Default = std::move(Default);
  return p;
}
