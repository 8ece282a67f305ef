#pragma once
#include "platform/core/SourceError.h"

namespace sc {

// A bad line of an input script, at the offending word.
class EScriptError : public ESourceError {
public:
  using ESourceError::ESourceError;
};

}  // namespace sc
