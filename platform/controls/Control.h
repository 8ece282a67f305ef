#pragma once
#include "platform/controls/Forward.h"
#include <memory>
#include <string>

#include "platform/controls/AccessibleTypes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/SizeConstraints.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/graphics/geometry/Types.h"
#include "platform/graphics/pixels/Color.h"
#include "platform/graphics/text/Font.h"
#include "platform/windowing/InputTarget.h"
#include "platform/windowing/Messages.h"

namespace sc {

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TEvent<TObject*, int&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char&>;

// A visual element: a place in its parent, a look (font, colour, caption),
// and input through messages. Coordinates of Left/Top are in the parent's
// client area. Windowless unless derived from TWinControl. The form's engine
// (platform/windowing) sees it as an input target.
class TControl : public TComponent, public TInputTarget {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* GetParent() const { return FParent; }
  // Removes the control from its old parent and appends it to the new one.
  virtual void SetParent(TWinControl* AParent);
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  bool HasParent() const override { return true; }
  // The form the control stands on, or nullptr.
  TCustomForm* GetParentForm() const;
  // The engine of that form: repaints, mouse capture, focus.
  TFormEngine* Engine() const;

  int GetLeft() const { return FLeft; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  int GetTop() const { return FTop; }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  virtual int GetWidth() const { return FWidth; }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, GetHeight()); }
  virtual int GetHeight() const { return FHeight; }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, GetWidth(), Value); }
  // Applies the constraints, stores, invalidates what changed, asks the
  // parent to realign and reports the change (see TWinControl for WM_SIZE).
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect GetBoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual TRect GetClientRect() const { return {0, 0, FWidth, FHeight}; }
  int GetClientWidth() const { return GetClientRect().Width(); }
  int GetClientHeight() const { return GetClientRect().Height(); }
  // Client (0,0) of this control in its form's client coordinates.
  TPoint ClientOrigin() const;
  TPoint FormToClient(TPoint p) const;

  bool GetVisible() const { return FVisible; }
  void SetVisible(bool Value);
  // Visible, and so are all parents up to a form that is shown.
  bool Showing() const;
  bool GetEnabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);  // sends CM_ENABLEDCHANGED when it changes
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& Value);  // sends CM_TEXTCHANGED when it changes
  const std::string& GetText() const { return FCaption; }
  void SetText(const std::string& Value) { SetCaption(Value); }

  TFont* GetFont() const { return FFont.get(); }
  void SetFont(TFont* Value);  // copies Value
  bool GetParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value);
  bool GetParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TBiDiMode GetBiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  bool GetParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);
  TAlign GetAlign() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors GetAnchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  TSizeConstraints* GetConstraints() const { return FConstraints.get(); }
  void SetConstraints(TSizeConstraints* Value);
  bool GetShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool GetParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  const std::string& GetHint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  TCursor GetCursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  // Kept for descriptions; nothing drags or docks yet.
  TCursor GetDragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  TDragKind GetDragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }
  TDragMode GetDragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  // Only the reference is kept (cleared when that component goes away).
  TComponent* GetPopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TComponent* Value);

  TControlStyle GetControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState GetControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }

  // Sends a message to this control now and returns its result.
  std::intptr_t Perform(unsigned Msg, std::intptr_t WParam = 0, std::intptr_t LParam = 0);
  // Hands the control typed mouse input now, as the engine does (the capture
  // stays the engine's); returns whether a wheel turn scrolled.
  bool MouseInput(const TMouseInput& Input) { return DoMouse(Input); }
  void Dispatch(TMessage& Message) override;

  // Marks the whole control for repainting (see FormEngine.h for the rest of
  // the vocabulary): a windowless control invalidates its rectangle in the
  // parent, erasing unless it or the parent is opaque.
  virtual void Invalidate();
  // Paints what is pending now.
  virtual void Update();
  void Repaint() { Invalidate(); Update(); }
  void BringToFront();
  void SendToBack();

  // Adjusts DrawText flags to BiDiMode where the system reads right to left.
  unsigned DrawTextBiDiModeFlags(unsigned Flags) const;
  bool UseRightToLeftAlignment() const;
  bool UseRightToLeftReading() const;

  // Throws EInvalidOperation "Control '<Name>' has no parent window" when
  // the control cannot reach a window to measure or draw with.
  void CheckParentWindow() const;

  const TNotifyEvent& GetOnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
  const TNotifyEvent& GetOnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(TNotifyEvent Value) { FOnDblClick = std::move(Value); }
  const TNotifyEvent& GetOnResize() const { return FOnResize; }
  void SetOnResize(TNotifyEvent Value) { FOnResize = std::move(Value); }
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  void Loaded() override;

  // What assistive technology reads and does; a control of your own
  // overrides these (docs/accessibility.md). Bounds are in the form's client
  // coordinates. Action 0 is the control's click.
  virtual TAccessibleRole AccessibleRole() const { return TAccessibleRole::Unknown; }
  virtual std::string AccessibleName() const { return FCaption; }
  virtual std::string AccessibleDescription() const { return FHint; }
  virtual TAccessibleStates AccessibleStates() const;
  virtual TRect AccessibleBounds() const;
  virtual int AccessibleActionCount() const { return 1; }
  virtual std::string AccessibleActionName(int Index) const { return "click"; }
  virtual bool AccessibleDoAction(int Index);
  // Parts that are no controls (a list's rows), after the child controls.
  virtual int AccessibleItemCount() const { return 0; }
  virtual TAccessibleItem AccessibleItem(int Index) const { return {}; }
  virtual bool AccessibleItemAction(int Index) { return false; }
  // Tells the bridge, if one listens, that this control may read differently.
  void AccessibleChanged();

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  virtual void Click();     // raises OnClick
  virtual void DblClick();  // raises OnDblClick
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  // Typed mouse input from the engine: presses, releases and moves become
  // the click events and MouseDown/MouseUp/MouseMove; a wheel turn goes to
  // MouseWheel. Returns whether a wheel turn scrolled.
  virtual bool DoMouse(const TMouseInput& Input);
  virtual bool MouseWheel(int Delta, TShiftState Shift, TPoint Pos) { return false; }
  virtual void Resize();  // raises OnResize unless loading
  // A left press and release at the client point, as the mouse sends them,
  // guarded as input is.
  void AccessiblePress(int X, int Y);
  // Asks the parent to lay out its aligned and anchored children again.
  void RequestAlign();
  virtual void FontChanged();  // the font's OnChange: CM_FONTCHANGED, ParentFont off
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // What SetBounds stores: the constraints applied, then every value kept
  // within what a description can hold, so a dump always reads back.
  virtual void ConstrainBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) const;

  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TControlStyle FControlStyle;
  TControlState FControlState;
  TNotifyEvent FOnClick, FOnDblClick, FOnResize;

