/*
 * Runs a windowed control's life: its child list, window, painting and focus. A window is created
 * only under a parent that has one, or on a form, so creation goes from parent to child and
 * destruction from child to parent. Size, visibility, font and colour changes arrive as messages
 * in Dispatch, which lays out again, repaints or tells the children. Painting goes from
 * PaintTarget through PaintWindow to PaintControls, which draws the windowless children on the
 * same surface. The loops that create, paint and notify children work on a copy of FControls,
 * since handlers may change the list.
 */
#include "platform/controls/WinControl.h"
#include "platform/controls/AccessibleObserver.h"

#include <algorithm>

#include "platform/controls/Form.h"
#include "platform/controls/GraphicControl.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/canvas/CanvasBinding.h"
#include "platform/graphics/canvas/CanvasSaver.h"
#include "platform/windowing/FormEngine.h"

namespace sc {

namespace {
EInvalidOperation NoParentWindow(const TControl& c) {
  return EInvalidOperation("Control '" + c.GetName() + "' has no parent window");
}
}  // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TComponent* TWinControl::ChildOwner() {
  TCustomForm* form = GetParentForm();
  return form ? static_cast<TComponent*>(form) : this;
}

TWinControl::~TWinControl() {
  // The engine must not point at a control that is going away; no events now.
  if (TFormEngine* engine = FParent ? Engine() : nullptr) engine->Forget(*this);
  // Virtual calls on an object in its destructor stop at the class being destroyed, so a
  // descendant's DestroyHandle or DestroyWnd does not run here.
  DestroyHandle();
  if (FParent) FParent->RemoveControl(this);
  // The children belong to their owner, which frees them.
  for (TControl* c : FControls) c->FParent = nullptr;
  FControls.clear();
  FTabList.clear();
}

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount())
    ListIndexError(Index);
  return FControls[static_cast<std::size_t>(Index)];
}

int TWinControl::IndexOfControl(const TControl* Control) const {
  auto it = std::find(FControls.begin(), FControls.end(), Control);
  return it == FControls.end() ? -1 : static_cast<int>(it - FControls.begin());
}

void TWinControl::InsertControl(TControl* Control) {
  if (!Control || Control->FParent == this) return;
  if (Control->FParent) Control->FParent->RemoveControl(Control);
  FControls.push_back(Control);
  Control->FParent = this;
  if (auto* w = dynamic_cast<TWinControl*>(Control)) FTabList.push_back(w);
  // Sent only after FParent is set, so that whatever the control takes over from its parent comes
  // from the new one.
  Control->Perform(CM_PARENTCOLORCHANGED);
  Control->Perform(CM_PARENTFONTCHANGED);
  Control->Perform(CM_PARENTBIDIMODECHANGED);
  Control->Perform(CM_PARENTSHOWHINTCHANGED);
  if (TAccessibleObserver* observer = TAccessibleObserver::Current()) observer->AccessibleChildrenChanged(*this);
}

void TWinControl::RemoveControl(TControl* Control) {
  auto it = std::find(FControls.begin(), FControls.end(), Control);
  if (it == FControls.end()) return;
  if (TFormEngine* engine = Engine()) {
    // If the control or anything inside it has the focus, the focus is dropped while the FParent
    // chain that shows this is still whole.
    if (TWinControl* focus = GetParentForm()->GetActiveControl()) {
      for (TControl* a = focus; a; a = a->FParent)
        if (a == Control) {
          engine->SetFocus(nullptr);
          break;
        }
    }
    engine->Forget(*Control);
  }
  if (Control->FVisible) InvalidateArea(Control->GetBoundsRect(), !FControlStyle.Contains(csOpaque));
  // Searched again rather than reusing the first iterator, which is invalid if code run by the
  // focus change has altered the list.
  FControls.erase(std::find(FControls.begin(), FControls.end(), Control));
  std::erase(FTabList, Control);
  Control->FParent = nullptr;
  if (TAccessibleObserver* observer = TAccessibleObserver::Current()) observer->AccessibleChildrenChanged(*this);
}

