// The input half of the engine: mouse, keys, hover, capture, double clicks
// and the focus.
#include <cstdlib>

#include "platform/windowing/FormEngine.h"
#include "platform/windowing/MenuBar.h"

namespace sc {

namespace {
std::intptr_t ButtonKey(TMouseButton Button) {
  switch (Button) {
    case mbLeft: return MK_LBUTTON;
    case mbRight: return MK_RBUTTON;
    case mbMiddle: return MK_MBUTTON;
  }
  return 0;
}

unsigned DownMessage(TMouseButton Button, bool Double) {
  switch (Button) {
    case mbRight: return Double ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    case mbMiddle: return Double ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    default: return Double ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
  }
}

unsigned UpMessage(TMouseButton Button) {
  switch (Button) {
    case mbRight: return WM_RBUTTONUP;
    case mbMiddle: return WM_MBUTTONUP;
    default: return WM_LBUTTONUP;
  }
}

// Whether c is Gone or stands inside it.
bool Within(const TInputTarget* c, const TInputTarget& Gone) {
  while (c) {
    if (c == &Gone) return true;
    const TWindowTarget* parent = c->ParentTarget();
    c = parent ? &parent->Input() : nullptr;
  }
  return false;
}
}  // namespace

void TFormEngine::Input(const std::function<void()>& f) {
  Guard(f);
  Idle();
}

TInputTarget* TFormEngine::MouseTarget(TPoint P) const {
  if (FCaptureControl) return FCaptureControl;
  return ControlAtPos(P, false);
}

void TFormEngine::SendMouse(TInputTarget& Target, unsigned Msg, TPoint FormPoint, TShiftState Shift) {
  const TPoint o = Target.TargetClientOrigin();
  std::intptr_t keys = ShiftStateToKeys(Shift);
  if (Msg == WM_LBUTTONUP) keys &= ~MK_LBUTTON;
  if (Msg == WM_RBUTTONUP) keys &= ~MK_RBUTTON;
  if (Msg == WM_MBUTTONUP) keys &= ~MK_MBUTTON;
  Target.TargetPerform(Msg, keys, PackPoint(FormPoint.x - o.x, FormPoint.y - o.y));
}

void TFormEngine::BarChanged(bool Changed) {
  if (Changed) InvalidateMenu();
}

void TFormEngine::MouseMove(int X, int Y, TShiftState Shift) {
  Input([&] {
    FMousePos = {X, Y};
    FMouseInside = true;
    TMenuBar* menu = FForm.TargetMenu();
    const bool inBar = Y < 0 && menu;
    if (FMouseInBar && !inBar && menu) BarChanged(menu->BarMouseLeave());
    FMouseInBar = inBar;
    // A captured mouse belongs to its control wherever it goes.
    if (inBar && !FCaptureControl) {
      BarChanged(menu->BarMouseMove(X, Y + MenuHeight()));
    } else if (TInputTarget* target = MouseTarget({X, Y})) {
      SendMouse(*target, WM_MOUSEMOVE, {X, Y}, Shift);
    }
    UpdateHover();
  });
}

void TFormEngine::MouseDown(TMouseButton Button, int X, int Y, TShiftState Shift, std::uint32_t TimeMs) {
  Input([&] {
    FMousePos = {X, Y};
    FMouseInside = true;
    // A control holding the capture (an open drop-down) hears presses anywhere.
    if (Y < 0 && !FCaptureControl) {
      if (TMenuBar* menu = FForm.TargetMenu()) BarChanged(menu->BarMouseDown(X, Y + MenuHeight()));
      return;
    }
    TInputTarget* target = MouseTarget({X, Y});
    if (!target) return;
    if (TWindowTarget* w = target->WindowTarget(); w && w != &FRoot && w->TargetFocusOnClick()) SetFocus(w);
    const bool again = FLastDownValid && Button == FLastDownButton && target == FLastDownControl &&
                       TimeMs - FLastDownTime <= static_cast<std::uint32_t>(DoubleClickTime) &&
                       std::abs(X - FLastDownPos.x) <= DoubleClickDistance &&
                       std::abs(Y - FLastDownPos.y) <= DoubleClickDistance;
    const bool dbl = again && target->TargetDoubleClicks();
    if (dbl) {
      // A third press starts over.
      FLastDownValid = false;
    } else {
      FLastDownValid = true;
      FLastDownControl = target;
      FLastDownButton = Button;
      FLastDownPos = {X, Y};
      FLastDownTime = TimeMs;
    }
    SendMouse(*target, DownMessage(Button, dbl), {X, Y}, Shift + KeysToShiftState(ButtonKey(Button)));
  });
}

void TFormEngine::MouseUp(TMouseButton Button, int X, int Y, TShiftState Shift) {
  Input([&] {
    FMousePos = {X, Y};
    if (Y < 0 && !FCaptureControl) {
      if (TMenuBar* menu = FForm.TargetMenu()) BarChanged(menu->BarMouseUp(X, Y + MenuHeight()));
      return;
    }
    TInputTarget* target = MouseTarget({X, Y});
    if (!target) return;
    SendMouse(*target, UpMessage(Button), {X, Y}, Shift);
    // No capture outlives the left button, whatever the control did with it.
    if (Button == mbLeft && FCaptureControl == target) FCaptureControl = nullptr;
  });
}

void TFormEngine::MouseLeave() {
  Input([&] {
    FMouseInside = false;
    if (FMouseInBar) {
      FMouseInBar = false;
      if (TMenuBar* menu = FForm.TargetMenu()) BarChanged(menu->BarMouseLeave());
    }
    if (TInputTarget* old = FMouseControl) {
      FMouseControl = nullptr;
      old->TargetPerform(CM_MOUSELEAVE, 0, 0);
    }
  });
}

void TFormEngine::KeyDown(int Key, TShiftState Shift) {
  Input([&] {
    if (Key == VK_TAB && !(FFocus && FFocus->TargetWantsKey(VK_TAB))) {
      FForm.TargetSelectNext(!Shift.Contains(ssShift));
      return;
    }
    TWindowTarget* target = FFocus ? FFocus : &FRoot;
    target->Input().TargetPerform(WM_KEYDOWN, Key, static_cast<std::intptr_t>(Shift.Bits()));
  });
}

void TFormEngine::KeyChar(char Key) {
  Input([&] {
    TWindowTarget* target = FFocus ? FFocus : &FRoot;
    target->Input().TargetPerform(WM_CHAR, static_cast<unsigned char>(Key), 0);
  });
}

void TFormEngine::KeyUp(int Key, TShiftState Shift) {
  Input([&] {
    TWindowTarget* target = FFocus ? FFocus : &FRoot;
    target->Input().TargetPerform(WM_KEYUP, Key, static_cast<std::intptr_t>(Shift.Bits()));
  });
}

void TFormEngine::Activate(bool Active) {
  Input([&] { FForm.TargetActivate(Active); });
}

void TFormEngine::Resize(int OuterWidth, int OuterHeight) {
  Input([&] { FForm.TargetResize(OuterWidth, OuterHeight); });
}

void TFormEngine::Close() {
  Input([&] { FForm.TargetClose(); });
}

void TFormEngine::UpdateHover() {
  TInputTarget* now = nullptr;
  if (FMouseInside && FMousePos.y >= 0) now = ControlAtPos(FMousePos, true);
  if (now == FMouseControl) return;
  TInputTarget* old = FMouseControl;
  FMouseControl = now;
  if (old) old->TargetPerform(CM_MOUSELEAVE, 0, 0);
  if (now && FMouseControl == now) now->TargetPerform(CM_MOUSEENTER, 0, 0);
}

void TFormEngine::SetFocus(TWindowTarget* Target) {
  if (Target == FFocus) return;
  TWindowTarget* old = FFocus;
  if (old) old->TargetFocusChanged(false);
  FFocus = Target;
  if (old) old->Input().TargetPerform(WM_KILLFOCUS, reinterpret_cast<std::intptr_t>(Target), 0);
  if (Target) {
    Target->Input().TargetPerform(WM_SETFOCUS, reinterpret_cast<std::intptr_t>(old), 0);
    Target->TargetFocusChanged(true);
  }
}

void TFormEngine::Forget(const TInputTarget& Gone) {
  if (Within(FMouseControl, Gone)) FMouseControl = nullptr;
  if (Within(FCaptureControl, Gone)) FCaptureControl = nullptr;
  if (Within(FLastDownControl, Gone)) {
    FLastDownControl = nullptr;
    FLastDownValid = false;
  }
  if (FFocus && Within(&FFocus->Input(), Gone)) FFocus = nullptr;
}

}  // namespace sc
