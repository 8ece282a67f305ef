#include "platform/graphics/text/SystemMetrics.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace sc {

namespace {

std::optional<bool>& MiddleEastOverride() {
  static std::optional<bool> value;
  return value;
}

// The locale the user reads messages in: the first of these that is set.
std::string_view UserLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace

bool IsRightToLeftLanguage(std::string_view locale) {
  for (std::string_view prefix : {"ar", "he", "fa", "ur", "yi", "ps", "sd", "ug", "dv", "ku_IQ"})
    if (locale.substr(0, prefix.size()) == prefix) return true;
  return false;
}

int GetSystemMetrics(int index) {
  if (index != SM_MIDEASTENABLED) return 0;
  auto& enabled = MiddleEastOverride();
  // Read once, like a setting fixed at log-in.
  if (!enabled) enabled = IsRightToLeftLanguage(UserLocale());
  return *enabled ? 1 : 0;
}

void SetMiddleEastEnabled(bool enabled) { MiddleEastOverride() = enabled; }

}  // namespace sc