std::vector<TComponent*> TWinControl::GetChildren(TComponent* Root) const {
  std::vector<TComponent*> result;
  for (TControl* c : FControls)
    if (c->GetOwner() == Root) result.push_back(c);
  return result;
}

void TWinControl::SetParent(TWinControl* AParent) {
  const bool moved = FParent && AParent && AParent != FParent;
  TControl::SetParent(AParent);
  // A window may not outlive its parent's, so it goes when the new parent has none; a hidden
  // control gets its window later, when shown or when its handle is asked for.
  if (!FParent || !FParent->HandleAllocated()) {
    DestroyHandle();
  } else if (!FWindow) {
    if (GetVisible()) CreateHandle();
  } else if (moved) {
    // The window keeps its pixels nowhere: it lands on a new part of the surface.
    InvalidateArea(GetClientRect(), true);
  }
}

HWND TWinControl::GetHandle() {
  if (!FWindow) {
    // The request climbs until it meets a window or a form, and windows are then made downwards.
    // The parent's CreateHandle already makes this one if the control is visible, hence the second
    // test; a hidden control's window is made here.
    if (FParent)
      FParent->HandleNeeded();
    else if (!AsForm())
      throw NoParentWindow(*this);
    if (!FWindow) CreateHandle();
  }
  return FWindow.get();
}

void TWinControl::CreateHandle() {
  if (FWindow) return;
  if (FParent ? !FParent->HandleAllocated() : !AsForm()) throw NoParentWindow(*this);
  CreateWnd();
  TFormEngine::InvalidateRect(*FWindow, nullptr, true);
  // Each child's creation sends WM_SIZE, whose handlers can move its siblings, so the loop uses a
  // copy and checks FParent again.
  const std::vector<TControl*> children = FControls;
  for (TControl* c : children)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->GetVisible() && w->FParent == this) w->CreateHandle();
}

void TWinControl::DestroyHandle() {
  if (!FWindow) return;
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  DestroyWnd();
}

// Hidden children lose their windows too and do not get them back here, since CreateHandle passes
// them by.
void TWinControl::RecreateWnd() {
  if (!FWindow) return;
  DestroyHandle();
  CreateHandle();
}

void TWinControl::CreateWnd() {
  FWindow = std::make_unique<TWindow>(this);
  const TRect client = GetClientRect();
  // Comes after FWindow is set; Dispatch answers it with Realign and Resize, so creating a window
  // also lays out its children.
  Perform(WM_SIZE, 0, PackPoint(client.Width(), client.Height()));
}

void TWinControl::DestroyWnd() {
  // Unbound first so that the canvas does not stay bound to the area of a window that is gone.
  FWindowCanvas.Unbind();
  FWindow.reset();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ConstrainBounds(ALeft, ATop, AWidth, AHeight);
  // Tested after the limits are applied, so a resize that they cancel entirely causes no repaint
  // or layout.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const TRect old = GetBoundsRect();
  const bool moved = ALeft != FLeft || ATop != FTop;
  const bool resized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (FWindow) {
    if (FParent && GetVisible()) {
      // Only the part left behind is the parent's to repaint: a control 50 wide moved right by 10
      // uncovers a strip 10 wide.
      TRegion uncovered(old);
      uncovered.Subtract(GetBoundsRect());
      for (const TRect& r : uncovered.Rects()) FParent->InvalidateArea(r, true);
    }
    // Classic windows redraw wholly on resize; a moved one also carries its children.
    if (moved && FParent)
      InvalidateArea(GetClientRect(), true);
    else
      TFormEngine::InvalidateRect(*FWindow, nullptr, true);
    if (resized) {
      const TRect client = GetClientRect();
      Perform(WM_SIZE, 0, PackPoint(client.Width(), client.Height()));
    }
  } else {
    // No WM_SIZE is sent without a window, so the children are laid out directly.
    Realign();
  }
  RequestAlign();
}

