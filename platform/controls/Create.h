#pragma once
#include <utility>

#include "platform/controls/WinControl.h"

namespace sc {

// Creates a control inside Parent and returns it: owned by Parent's form
// (by Parent when it is on none), which frees it, and shown in Parent.
template <class T, class... A>
T& Create(TWinControl& Parent, A&&... args) {
  return TWinControl::Create<T>(Parent, std::forward<A>(args)...);
}

}  // namespace sc
