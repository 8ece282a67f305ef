#pragma once
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/core/ClassInfo.h"

// Publishes the named properties an ancestor keeps, in the order given.
std::vector<TPropInfo> InheritedAll(const TClassInfo& Ancestor, std::initializer_list<std::string_view> Names);
// An ancestor's property published again with another stored default.
TPropInfo InheritedWithDefault(const TClassInfo& Ancestor, std::string_view Name, TValue Default);
