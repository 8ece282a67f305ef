#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/controls/Form.h"
#include "platform/controls/Host.h"

namespace sc {

// The application: creates forms, runs the host's message loop, and turns
// host input into control messages. It tracks the control under the mouse
// (CM_MOUSEENTER / CM_MOUSELEAVE), the mouse capture, clicks and double
// clicks, and keyboard focus. After every input it re-checks the control
// under the mouse and runs the paint pass. An exception from a handler is
// shown to the user and the loop goes on.
class TApplication : public TComponent {
public:
  explicit TApplication(TComponent* AOwner = nullptr);
  ~TApplication() override;

  void Initialize();
  void SetHost(std::unique_ptr<THost> Host);
  THost* GetHost() const { return FHost.get(); }

  // Creates a form owned by the application. Reference is set as soon as the
  // object exists, before its description is read, and cleared again if that
  // fails. The first form created becomes the main form and gets its window.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = TComponent::Create<T>(this);
    try {
      Reference->InitComponent();
      // A failing OnCreate fails the construction too.
      Reference->DoCreate();
    } catch (...) {
      TCustomForm* failed = Reference;
      Reference = nullptr;
      TComponent::Free(failed);
      throw;
    }
    FormCreated(*Reference);
  }

  // Shows the main form and runs the message loop until it is closed.
  void Run();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  TCustomForm* GetMainForm() const { return FMainForm; }

  void HandleException(const std::exception& E);
  // Runs f; an exception is shown to the user and swallowed.
  void Guard(const std::function<void()>& f);

  // Input from the host, in the form's client coordinates (the menu bar
  // has negative y). Each call ends with Idle().
  void MouseMove(TCustomForm& Form, int X, int Y, TShiftState Shift);
  void MouseDown(TCustomForm& Form, TMouseButton Button, int X, int Y, TShiftState Shift, std::uint32_t TimeMs);
  void MouseUp(TCustomForm& Form, TMouseButton Button, int X, int Y, TShiftState Shift);
  void MouseLeave(TCustomForm& Form);
  // Delta: 120 a notch, positive away from the user. Goes to the control
  // under the mouse, then up its parents until one scrolls.
  void MouseWheel(TCustomForm& Form, int X, int Y, int Delta);
  void KeyDown(TCustomForm& Form, int Key, TShiftState Shift);
  void KeyChar(TCustomForm& Form, char Key);
  void KeyUp(TCustomForm& Form, int Key, TShiftState Shift);
  void ActivateForm(TCustomForm& Form, bool Active);
  void ResizeForm(TCustomForm& Form, int OuterWidth, int OuterHeight);
  void CloseForm(TCustomForm& Form);
  // Re-checks the control under a still mouse, then paints and presents.
  void Idle();

  TControl* GetMouseControl() const { return FMouseControl; }
  TControl* GetCaptureControl() const { return FCaptureControl; }
  void SetCaptureControl(TControl* Control) { FCaptureControl = Control; }
  // Forgets a control that is going away.
  void ControlDestroyed(TControl* Control);

  int DoubleClickTime = 500;    // ms
  int DoubleClickDistance = 4;  // pixels

private:
  void FormCreated(TCustomForm& Form);
  void UpdateHover();
  // The control a mouse message goes to: the capture, else the one under the mouse.
  TControl* MouseTarget(TCustomForm& Form, TPoint P) const;
  void SendMouse(TControl& Target, unsigned Msg, TPoint FormPoint, TShiftState Shift);
  void BarChanged(TCustomForm& Form, bool Changed);
  std::unique_ptr<THost> FHost;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  TCustomForm* FMouseForm = nullptr;
  TPoint FMousePos;
  bool FMouseInside = false;
  bool FMouseInBar = false;
  TControl* FMouseControl = nullptr;
  TControl* FCaptureControl = nullptr;
  // The last press, for double clicks.
  TControl* FLastDownControl = nullptr;
  TMouseButton FLastDownButton = mbLeft;
  TPoint FLastDownPos;
  std::uint32_t FLastDownTime = 0;
  bool FLastDownValid = false;
};

// The one application object of the program.
extern TApplication* Application;

}  // namespace sc
