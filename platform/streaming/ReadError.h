#pragma once
#include "platform/core/SourceError.h"

namespace sc {

// An error in a form description, at the offending token.
class EReadError : public ESourceError {
public:
  using ESourceError::ESourceError;
};

}  // namespace sc
