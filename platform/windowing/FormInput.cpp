// The input half of the engine: mouse, keys, hover, capture, double clicks
// and the focus.
#include <cstdlib>

#include "platform/windowing/FormEngine.h"
#include "platform/windowing/MenuBar.h"
#include "platform/windowing/Messages.h"

namespace sc {

namespace {
TShiftStateFlag ButtonFlag(TMouseButton Button) {
  switch (Button) {
    case mbRight: return ssRight;
    case mbMiddle: return ssMiddle;
    default: return ssLeft;
  }
}

// Whether c is Gone or stands inside it.
bool Within(const TInputTarget* c, const TInputTarget& Gone) {
  // A null c gives false, so Forget can pass its pointers unchecked.
  while (c) {
    if (c == &Gone) return true;
    const TWindowTarget* parent = c->ParentTarget();
    c = parent ? &parent->Input() : nullptr;
  }
  return false;
}
}  // namespace

// Idle follows the guarded call, so input whose handler failed still gets its repaint and hover
// check.
void TFormEngine::Input(const std::function<void()>& f) {
  Guard(f);
  Idle();
}

// The order is the rule: a button capture beats the popup, and both beat hit testing, which skips
// disabled controls here.
TInputTarget* TFormEngine::MouseTarget(TPoint Device) const {
  if (FCaptureControl) return FCaptureControl;
  if (FPopup) return FPopup;
  return ControlAtDevicePos(Device, false);
}

// The point arrives in the form's client coordinates: form point (50, 30) with a client origin of
// (40, 10) gives Pos (10, 20).
bool TFormEngine::SendMouse(TInputTarget& Target, TMouseInput Input, TPoint FormPoint) {
  const TPoint o = Target.TargetClientOrigin();
  Input.Pos = {FormPoint.x - o.x, FormPoint.y - o.y};
  return Target.TargetMouse(Input);
}

void TFormEngine::BarChanged(bool Changed) {
  if (Changed) InvalidateMenu();
}

void TFormEngine::MouseMove(int X, int Y, TShiftState Shift) {
  Input([&] {
    FMousePos = {X, Y};
    FMouseInside = true;
    const TPoint p = DesignPoint({X, Y});
    TMenuBar* menu = FForm.TargetMenu();
    const bool inBar = p.y < 0 && menu;
    // FMouseInBar still holds the previous event's state here, so the bar hears of the leave once,
    // on the move that crosses out of it.
    if (FMouseInBar && !inBar && menu) BarChanged(menu->BarMouseLeave());
    FMouseInBar = inBar;
    // A captured mouse belongs to its control wherever it goes.
    if (inBar && !MouseHeld()) {
      // Client y is negative over the bar, so adding its height gives bar coordinates: y -5 with a
      // height of 19 becomes 14.
      BarChanged(menu->BarMouseMove(p.x, p.y + MenuHeight()));
    } else if (TInputTarget* target = MouseTarget({X, Y})) {
      SendMouse(*target, {TMouseAction::Move, mbLeft, {}, Shift}, p);
    }
    UpdateHover();
  });
}

void TFormEngine::MouseDown(TMouseButton Button, int X, int Y, TShiftState Shift, std::uint32_t TimeMs) {
  Input([&] {
    FMousePos = {X, Y};
    FMouseInside = true;
    // A click while Alt is held means its release no longer goes to the menu bar.
    FAltAlone = false;
    const TPoint p = DesignPoint({X, Y});
    // A press anywhere ends the bar's keyboard mode, as F10 does.
    if (TMenuBar* menu = FForm.TargetMenu(); menu && menu->BarActive()) {
      bool changed = false;
      menu->BarKey(VK_F10, {}, changed);
      BarChanged(changed);
    }
    // A popup (an open drop-down) hears presses anywhere.
    if (p.y < 0 && !MouseHeld()) {
      if (TMenuBar* menu = FForm.TargetMenu()) BarChanged(menu->BarMouseDown(p.x, p.y + MenuHeight()));
      // Leaves only the lambda; Input still runs Idle. A press on the bar moves no focus and does
      // not touch the double-click state.
      return;
    }
    TInputTarget* target = MouseTarget({X, Y});
    if (!target) return;
    // The focus moves before the press is delivered, so the old control's exit event runs ahead of
    // the new control's mouse handler.
    if (TWindowTarget* w = target->WindowTarget(); w && w != &FRoot && w->TargetFocusOnClick()) SetFocus(w);
    // The unsigned subtraction survives a wrap of the clock: a last press at 0xFFFFFFF0 and this
    // one at 0x10 are 32 ms apart. The distance is compared in design units, per axis.
    const bool again = FLastDownValid && Button == FLastDownButton && target == FLastDownControl &&
                       TimeMs - FLastDownTime <= static_cast<std::uint32_t>(DoubleClickTime) &&
                       std::abs(p.x - FLastDownPos.x) <= DoubleClickDistance &&
                       std::abs(p.y - FLastDownPos.y) <= DoubleClickDistance;
    // A control that takes no double clicks gets a plain press, which is then stored as the latest
    // one.
    const bool dbl = again && target->TargetDoubleClicks();
    if (dbl) {
      // A third press starts over.
      FLastDownValid = false;
    } else {
      FLastDownValid = true;
      FLastDownControl = target;
      FLastDownButton = Button;
      FLastDownPos = p;
      FLastDownTime = TimeMs;
    }
    // The capture is set before the press is sent, so a handler that removes the control has it
    // cleared by Forget. The popup needs none, as it hears the mouse anywhere already.
    if (Button == mbLeft && !FCaptureControl && target != FPopup && target->TargetCapturesMouse())
      FCaptureControl = target;
    TShiftState shift = Shift + TShiftState{ButtonFlag(Button)};
    if (dbl) shift.Include(ssDouble);
    SendMouse(*target, {dbl ? TMouseAction::DoubleClick : TMouseAction::Down, Button, {}, shift}, p);
  });
}

void TFormEngine::MouseUp(TMouseButton Button, int X, int Y, TShiftState Shift) {
  Input([&] {
    FMousePos = {X, Y};
    const TPoint p = DesignPoint({X, Y});
    if (p.y < 0 && !MouseHeld()) {
      if (TMenuBar* menu = FForm.TargetMenu()) BarChanged(menu->BarMouseUp(p.x, p.y + MenuHeight()));
      return;
    }
    // The target is read before the capture is dropped, so the release reaches the captured
    // control even when the mouse is outside it.
    TInputTarget* target = MouseTarget({X, Y});
    // No capture outlives the left button, whatever its handler does.
    if (Button == mbLeft) FCaptureControl = nullptr;
    if (!target) return;
    TShiftState shift = Shift;
    shift.Exclude(ButtonFlag(Button));
    SendMouse(*target, {TMouseAction::Up, Button, {}, shift}, p);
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
      // Cleared before the message, so the handler already finds no control under the mouse.
      FMouseControl = nullptr;
      old->TargetPerform(CM_MOUSELEAVE, 0, 0);
    }
  });
}

