#include "platform/controls/Application.h"

#include <cstdlib>
#include <iostream>

namespace sc {

TApplication* Application = nullptr;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  if (!Application) Application = this;
}

TApplication::~TApplication() {
  // Forms go first, while the host that made their windows still exists.
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::SetHost(std::unique_ptr<THost> Host) { FHost = std::move(Host); }

void TApplication::FormCreated(TCustomForm& Form) {
  if (FMainForm) return;
  FMainForm = &Form;
  if (FHost) Form.CreateHandle();
}

void TApplication::Run() {
  if (!FMainForm) return;
  Guard([&] { FMainForm->Show(); });
  ActivateForm(*FMainForm, true);
  if (FHost && !FTerminated) FHost->Run(*this);
}

void TApplication::HandleException(const std::exception& E) {
  if (FHost)
    FHost->ShowMessage(E.what());
  else
    std::cerr << E.what() << '\n';
}

void TApplication::Guard(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    HandleException(e);
  } catch (...) {
    HandleException(std::runtime_error("Unknown exception"));
  }
}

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
}  // namespace

TControl* TApplication::MouseTarget(TCustomForm& Form, TPoint P) const {
  if (FCaptureControl) return FCaptureControl;
  return Form.ControlAtPos(P, false);
}

void TApplication::SendMouse(TControl& Target, unsigned Msg, TPoint FormPoint, TShiftState Shift) {
  const TPoint p = Target.FormToClient(FormPoint);
  std::intptr_t keys = ShiftStateToKeys(Shift);
  if (Msg == WM_LBUTTONUP) keys &= ~MK_LBUTTON;
  if (Msg == WM_RBUTTONUP) keys &= ~MK_RBUTTON;
  if (Msg == WM_MBUTTONUP) keys &= ~MK_MBUTTON;
  Target.Perform(Msg, keys, PackPoint(p.x, p.y));
}

void TApplication::BarChanged(TCustomForm& Form, bool Changed) {
  if (Changed) Form.InvalidateMenu();
}

void TApplication::MouseMove(TCustomForm& Form, int X, int Y, TShiftState Shift) {
  Guard([&] {
    FMouseForm = &Form;
    FMousePos = {X, Y};
    FMouseInside = true;
    TMenuBar* menu = Form.GetMenu();
    const bool inBar = Y < 0 && menu;
    if (FMouseInBar && !inBar && menu) BarChanged(Form, menu->BarMouseLeave());
    FMouseInBar = inBar;
    // A captured mouse belongs to its control wherever it goes.
    if (inBar && !FCaptureControl) {
      BarChanged(Form, menu->BarMouseMove(X, Y + Form.MenuHeight()));
    } else if (TControl* target = MouseTarget(Form, {X, Y})) {
      SendMouse(*target, WM_MOUSEMOVE, {X, Y}, Shift);
    }
    UpdateHover();
  });
  Idle();
}

void TApplication::MouseDown(TCustomForm& Form, TMouseButton Button, int X, int Y, TShiftState Shift,
                             std::uint32_t TimeMs) {
  Guard([&] {
    FMouseForm = &Form;
    FMousePos = {X, Y};
    FMouseInside = true;
    // A control holding the capture (an open drop-down) hears presses anywhere.
    if (Y < 0 && !FCaptureControl) {
      if (TMenuBar* menu = Form.GetMenu()) BarChanged(Form, menu->BarMouseDown(X, Y + Form.MenuHeight()));
      return;
    }
    TControl* target = MouseTarget(Form, {X, Y});
    if (!target) return;
    if (auto* w = dynamic_cast<TWinControl*>(target); w && w != &Form && w->GetTabStop() && w->CanFocus())
      Form.SetActiveControl(w);
    const bool again = FLastDownValid && Button == FLastDownButton && target == FLastDownControl &&
                       TimeMs - FLastDownTime <= static_cast<std::uint32_t>(DoubleClickTime) &&
                       std::abs(X - FLastDownPos.x) <= DoubleClickDistance &&
                       std::abs(Y - FLastDownPos.y) <= DoubleClickDistance;
    const bool dbl = again && target->GetControlStyle().Contains(csDoubleClicks);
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
    SendMouse(*target, DownMessage(Button, dbl), {X, Y},
              Shift + KeysToShiftState(ButtonKey(Button)));
  });
  Idle();
}

