#pragma once
#include "platform/windowing/Forward.h"

namespace sc {

// What the engine needs of the form it serves beyond its window side: the
// menu bar, the real window, tab navigation and the form's own reactions to
// activation, closing and resizing by the user.
class TFormTarget {
public:
  virtual TMenuBar* TargetMenu() const = 0;
  virtual TFormWindow* TargetFormWindow() const = 0;
  virtual void TargetSelectNext(bool Forward) = 0;
  virtual void TargetActivate(bool Active) = 0;
  virtual void TargetClose() = 0;
  // Outer size asked for by the user, frame included.
  virtual void TargetResize(int OuterWidth, int OuterHeight) = 0;

protected:
  ~TFormTarget() = default;
};

}  // namespace sc
