#pragma once
#include <string_view>

namespace sc {

constexpr int SM_MIDEASTENABLED = 74;

int GetSystemMetrics(int index);
// Right-to-left language support; starts from the user's locale.
void SetMiddleEastEnabled(bool enabled);
// Whether a locale name ("he_IL.UTF-8") is of a language written right to left.
bool IsRightToLeftLanguage(std::string_view locale);

}  // namespace sc