void TApplication::MouseUp(TCustomForm& Form, TMouseButton Button, int X, int Y, TShiftState Shift) {
  Guard([&] {
    FMouseForm = &Form;
    FMousePos = {X, Y};
    if (Y < 0 && !FCaptureControl) {
      if (TMenuBar* menu = Form.GetMenu()) BarChanged(Form, menu->BarMouseUp(X, Y + Form.MenuHeight()));
      return;
    }
    TControl* target = MouseTarget(Form, {X, Y});
    if (!target) return;
    SendMouse(*target, UpMessage(Button), {X, Y}, Shift);
    // No capture outlives the left button, whatever the control did with it.
    if (Button == mbLeft && FCaptureControl == target) FCaptureControl = nullptr;
  });
  Idle();
}

void TApplication::MouseWheel(TCustomForm& Form, int X, int Y, int Delta) {
  Guard([&] {
    if (Y < 0) return;
    for (TControl* c = MouseTarget(Form, {X, Y}); c; c = c->GetParent()) {
      const TPoint p = c->FormToClient({X, Y});
      if (c->Perform(WM_MOUSEWHEEL, Delta, PackPoint(p.x, p.y))) break;
    }
  });
  Idle();
}

void TApplication::MouseLeave(TCustomForm& Form) {
  Guard([&] {
    FMouseInside = false;
    if (FMouseInBar) {
      FMouseInBar = false;
      if (TMenuBar* menu = Form.GetMenu()) BarChanged(Form, menu->BarMouseLeave());
    }
    if (TControl* old = FMouseControl) {
      FMouseControl = nullptr;
      old->Perform(CM_MOUSELEAVE);
    }
  });
  Idle();
}

void TApplication::KeyDown(TCustomForm& Form, int Key, TShiftState Shift) {
  Guard([&] {
    TWinControl* focused = Form.GetActiveControl();
    if (Key == VK_TAB && !(focused && focused->WantsKey(VK_TAB))) {
      Form.SelectNext(!Shift.Contains(ssShift));
      return;
    }
    TWinControl* target = focused ? focused : &Form;
    target->Perform(WM_KEYDOWN, Key, static_cast<std::intptr_t>(Shift.Bits()));
  });
  Idle();
}

void TApplication::KeyChar(TCustomForm& Form, char Key) {
  Guard([&] {
    TWinControl* target = Form.GetActiveControl() ? Form.GetActiveControl() : &Form;
    target->Perform(WM_CHAR, static_cast<unsigned char>(Key));
  });
  Idle();
}

void TApplication::KeyUp(TCustomForm& Form, int Key, TShiftState Shift) {
  Guard([&] {
    TWinControl* target = Form.GetActiveControl() ? Form.GetActiveControl() : &Form;
    target->Perform(WM_KEYUP, Key, static_cast<std::intptr_t>(Shift.Bits()));
  });
  Idle();
}

void TApplication::ActivateForm(TCustomForm& Form, bool Active) {
  Guard([&] { Form.SetActive(Active); });
  Idle();
}

void TApplication::ResizeForm(TCustomForm& Form, int OuterWidth, int OuterHeight) {
  Guard([&] {
    Form.GetConstraints()->Constrain(OuterWidth, OuterHeight);
    Form.SetBounds(Form.GetLeft(), Form.GetTop(), OuterWidth, OuterHeight);
  });
  Idle();
}

void TApplication::CloseForm(TCustomForm& Form) {
  Guard([&] { Form.Close(); });
  Idle();
}

void TApplication::UpdateHover() {
  TControl* now = nullptr;
  if (FMouseForm && FMouseInside && FMousePos.y >= 0) now = FMouseForm->ControlAtPos(FMousePos, true);
  if (now == FMouseControl) return;
  TControl* old = FMouseControl;
  FMouseControl = now;
  if (old) old->Perform(CM_MOUSELEAVE);
  if (now && FMouseControl == now) now->Perform(CM_MOUSEENTER);
}

void TApplication::Idle() {
  Guard([&] { UpdateHover(); });
  for (int i = 0; i < ComponentCount(); ++i) {
    auto* form = dynamic_cast<TCustomForm*>(Components(i));
    if (!form || !form->HandleAllocated()) continue;
    Guard([&] {
      const TRegion painted = form->PaintPending();
      if (!painted.IsEmpty() && form->Window()) form->Window()->Present(form->Surface(), painted);
    });
  }
}

void TApplication::ControlDestroyed(TControl* Control) {
  const void* gone = Control;
  if (FMouseControl == Control) FMouseControl = nullptr;
  if (FCaptureControl == Control) FCaptureControl = nullptr;
  if (FLastDownControl == Control) {
    FLastDownControl = nullptr;
    FLastDownValid = false;
  }
  // Compared by address: the form may be half destroyed already.
  if (static_cast<const void*>(FMouseForm) == gone) {
    FMouseForm = nullptr;
    FMouseInside = false;
    FMouseInBar = false;
  }
  if (static_cast<const void*>(FMainForm) == gone) FMainForm = nullptr;
}

}  // namespace sc