void TWinControl::Invalidate() {
  if (FWindow) TFormEngine::InvalidateRect(*FWindow, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update() {
  if (FWindow) UpdateWindow(FWindow.get());
}

void TWinControl::InvalidateRect(const TRect* Rect, bool Erase) {
  if (FWindow) TFormEngine::InvalidateRect(*FWindow, Rect, Erase);
}

void TWinControl::InvalidateArea(const TRect& R, bool Erase) { TFormEngine::InvalidateArea(*this, R, Erase); }

// Climbs to the topmost ancestor, failing at the first hidden or disabled control; that ancestor
// must be a form, so a control on a loose panel cannot take the focus.
bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->FParent) {
    if (!c->GetVisible() || !c->GetEnabled()) return false;
    if (!c->FParent) return c->AsForm() != nullptr;
  }
  return false;
}

bool TWinControl::Focused() const {
  TCustomForm* form = GetParentForm();
  return form && form->GetActiveControl() == this;
}

void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm();
  if (!form || form == this) return;
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  form->SetActiveControl(this);
}

void TWinControl::SetBorderWidth(int Value) {
  if (Value < 0 || Value == FBorderWidth) return;
  FBorderWidth = Value;
  Realign();
  Invalidate();
}

bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* c = Control; c; c = c->FParent)
    if (c == this) return true;
  return false;
}

// Acts only when the active control is this one or lies inside it, so hiding a panel also moves
// the focus off a field on it.
void TWinControl::LeaveFocus() {
  TCustomForm* form = GetParentForm();
  if (!form || form == this || !ContainsControl(form->GetActiveControl())) return;
  // The keyboard goes on to the next control rather than nowhere.
  if (!form->SelectNext(true)) form->SetActiveControl(nullptr);
}

void TWinControl::PrepareCanvas(TCanvas& Canvas, const TControl& Control) {
  Canvas.Font.Assign(*Control.GetFont());
  Canvas.Brush.SetColor(Control.GetColor());
  Canvas.Pen.SetColor(clBlack);
  Canvas.Pen.SetWidth(1);
}

void TWinControl::PaintControls(TCanvas& Canvas) {
  if (!Canvas.IsBound()) return;
  const TRegion clip = Canvas.ClipRegion();
  const TPoint origin = Canvas.Origin();
  const std::vector<TControl*> children = FControls;
  const TRect reach = clip.Bounds();
  for (TControl* c : children) {
    if (!c->GetVisible()) continue;
    // Windowed children paint themselves.
    TGraphicControl* g = c->PaintedByParent();
    if (!g) continue;
    const TRect bounds = Offset(c->GetBoundsRect(), origin.x, origin.y);
    const TRect onSurface = Canvas.SurfaceRect(c->GetBoundsRect());
    // A cheap test against the clip's bounding box comes first; the exact region may still miss
    // the child, as when it lies in a gap between two clip rectangles.
    if (IntersectRect(onSurface, reach).IsEmpty()) continue;
    const TRegion area = clip.Within(onSurface);
    if (area.IsEmpty()) continue;
    TCanvas& canvas = *g->GetCanvas();
    TCanvasBinding binding(canvas, Canvas.Surface(), bounds.TopLeft(), area, Canvas.Scale());
    PrepareCanvas(canvas, *g);
    g->PaintTo();
    g->AccessibleChanged();
  }
}

void TWinControl::PaintWindow(TCanvas& Canvas) {}

// The inner braces end the saver's scope before PaintControls reads the canvas's origin and clip,
// so children are placed by the values PaintWindow started with.
void TWinControl::PaintTarget(TCanvas& Canvas) {
  {
    // The control's own paint may narrow or move the canvas.
    TCanvasSaver saved(Canvas);
    PrepareCanvas(Canvas, *this);
    PaintWindow(Canvas);
  }
  // What changed for the eye may have changed for assistive technology.
  AccessibleChanged();
  PaintControls(Canvas);
}