private:
  friend class TWinControl;
  // As the engine sees the control.
  TWindowTarget* ParentTarget() const override;
  TRect TargetBounds() const override { return GetBoundsRect(); }
  bool TargetVisible() const override { return FVisible; }
  bool TargetEnabled() const override { return FEnabled; }
  bool TargetDoubleClicks() const override { return FControlStyle.Contains(csDoubleClicks); }
  TPoint TargetClientOrigin() const override { return ClientOrigin(); }
  std::intptr_t TargetPerform(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam) override {
    return Perform(Msg, WParam, LParam);
  }
  bool TargetMouse(const TMouseInput& Input) override { return DoMouse(Input); }
  void TargetKey(TKeyInput&) override {}  // keys go to windowed controls only
  bool TargetCapturesMouse() const override { return FControlStyle.Contains(csCaptureMouse); }
  void ParentChanged(unsigned Msg);
  bool ParentOpaque() const;
  // What the parent's paint pass draws: windowless controls only. Cheaper
  // than a cast through the class tree, which compares type names per level.
  virtual TGraphicControl* PaintedByParent() { return nullptr; }
  // The form this control is, if it is one: asked on every paint and
  // invalidation for the control at the top.
  virtual TCustomForm* AsForm() const { return nullptr; }
  bool FVisible = true;
  bool FEnabled = true;
  std::string FCaption;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  TColor FColor = clWindow;
  bool FParentColor = true;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  std::unique_ptr<TSizeConstraints> FConstraints;
  bool FShowHint = false;
  bool FParentShowHint = true;
  std::string FHint;
  TCursor FCursor = crDefault;
  TCursor FDragCursor = crDrag;
  TDragKind FDragKind = dkDrag;
  TDragMode FDragMode = dmManual;
  TComponent* FPopupMenu = nullptr;
  bool FUpdatingFont = false;
};

}  // namespace sc
