#pragma once
#include <stdlib.h>

#include <optional>
#include <string>

// Sets (or, given none, unsets) an environment variable until the end of the scope.
class TScopedVariable {
public:
  TScopedVariable(const char* name, const std::optional<std::string>& value) : FName(name) {
    if (const char* old = getenv(name)) FOld = old;
    Set(value);
  }
  ~TScopedVariable() { Set(FOld); }
  TScopedVariable(const TScopedVariable&) = delete;
  TScopedVariable& operator=(const TScopedVariable&) = delete;

private:
  void Set(const std::optional<std::string>& value) {
    if (value) setenv(FName, value->c_str(), 1);
    else unsetenv(FName);
  }
  const char* FName;
  std::optional<std::string> FOld;
};
