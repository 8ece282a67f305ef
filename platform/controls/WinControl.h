#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowTarget.h"

namespace sc {

// A control that can have a window: it holds child controls, paints into
// its own window's area, can take the focus and gets WM_SIZE while it has
// a window. Children later in the list are on top. The form's engine
// (platform/windowing) sees it as a window target.
class TWinControl : public TControl, public TWindowTarget {
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  using TComponent::Create;
  // Creates a control inside Parent and returns it: owned by Parent's form
  // (by Parent when it is on none), which frees it, and shown in Parent.
  template <class T, class... A>
  static T& Create(TWinControl& Parent, A&&... args) {
    T* control = TComponent::Create<T>(Parent.ChildOwner(), std::forward<A>(args)...);
    control->SetParent(&Parent);
    return *control;
  }

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  // Throws EListError "List index out of bounds (i)".
  TControl* Controls(int Index) const;
  int IndexOfControl(const TControl* Control) const;
  void InsertControl(TControl* Control);  // appends; used by SetParent
  void RemoveControl(TControl* Control);
  std::vector<TComponent*> GetChildren(TComponent* Root) const override;
  // Also gives the control a window inside a parent that has one, and takes
  // it away when the control leaves for a parent without one.
  void SetParent(TWinControl* AParent) override;

  bool HandleAllocated() const { return FWindow != nullptr; }
  // The window, created first when needed; throws EInvalidOperation
  // "Control '<Name>' has no parent window" when no form window is above.
  HWND GetHandle();
  void HandleNeeded() { GetHandle(); }
  // Creates windows for this control and its showing windowed children.
  virtual void CreateHandle();
  // Destroys the windows of this control and its children.
  virtual void DestroyHandle();
  void RecreateWnd();

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Invalidate() override;
  void Update() override;
  // Adds a rectangle of the client area (nullptr: all) to this window's
  // update region (the engine's InvalidateRect).
  void InvalidateRect(const TRect* Rect, bool Erase);

  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  int GetTabOrder() const;
  void SetTabOrder(int Value);
  virtual bool CanFocus() const;  // showing, enabled, and so are the parents
  bool Focused() const;
  virtual void SetFocus();
  int GetBorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);  // values below 0 are ignored

  // Lays out aligned children (alTop, alBottom, alLeft, alRight, alClient in
  // that order) and moves anchored ones by the change of the client size.
  void Realign();
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();
  // The client area less borders and bevels, where aligned children go.
  virtual void AdjustClientRect(TRect& Rect) const;

  // Paints the windowless children that intersect the canvas clip, in child
  // order, each with its own origin and clipped to its bounds.
  void PaintControls(TCanvas& Canvas);

  void Dispatch(TMessage& Message) override;
  void Loaded() override;

  const TNotifyEvent& GetOnEnter() const { return FOnEnter; }
  void SetOnEnter(TNotifyEvent Value) { FOnEnter = std::move(Value); }
  const TNotifyEvent& GetOnExit() const { return FOnExit; }
  void SetOnExit(TNotifyEvent Value) { FOnExit = std::move(Value); }
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  friend class TControl;
  // Window life: CreateWnd makes the window and reports its size with
  // WM_SIZE; DestroyWnd releases it (and its shape).
  virtual void CreateWnd();
  virtual void DestroyWnd();
  // Called by the paint pass with the canvas bound to this window's area.
  virtual void PaintWindow(TCanvas& Canvas);
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  virtual void KeyDown(int& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void KeyUp(int& Key, TShiftState Shift);
  virtual void DoEnter();  // raises OnEnter
  virtual void DoExit();   // raises OnExit
  // Whether the control handles this key itself (arrows, tab) rather than
  // letting the form use it for navigation.
  virtual bool WantsKey(int Key) const { return false; }

  TCanvas& WindowCanvas() { return FWindowCanvas; }
  // What a change of this area uncovers (the engine's InvalidateArea).
  void InvalidateArea(const TRect& R, bool Erase);
  // A part of the client area that Paint writes every pixel of, whatever was
  // there before: erasing the background leaves it out, so it is written once.
  // None by default; a subclass that paints less than its base must say less.
  virtual TRect OpaqueRect() const { return {}; }

  TNotifyEvent FOnEnter, FOnExit;

private:
  // Who owns the controls created inside this one.
  TComponent* ChildOwner();
  // As the engine sees the window.
  TWindowTarget* WindowTarget() override { return this; }
  const TWindowTarget* WindowTarget() const override { return this; }
  TInputTarget& Input() override { return *this; }
  const TInputTarget& Input() const override { return *this; }
  TWindow* TargetWindow() const override { return FWindow.get(); }
  TRect TargetClientRect() const override { return GetClientRect(); }
  int TargetChildCount() const override { return ControlCount(); }
  TInputTarget* TargetChild(int Index) const override;
  bool TargetShowing() const override { return Showing(); }
  TColor TargetColor() const override { return GetColor(); }
  TRect TargetOpaqueRect() const override { return OpaqueRect(); }
  TFormEngine* TargetEngine() const override { return Engine(); }
  void PaintTarget(TCanvas& Canvas) override;
  TCanvas& TargetCanvas() override { return FWindowCanvas; }
  bool TargetFocusOnClick() const override { return FTabStop && CanFocus(); }
  bool TargetWantsKey(int Key) const override { return WantsKey(Key); }
  void TargetFocusChanged(bool Entered) override;

  void NotifyControls(unsigned Msg);
  bool ContainsControl(const TControl* Control) const;
  void UpdateTabOrder(int Value);
  void FixupTabList();
  void VisibleChanged();
  void LeaveFocus();
  // Font, brush and pen as a control's Paint expects to find them.
  static void PrepareCanvas(TCanvas& Canvas, const TControl& Control);

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;  // windowed children in tab order
  int FTabOrder = -1;                   // as read, until the parent fixes its tab list
  std::unique_ptr<TWindow> FWindow;
  TCanvas FWindowCanvas;
  bool FTabStop = false;
  int FBorderWidth = 0;
  int FAlignLevel = 0;
  int FAlignedWidth = -1, FAlignedHeight = -1;  // client size at the last layout
};

}  // namespace sc