TInputTarget* TWinControl::TargetChild(int Index) const { return FControls[static_cast<std::size_t>(Index)]; }

void TWinControl::TargetFocusChanged(bool Entered) {
  if (Entered)
    DoEnter();
  else
    DoExit();
  AccessibleChanged();
}

void TWinControl::NotifyControls(unsigned Msg) {
  const std::vector<TControl*> children = FControls;
  for (TControl* c : children) c->Perform(Msg);
}

// Showing makes a missing window before anything is invalidated; hiding keeps the window, repaints
// the parent where the control stood and then moves the focus on.
void TWinControl::VisibleChanged() {
  if (FParent && FParent->FWindow) {
    if (GetVisible() && !FWindow) CreateHandle();
    FParent->InvalidateArea(GetBoundsRect(), true);
    if (GetVisible()) InvalidateArea(GetClientRect(), true);
  } else if (!FParent && FWindow && GetVisible()) {
    InvalidateArea(GetClientRect(), true);
  }
  if (!GetVisible()) LeaveFocus();
}

// For font, colour and the like the base class acts first, so that the children, told next, find
// the new value here. WM_SIZE and CM_VISIBLECHANGED are not passed to the base class.
void TWinControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SIZE:
      Realign();
      Resize();
      break;
    case CM_ENABLEDCHANGED:
      TControl::Dispatch(Message);
      if (!GetEnabled()) LeaveFocus();
      break;
    case CM_VISIBLECHANGED:
      VisibleChanged();
      break;
    case CM_FONTCHANGED:
      TControl::Dispatch(Message);
      NotifyControls(CM_PARENTFONTCHANGED);
      break;
    case CM_COLORCHANGED:
      TControl::Dispatch(Message);
      NotifyControls(CM_PARENTCOLORCHANGED);
      break;
    case CM_BIDIMODECHANGED:
      TControl::Dispatch(Message);
      NotifyControls(CM_PARENTBIDIMODECHANGED);
      break;
    case CM_SHOWHINTCHANGED:
      TControl::Dispatch(Message);
      NotifyControls(CM_PARENTSHOWHINTCHANGED);
      break;
    default:
      TControl::Dispatch(Message);
  }
}

void TWinControl::Loaded() {
  TControl::Loaded();
  FixupTabList();
  Realign();
}

// Key and Char are handed on by reference into Input, so a handler that sets Key to 0 changes what
// the caller finds there afterwards.
void TWinControl::DoKey(TKeyInput& Input) {
  switch (Input.Action) {
    case TKeyAction::Down: KeyDown(Input.Key, Input.Shift); break;
    case TKeyAction::Up: KeyUp(Input.Key, Input.Shift); break;
    case TKeyAction::Char: KeyPress(Input.Char); break;
  }
}

void TWinControl::KeyDown(int& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(int& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::DoEnter() {
  if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
  if (FOnExit) FOnExit(this);
}

const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo info(
      "TWinControl", &TControl::StaticClassInfo(), nullptr, {},
      {IntegerProp("TabOrder", &TWinControl::GetTabOrder, &TWinControl::SetTabOrder, -1),
       BooleanProp("TabStop", &TWinControl::GetTabStop, &TWinControl::SetTabStop, false),
       IntegerProp("BorderWidth", &TWinControl::GetBorderWidth, &TWinControl::SetBorderWidth, 0)
           .InRange(0, MaxCoordinate),
       EventProp("OnEnter", &TWinControl::GetOnEnter, &TWinControl::SetOnEnter),
       EventProp("OnExit", &TWinControl::GetOnExit, &TWinControl::SetOnExit)});
  return info;
}

}  // namespace sc
