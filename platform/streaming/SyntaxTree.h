#pragma once
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace sc {

// `Path = Value` inside an object; positions are 1-based.
struct TPropertyNode {
  std::string Path;  // dotted: Font.Style
  int Line = 1;
  int Column = 1;
  TValue Value;
  int ValueLine = 1;
  int ValueColumn = 1;
};

// `object Name: ClassName ... end`; Line/Column are those of the keyword.
struct TObjectNode {
  std::string Name;  // empty for `object ClassName`
  std::string ClassName;
  int Line = 1;
  int Column = 1;
  int NameLine = 1;
  int NameColumn = 1;
  int ClassLine = 1;
  int ClassColumn = 1;
  std::vector<TPropertyNode> Properties;
  std::vector<TObjectNode> Children;
};

}  // namespace sc