void TFormEngine::MouseWheel(int X, int Y, int Delta) {
  Input([&] {
    const TPoint p = DesignPoint({X, Y});
    if (p.y < 0) return;
    // The wheel goes by position alone and ignores capture and popup. A false result passes the
    // turn on to the parent.
    for (TInputTarget* c = ControlAtDevicePos({X, Y}, false); c;) {
      if (SendMouse(*c, {TMouseAction::Wheel, mbLeft, {}, {}, Delta}, p)) break;
      TWindowTarget* parent = c->ParentTarget();
      c = parent ? &parent->Input() : nullptr;
    }
  });
}

void TFormEngine::SendKey(TKeyInput Key) {
  Input([&] {
    TWindowTarget* target = FFocus ? FFocus : &FRoot;
    // The handler may change Key, but this is SendKey's own copy, so the change ends here.
    target->Input().TargetKey(Key);
  });
}

bool TFormEngine::MenuKey(int Key, TShiftState Shift) {
  TMenuBar* menu = FForm.TargetMenu();
  if (!menu) return false;
  const bool letter = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
  // An inactive bar is offered only F10, Alt itself and Alt with a letter or digit; other keys go
  // straight on.
  if (!menu->BarActive() && Key != VK_F10 && Key != VK_MENU && !(Shift.Contains(ssAlt) && letter)) return false;
  bool changed = false, took = false;
  // If BarKey throws, took stays false and the key counts as not taken.
  Guard([&] { took = menu->BarKey(Key, Shift, changed); });
  BarChanged(changed);
  if (took) Idle();
  return took;
}

