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

void TWinControl::RecreateWnd() {
  if (!FWindow) return;
  DestroyHandle();
  CreateHandle();
}

void TWinControl::CreateWnd() {
  FWindow = std::make_unique<TWindow>(this);
  const TRect client = GetClientRect();
  Perform(WM_SIZE, 0, PackPoint(client.Width(), client.Height()));
}

void TWinControl::DestroyWnd() {
  FWindowCanvas.Unbind();
  FWindow.reset();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ConstrainBounds(ALeft, ATop, AWidth, AHeight);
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

int TWinControl::GetTabOrder() const {
  if (!FParent) return FTabOrder;
  const auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  // A description may name places that do not exist yet; the parent sorts
  // its list once everything is read.
  if (ComponentState().Contains(csLoading))
    FTabOrder = Value;
  else
    UpdateTabOrder(Value);
}

void TWinControl::UpdateTabOrder(int Value) {
  FTabOrder = Value;
  if (!FParent) return;
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  const int count = static_cast<int>(list.size());
  if (Value < 0 || Value >= count) Value = count - 1;
  list.erase(it);
  list.insert(list.begin() + Value, this);
}

void TWinControl::FixupTabList() {
  const std::size_t count = FTabList.size();
  std::vector<TWinControl*> placed(count, nullptr);
  for (TWinControl* w : FTabList)
    if (w->FTabOrder >= 0 && static_cast<std::size_t>(w->FTabOrder) < count && !placed[w->FTabOrder])
      placed[w->FTabOrder] = w;
  for (std::size_t i = 0; i < count; ++i)
    if (placed[i]) placed[i]->UpdateTabOrder(static_cast<int>(i));
}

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

void TWinControl::LeaveFocus() {
  TCustomForm* form = GetParentForm();
  if (!form || form == this || !ContainsControl(form->GetActiveControl())) return;
  // The keyboard goes on to the next control rather than nowhere.
  if (!form->SelectNext(true)) form->SetActiveControl(nullptr);
}

void TWinControl::EnableAlign() {
  if (FAlignLevel > 0) --FAlignLevel;
  if (FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() {
  if (ComponentState().Contains(csLoading)) {
    // Stored bounds already agree with this size; Loaded lays out once.
    const TRect client = GetClientRect();
    FAlignedWidth = client.Width();
    FAlignedHeight = client.Height();
    FControlState.Include(csAlignmentNeeded);
    return;
  }
  if (FAlignLevel > 0) {
    FControlState.Include(csAlignmentNeeded);
    return;
  }
  struct TLevel {
    int& Level;
    TLevel(int& l) : Level(l) { ++Level; }
    ~TLevel() { --Level; }
  } level(FAlignLevel);
  TRect rect = GetClientRect();
  AdjustClientRect(rect);
  AlignControls(nullptr, rect);
  // Requests made by the children while they were placed are answered.
  FControlState.Exclude(csAlignmentNeeded);
}

void TWinControl::AdjustClientRect(TRect& Rect) const {}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  const std::vector<TControl*> children = FControls;
  const TRect client = GetClientRect();
  if (FAlignedWidth >= 0 && FAlignedHeight >= 0 &&
      (client.Width() != FAlignedWidth || client.Height() != FAlignedHeight)) {
    const int dW = client.Width() - FAlignedWidth, dH = client.Height() - FAlignedHeight;
    for (TControl* c : children) {
      if (c->GetAlign() != alNone) continue;
      const TAnchors a = c->GetAnchors();
      int l = c->FLeft, t = c->FTop, w = c->FWidth, h = c->FHeight;
      if (a.Contains(akRight)) (a.Contains(akLeft) ? w : l) += dW;
      if (a.Contains(akBottom)) (a.Contains(akTop) ? h : t) += dH;
      c->SetBounds(l, t, w, h);
    }
  }
  FAlignedWidth = client.Width();
  FAlignedHeight = client.Height();

  auto take = [&](TAlign align) {
    std::vector<TControl*> list;
    for (TControl* c : children)
      if (c->GetAlign() == align && c->GetVisible() && c->FParent == this) list.push_back(c);
    auto key = [align](const TControl* c) {
      switch (align) {
        case alTop: return c->FTop;
        case alBottom: return -(c->FTop + c->FHeight);
        case alLeft: return c->FLeft;
        case alRight: return -(c->FLeft + c->FWidth);
        default: return 0;
      }
    };
    std::stable_sort(list.begin(), list.end(), [&](const TControl* x, const TControl* y) { return key(x) < key(y); });
    return list;
  };
  for (TControl* c : take(alTop)) {
    c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), c->FHeight);
    Rect.Top += c->FHeight;
  }
  for (TControl* c : take(alBottom)) {
    c->SetBounds(Rect.Left, Rect.Bottom - c->FHeight, Rect.Width(), c->FHeight);
    Rect.Bottom -= c->FHeight;
  }
  for (TControl* c : take(alLeft)) {
    c->SetBounds(Rect.Left, Rect.Top, c->FWidth, Rect.Height());
    Rect.Left += c->FWidth;
  }
  for (TControl* c : take(alRight)) {
    c->SetBounds(Rect.Right - c->FWidth, Rect.Top, c->FWidth, Rect.Height());
    Rect.Right -= c->FWidth;
  }
  for (TControl* c : take(alClient)) c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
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
    if (IntersectRect(bounds, reach).IsEmpty()) continue;
    const TRegion area = clip.Within(bounds);
    if (area.IsEmpty()) continue;
    TCanvas& canvas = *g->GetCanvas();
    TCanvasBinding binding(canvas, Canvas.Surface(), bounds.TopLeft(), area);
    PrepareCanvas(canvas, *g);
    g->PaintTo();
    g->AccessibleChanged();
  }
}

void TWinControl::PaintWindow(TCanvas& Canvas) {}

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
