// The accessibility defaults every control shares (see Control.h).
#include "platform/controls/AccessibleObserver.h"
#include "platform/controls/Control.h"
#include "platform/controls/WinControl.h"
#include "platform/windowing/FormEngine.h"

namespace sc {

TAccessibleStates TControl::AccessibleStates() const {
  using enum TAccessibleState;
  TAccessibleStates s;
  s.Set(Visible, FVisible).Set(Showing, TControl::Showing());
  s.Set(Enabled, FEnabled).Set(Sensitive, FEnabled);
  if (auto* w = dynamic_cast<const TWinControl*>(this); w && w->GetTabStop()) {
    s.Include(Focusable);
    s.Set(Focused, w->Focused());
  }
  return s;
}

TRect TControl::AccessibleBounds() const {
  const TPoint o = ClientOrigin();
  return Bounds(o.x, o.y, GetWidth(), GetHeight());
}

// A press and release in the middle, as the mouse would send them: the
// control's own handlers run, with its events.
bool TControl::AccessibleDoAction(int Index) {
  if (Index != 0 || !FEnabled) return false;
  AccessiblePress(GetClientWidth() / 2, GetClientHeight() / 2);
  return true;
}

void TControl::AccessiblePress(int X, int Y) {
  const TPoint at{X, Y};
  auto press = [&] {
    MouseInput({TMouseAction::Down, mbLeft, at, {ssLeft}});
    MouseInput({TMouseAction::Up, mbLeft, at, {}});
  };
  if (TFormEngine* engine = Engine())
    engine->Guard(press);
  else
    press();
}

void TControl::AccessibleChanged() {
  if (TAccessibleObserver* observer = TAccessibleObserver::Current()) observer->AccessibleChanged(*this);
}

}  // namespace sc
