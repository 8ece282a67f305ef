#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sc {

// "; did you mean 'Name'?" when exactly one of Names is a likely misspelling
// of Word (case aside, at most one letter in four added, dropped, changed or
// swapped with its neighbour); otherwise empty. For error messages only.
std::string DidYouMean(std::string_view Word, const std::vector<std::string_view>& Names);

}  // namespace sc
