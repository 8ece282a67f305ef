#pragma once
#include <memory>
#include <string>

#include "platform/controls/Host.h"
#include "platform/controls/MenuBar.h"
#include "platform/controls/WinControl.h"
#include "platform/graphics/Surface.h"

namespace sc {

// Frame metrics: the form's Width and Height are its outer size.
constexpr int FormBorderWidth = 4;
constexpr int FormCaptionHeight = 19;
// The largest outer width and height of a window, as a window manager caps
// them: larger sizes are cut to it (the form's pixels are held in memory).
constexpr int MaxFormSize = 8192;

// A top-level window. It owns the retained surface (menu bar above the
// client area), runs the paint pass for its windows, and knows which of its
// controls has the focus. Outer Width = ClientWidth + 2 * 4; outer Height =
// ClientHeight + 2 * 4 + 19 + the menu bar's height when there is a menu.
// Defaults: Color clBtnFace, ParentColor off, ParentFont off.
class TCustomForm : public TWinControl {
public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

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

  TWinControl* GetActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Control);
  // Moves the focus to the next (or previous) control with TabStop in tab order.
  void SelectNext(bool Forward);

  // The deepest showing control at a point of the client area: windowed
  // controls by their window shape, then the topmost windowless child.
  TControl* ControlAtPos(TPoint ClientPoint, bool AllowDisabled) const;

  // Paints every window with a pending update region, parents first, and
  // the menu bar if needed; returns the surface area painted.
  TRegion PaintPending();
  // Paints one window now (UpdateWindow) and presents what changed.
  void UpdateControlWindow(TWinControl& Control);
  void InvalidateMenu() { FMenuInvalid = true; }
  TSurface& Surface() { return FSurface; }
  TFormWindow* Window() const { return FFormWindow.get(); }
  // Where client (0,0) lies on the surface.
  TPoint ClientOriginOnSurface() const { return {0, MenuHeight()}; }
  // The area of a windowed control, in surface coordinates, where it may paint:
  // its rectangle within its parents, its shape, less windowed siblings above
  // it and less its own windowed children.
  TRegion PaintRegion(const TWinControl& Control) const;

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

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  void CreateWnd() override;
  void DestroyWnd() override;

private:
  friend class TWinControl;
  void PaintWindowAt(TWinControl& Control, TRegion& Painted);
  void PaintTree(TWinControl& Control, TRegion& Painted);
  void ClientSizeChanged();

  TMenuBar* FMenu = nullptr;
  bool FOldCreateOrder = false;
  int FPixelsPerInch = 96;
  int FTextHeight = 13;
  bool FActive = false;
  bool FMenuInvalid = true;
  TWinControl* FActiveControl = nullptr;
  int FLoadedClientWidth = -1, FLoadedClientHeight = -1;  // as read, applied once the menu is known
  TSurface FSurface;
  std::unique_ptr<TFormWindow> FFormWindow;
  TNotifyEvent FOnCreate, FOnActivate, FOnDeactivate, FOnClose;
};

}  // namespace sc
