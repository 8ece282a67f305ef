#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sc {

class TPersistent;
struct TPropInfo;

// Where a dotted property path ("Font.Height") leads from an object: each
// name but the last is a class-typed property whose object holds the next.
struct TPropertyPath {
  TPersistent* Object = nullptr;    // holds Prop
  const TPropInfo* Prop = nullptr;  // null: the walk stopped at a bad name
  std::string Error;                // then why, as the user reads it
  std::size_t ErrorOffset = 0;      // and where that name starts in the path
};

// Walks `path` from `target`, for the description reader and the script
// player alike, so both accept and refuse the same paths.
TPropertyPath FindPropertyPath(TPersistent& target, std::string_view path);

}  // namespace sc
