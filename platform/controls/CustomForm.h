#pragma once
#include <memory>
#include <string>

#include "platform/controls/Host.h"
#include "platform/controls/WinControl.h"
#include "platform/graphics/pixels/Surface.h"
#include "platform/windowing/FormEngine.h"
#include "platform/windowing/FormTarget.h"
#include "platform/windowing/MenuBar.h"

namespace sc {

// Frame metrics: the form's Width and Height are its outer size.
constexpr int FormBorderWidth = 4;
constexpr int FormCaptionHeight = 19;
// The largest outer width and height of a window, as a window manager caps
// them: larger sizes are cut to it (the form's pixels are held in memory).
constexpr int MaxFormSize = 8192;

// A top-level window. Its engine (platform/windowing) holds the retained
// surface, paints its windows, routes input and keeps the focus. Outer Width = ClientWidth + 2 * 4; outer Height =
// ClientHeight + 2 * 4 + 19 + the menu bar's height when there is a menu.
// Defaults: Color clBtnFace, ParentColor off, ParentFont off.
class TCustomForm : public TWinControl, public TFormTarget {
public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  TFormEngine& Engine() { return *FEngine; }
  // What the application lends the form: the host that makes its real
  // window, and who hears that it closed.
  void SetHost(THost* Host) { FHost = Host; }
  void SetOnClosed(TNotifyEvent Value) { FOnClosed = std::move(Value); }

  TRect GetClientRect() const override;
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);
  int MenuHeight() const;

  TMenuBar* GetMenu() const { return FMenu; }
  void SetMenu(TMenuBar* Value);
  bool GetOldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
  int GetPixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
  int GetTextHeight() const { return FTextHeight; }
  void SetTextHeight(int Value) { FTextHeight = Value; }

  // The screen scale the form is drawn at (1: 96 pixels per inch). Its
  // layout, description and input scripts stay in design units; the window,
  // text and shapes are made at the scaled size. A form follows its host's
  // screen scale when shown, unless SetScale gave it its own. Values are
  // clamped to 1..4.
  double GetScale() const;
  void SetScale(double Value);
  // The host's scale changed (a new screen resolution): a form without its
  // own scale takes it.
  void ScreenScaleChanged(double Value);

  // Reads the form's own description; forms with one override it. Runs
  // right after the object exists, as the rest of its construction.
  virtual void InitComponent() {}
  void DoCreate();  // raises OnCreate

  // Gives the form its window through the host and shows it.
  void Show();
  void Hide();
  // Raises OnClose; closing the main form ends the application.
  void Close();
  bool GetActive() const { return FActive; }
  void SetActive(bool Value);  // raises OnActivate / OnDeactivate on change

  TWinControl* GetActiveControl() const { return static_cast<TWinControl*>(FEngine->Focus()); }
  void SetActiveControl(TWinControl* Control);
  // Moves the focus to the next (or previous) control with TabStop in tab order.
  // Returns whether a control took the focus.
  bool SelectNext(bool Forward);

  // The engine's services under the form's name (see FormEngine.h).
  TControl* ControlAtPos(TPoint ClientPoint, bool AllowDisabled) const;
  TRegion PaintPending() { return FEngine->PaintPending(); }
  void InvalidateMenu() { FEngine->InvalidateMenu(); }
  TSurface& Surface() { return FEngine->Surface(); }
  TPoint ClientOriginOnSurface() const { return FEngine->ClientOriginOnSurface(); }
  TFormWindow* Window() const { return FFormWindow.get(); }

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Loaded() override;
  void Dispatch(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  std::vector<TComponent*> GetChildren(TComponent* Root) const override;

  const TNotifyEvent& GetOnCreate() const { return FOnCreate; }
  void SetOnCreate(TNotifyEvent Value) { FOnCreate = std::move(Value); }
  const TNotifyEvent& GetOnActivate() const { return FOnActivate; }
  void SetOnActivate(TNotifyEvent Value) { FOnActivate = std::move(Value); }
  const TNotifyEvent& GetOnDeactivate() const { return FOnDeactivate; }
  void SetOnDeactivate(TNotifyEvent Value) { FOnDeactivate = std::move(Value); }
  const TNotifyEvent& GetOnClose() const { return FOnClose; }
  void SetOnClose(TNotifyEvent Value) { FOnClose = std::move(Value); }

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Frame; }
  TAccessibleStates AccessibleStates() const override;
  // The window: menu bar and client area.
  TRect AccessibleBounds() const override;
  int AccessibleActionCount() const override { return 0; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  void CreateWnd() override;
  void ConstrainBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) const override;

private:
  void ApplyScale(double Value);
  // Gives the real window the form's minimum and bounds.
  void SizeWindow();
  TCustomForm* AsForm() const final { return const_cast<TCustomForm*>(this); }
  // As the engine sees the form.
  TMenuBar* TargetMenu() const override { return FMenu; }
  TFormWindow* TargetFormWindow() const override { return FFormWindow.get(); }
  void TargetSelectNext(bool Forward) override { SelectNext(Forward); }
  void TargetActivate(bool Active) override { SetActive(Active); }
  void TargetClose() override { Close(); }
  void TargetResize(int OuterWidth, int OuterHeight) override;
  void ClientSizeChanged();

  TMenuBar* FMenu = nullptr;
  bool FOldCreateOrder = false;
  int FPixelsPerInch = 96;
  int FTextHeight = 13;
  bool FActive = false;
  bool FOwnScale = false;  // SetScale was called: the screen's scale does not apply
  int FLoadedClientWidth = -1, FLoadedClientHeight = -1;  // as read, applied once the menu is known
  std::unique_ptr<TFormEngine> FEngine;
  THost* FHost = nullptr;
  std::unique_ptr<TFormWindow> FFormWindow;
  TNotifyEvent FOnCreate, FOnActivate, FOnDeactivate, FOnClose, FOnClosed;
};

}  // namespace sc