void TFormEngine::KeyDown(int Key, TShiftState Shift) {
  FSwallowChar = false;
  // Any other key pressed clears this: in Alt+F the F resets it, so releasing Alt afterwards does
  // not reach the bar.
  FAltAlone = Key == VK_MENU;
  if (Key == VK_MENU) {
    // A lone Alt acts on its release; the bar, while active, holds it.
    if (TMenuBar* menu = FForm.TargetMenu(); !menu || !menu->BarActive()) SendKey({TKeyAction::Down, Key, 0, Shift});
    return;
  }
  if (MenuKey(Key, Shift)) {
    FSwallowChar = true;
    return;
  }
  if (Key == VK_TAB && !(FFocus && FFocus->TargetWantsKey(VK_TAB))) {
    Input([&] { FForm.TargetSelectNext(!Shift.Contains(ssShift)); });
    return;
  }
  SendKey({TKeyAction::Down, Key, 0, Shift});
}

void TFormEngine::KeyChar(char Key) {
  if (FSwallowChar) return;
  SendKey({TKeyAction::Char, 0, Key, {}});
}

void TFormEngine::KeyUp(int Key, TShiftState Shift) {
  // The control hears the release first, even of a key whose press the bar took.
  SendKey({TKeyAction::Up, Key, 0, Shift});
  if (Key == VK_MENU && FAltAlone) {
    FAltAlone = false;
    MenuKey(VK_MENU, Shift);
  }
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
  // Disabled controls count for hovering, unlike for mouse input in MouseTarget.
  if (FMouseInside && DesignPoint(FMousePos).y >= 0) now = ControlAtDevicePos(FMousePos, true);
  if (now == FMouseControl) return;
  TInputTarget* old = FMouseControl;
  FMouseControl = now;
  if (old) old->TargetPerform(CM_MOUSELEAVE, 0, 0);
  // The leave handler may have removed the new control or moved the hover on; the comparison then
  // skips the enter message.
  if (now && FMouseControl == now) now->TargetPerform(CM_MOUSEENTER, 0, 0);
}

void TFormEngine::SetFocus(TWindowTarget* Target) {
  if (Target == FFocus) return;
  TWindowTarget* old = FFocus;
  // During the exit event FFocus is still the old control; from WM_KILLFOCUS on it is the new one.
  if (old) old->TargetFocusChanged(false);
  FFocus = Target;
  // WParam carries the other window's TWindowTarget pointer, 0 when there is none.
  if (old) old->Input().TargetPerform(WM_KILLFOCUS, reinterpret_cast<std::intptr_t>(Target), 0);
  if (Target) {
    Target->Input().TargetPerform(WM_SETFOCUS, reinterpret_cast<std::intptr_t>(old), 0);
    Target->TargetFocusChanged(true);
  }
}

// Sends no messages, since the control may be going away. Clearing the last press keeps a later
// control at the same address from completing a double click.
void TFormEngine::Forget(const TInputTarget& Gone) {
  if (Within(FMouseControl, Gone)) FMouseControl = nullptr;
  if (Within(FCaptureControl, Gone)) FCaptureControl = nullptr;
  if (Within(FPopup, Gone)) FPopup = nullptr;
  if (Within(FLastDownControl, Gone)) {
    FLastDownControl = nullptr;
    FLastDownValid = false;
  }
  if (FFocus && Within(&FFocus->Input(), Gone)) FFocus = nullptr;
}

}  // namespace sc
