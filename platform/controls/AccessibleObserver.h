#pragma once
#include "platform/controls/Forward.h"

namespace sc {

// Hears that a control may look different to assistive technology. Only an
// accessibility bridge installs one; with none, the controls pay one test.
// Called on the UI thread; an observer only notes the control and does its
// work later, so the calls are cheap and never re-enter the control.
class TAccessibleObserver {
public:
  virtual ~TAccessibleObserver() = default;
  // States, name or bounds may have changed: it was repainted, shown,
  // hidden, enabled, renamed, focused or activated.
  virtual void AccessibleChanged(TControl& Control) = 0;
  // Children were added or removed.
  virtual void AccessibleChildrenChanged(TWinControl& Parent) = 0;
  // Gone: the pointer must not be used again.
  virtual void AccessibleDestroyed(TControl& Control) = 0;

  // The observer of the process, or nullptr.
  static TAccessibleObserver* Current() { return FCurrent; }
  static void SetCurrent(TAccessibleObserver* Observer) { FCurrent = Observer; }

private:
  static inline TAccessibleObserver* FCurrent = nullptr;
};

}  // namespace sc
