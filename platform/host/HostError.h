#pragma once
#include "platform/core/Exceptions.h"

namespace sc {

// A host that cannot do its job at all: no display, no window.
class EHostError : public Exception {
public:
  using Exception::Exception;
};

}  // namespace sc
