#include "platform/controls/CustomForm.h"

#include <algorithm>

#include "platform/controls/Application.h"
#include "platform/core/ClassInfo.h"

namespace sc {

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() {
  if (Application) Application->ControlDestroyed(this);
  DestroyHandle();
}

TRect TCustomForm::GetClientRect() const {
  const int w = FWidth - 2 * FormBorderWidth;
  const int h = FHeight - 2 * FormBorderWidth - FormCaptionHeight - MenuHeight();
  return {0, 0, std::max(w, 0), std::max(h, 0)};
}

void TCustomForm::SetClientWidth(int Value) {
  if (ComponentState().Contains(csLoading)) FLoadedClientWidth = Value;
  SetBounds(FLeft, FTop, Value + 2 * FormBorderWidth, FHeight);
}

void TCustomForm::SetClientHeight(int Value) {
  if (ComponentState().Contains(csLoading)) FLoadedClientHeight = Value;
  SetBounds(FLeft, FTop, FWidth, Value + 2 * FormBorderWidth + FormCaptionHeight + MenuHeight());
}

int TCustomForm::MenuHeight() const { return FMenu ? FMenu->BarHeight() : 0; }

void TCustomForm::SetMenu(TMenuBar* Value) {
  if (Value == FMenu) return;
  if (FMenu) RemoveFreeNotification(FMenu);
  FMenu = Value;
  if (Value) FreeNotification(Value);
  ClientSizeChanged();
}

void TCustomForm::ClientSizeChanged() {
  FMenuInvalid = true;
  if (HandleAllocated()) {
    // Everything below the bar moves on the surface.
    InvalidateArea(GetClientRect(), true);
    const TRect client = GetClientRect();
    Perform(WM_SIZE, 0, PackPoint(client.Width(), client.Height()));
  } else {
    Realign();
  }
}

void TCustomForm::Loaded() {
  // A client size read before the menu was known is applied now that it is.
  if (FLoadedClientWidth >= 0) SetBounds(FLeft, FTop, FLoadedClientWidth + 2 * FormBorderWidth, FHeight);
  if (FLoadedClientHeight >= 0)
    SetBounds(FLeft, FTop, FWidth, FLoadedClientHeight + 2 * FormBorderWidth + FormCaptionHeight + MenuHeight());
  FLoadedClientWidth = FLoadedClientHeight = -1;
  TWinControl::Loaded();
}

void TCustomForm::DoCreate() {
  if (FOnCreate) FOnCreate(this);
}

void TCustomForm::Show() {
  if (!FFormWindow && Application && Application->GetHost())
    FFormWindow = Application->GetHost()->CreateFormWindow(*this);
  if (FFormWindow) {
    FFormWindow->SetCaption(GetCaption());
    FFormWindow->SetBounds(FLeft, FTop, FWidth, FHeight);
    FFormWindow->SetMinSize(GetConstraints()->GetMinWidth(), GetConstraints()->GetMinHeight());
  }
  CreateHandle();
  InvalidateArea(GetClientRect(), true);
  FMenuInvalid = true;
  SetVisible(true);
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::Close() {
  if (FOnClose) FOnClose(this);
  Hide();
  if (Application && Application->GetMainForm() == this) Application->Terminate();
}

void TCustomForm::SetActive(bool Value) {
  if (Value == FActive) return;
  FActive = Value;
  Perform(Value ? CM_ACTIVATE : CM_DEACTIVATE);
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (Control == FActiveControl) return;
  if (Control && Control->GetParentForm() != this) return;
  TWinControl* old = FActiveControl;
  if (old) old->DoExit();
  FActiveControl = Control;
  if (old) old->Perform(WM_KILLFOCUS, reinterpret_cast<std::intptr_t>(Control));
  if (Control) {
    Control->Perform(WM_SETFOCUS, reinterpret_cast<std::intptr_t>(old));
    Control->DoEnter();
  }
}

namespace {
void TabOrderList(const TWinControl& parent, std::vector<TWinControl*>& list) {
  std::vector<TWinControl*> children;
  for (int i = 0; i < parent.ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(parent.Controls(i))) children.push_back(w);
  std::stable_sort(children.begin(), children.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->GetTabOrder() < b->GetTabOrder(); });
  for (TWinControl* w : children) {
    list.push_back(w);
    TabOrderList(*w, list);
  }
}
}  // namespace

void TCustomForm::SelectNext(bool Forward) {
  std::vector<TWinControl*> list;
  TabOrderList(*this, list);
  if (list.empty()) return;
  const int count = static_cast<int>(list.size());
  auto at = std::find(list.begin(), list.end(), FActiveControl);
  int start = at == list.end() ? (Forward ? count - 1 : 0) : static_cast<int>(at - list.begin());
  for (int step = 1; step <= count; ++step) {
    const int i = ((start + (Forward ? step : -step)) % count + count) % count;
    if (list[i]->GetTabStop() && list[i]->CanFocus()) {
      SetActiveControl(list[i]);
      return;
    }
  }
}

namespace {
// Whether a point in window coordinates lies inside the window's shape.
bool InShape(const TWindow* window, TPoint p) {
  if (!window || window->Shape == HRGN::None) return true;
  const TRegion* shape = RegionOf(window->Shape);
  return !shape || shape->Contains(p);
}
}  // namespace

TControl* TCustomForm::ControlAtPos(TPoint ClientPoint, bool AllowDisabled) const {
  if (!GetClientRect().Contains(ClientPoint)) return nullptr;
  const TWinControl* current = this;
  TPoint p = ClientPoint;
  for (;;) {
    const TWinControl* hit = nullptr;
    for (auto it = current->FControls.rbegin(); it != current->FControls.rend(); ++it) {
      auto* w = dynamic_cast<const TWinControl*>(*it);
      if (!w || !w->GetVisible() || !w->GetBoundsRect().Contains(p)) continue;
      if (!InShape(w->FWindow.get(), {p.x - w->FLeft, p.y - w->FTop})) continue;
      hit = w;
      break;
    }
    if (!hit) break;
    // A disabled window takes the click itself and does nothing with it.
    if (!hit->GetEnabled() && !AllowDisabled) return nullptr;
    current = hit;
    p = {p.x - hit->FLeft, p.y - hit->FTop};
  }
  for (auto it = current->FControls.rbegin(); it != current->FControls.rend(); ++it) {
    TControl* c = *it;
    if (!c->GetVisible() || dynamic_cast<TWinControl*>(c)) continue;
    if (!c->GetEnabled() && !AllowDisabled) continue;
    if (c->GetBoundsRect().Contains(p)) return c;
  }
  return const_cast<TWinControl*>(current);
}

TRegion TCustomForm::PaintRegion(const TWinControl& Control) const {
  const TPoint surfaceOrigin = ClientOriginOnSurface();
  // A window's area on the surface, its shape included.
  auto area = [&](const TWinControl& w) {
    if (&w == this) return TRegion(Offset(GetClientRect(), surfaceOrigin.x, surfaceOrigin.y));
    const TPoint o = w.ClientOrigin();
    const int x = surfaceOrigin.x + o.x, y = surfaceOrigin.y + o.y;
    TRegion r(Bounds(x, y, w.FWidth, w.FHeight));
    if (w.FWindow && w.FWindow->Shape != HRGN::None)
      if (const TRegion* shape = RegionOf(w.FWindow->Shape)) {
        TRegion s = *shape;
        r.Intersect(s.Offset(x, y));
      }
    return r;
  };
  auto covers = [](const TControl* c) {
    auto* w = dynamic_cast<const TWinControl*>(c);
    return w && w->GetVisible() && w->FWindow ? w : nullptr;
  };
  TRegion result = area(Control);
  for (const TWinControl* c = &Control; c->FParent; c = c->FParent) {
    const TWinControl& parent = *c->FParent;
    result.Intersect(area(parent));
    auto self = std::find(parent.FControls.begin(), parent.FControls.end(), c);
    for (auto it = self == parent.FControls.end() ? self : self + 1; it != parent.FControls.end(); ++it)
      if (const TWinControl* above = covers(*it)) result.Subtract(area(*above));
  }
  for (const TControl* child : Control.FControls)
    if (const TWinControl* w = covers(child)) result.Subtract(area(*w));
  return result;
}

namespace {
struct TUnbindOnExit {
  TCanvas& Canvas;
  ~TUnbindOnExit() { Canvas.Unbind(); }
};
}  // namespace

void TCustomForm::PaintWindowAt(TWinControl& Control, TRegion& Painted) {
  TWindow* window = Control.FWindow.get();
  if (!window || window->UpdateRegion.IsEmpty() || !Control.Showing()) return;
  TRegion clip = window->UpdateRegion;
  const bool erase = window->Erase;
  // Validated before painting, like a classic paint: what the paint itself
  // invalidates waits for the next pass.
  window->UpdateRegion.Clear();
  window->Erase = false;
  const TPoint origin = ClientOriginOnSurface();
  const TPoint client = Control.ClientOrigin();
  const TPoint at{origin.x + client.x, origin.y + client.y};
  clip.Offset(at.x, at.y);
  clip.Intersect(PaintRegion(Control));
  if (clip.IsEmpty()) return;
  Painted.Union(clip);
  if (erase) {
    const std::uint32_t pixel = ColorToPixel(Control.GetColor());
    for (const TRect& r : clip.Rects()) FSurface.FillRect(r, pixel);
  }
  TCanvas& canvas = Control.WindowCanvas();
  canvas.Bind(&FSurface, at, clip);
  TUnbindOnExit unbind{canvas};
  PrepareCanvas(canvas, Control);
  Control.PaintWindow(canvas);
  // The control's own paint may have narrowed or moved the canvas.
  canvas.SetOrigin(at);
  canvas.SetClipRegion(clip);
  Control.PaintControls(canvas);
}

void TCustomForm::PaintTree(TWinControl& Control, TRegion& Painted) {
  PaintWindowAt(Control, Painted);
  const std::vector<TControl*> children = Control.FControls;
  for (TControl* c : children)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->FWindow && w->GetVisible() && w->FParent == &Control)
      PaintTree(*w, Painted);
}

TRegion TCustomForm::PaintPending() {
  TRegion painted;
  if (!HandleAllocated() || !GetVisible()) return painted;
  PaintTree(*this, painted);
  if (FMenuInvalid) {
    FMenuInvalid = false;
    if (FMenu && MenuHeight() > 0) {
      const TRect bar = Rect(0, 0, FSurface.Width(), MenuHeight());
      TCanvas canvas;
      canvas.Bind(&FSurface, {0, 0}, TRegion(bar));
      TUnbindOnExit unbind{canvas};
      painted.Union(bar);
      FMenu->PaintBar(canvas, bar);
    }
  }
  return painted;
}

void TCustomForm::UpdateControlWindow(TWinControl& Control) {
  if (!HandleAllocated() || !GetVisible()) return;
  TRegion painted;
  PaintWindowAt(Control, painted);
  if (FFormWindow && !painted.IsEmpty()) FFormWindow->Present(FSurface, painted);
}

void TCustomForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  GetConstraints()->Constrain(AWidth, AHeight);
  AWidth = std::min(AWidth, MaxFormSize);
  AHeight = std::min(AHeight, MaxFormSize);
  if (AWidth == FWidth && AHeight == FHeight) {
    // Moving a top-level window repaints nothing.
    if (ALeft == FLeft && ATop == FTop) return;
    FLeft = ALeft;
    FTop = ATop;
  } else {
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  }
  if (FFormWindow) FFormWindow->SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SIZE: {
      TWinControl::Dispatch(Message);
      const TRect client = GetClientRect();
      FSurface.Resize(client.Width(), MenuHeight() + client.Height(), ColorToPixel(GetColor()));
      FMenuInvalid = true;
      break;
    }
    case CM_TEXTCHANGED:
      if (FFormWindow) FFormWindow->SetCaption(GetCaption());
      break;
    case CM_ACTIVATE:
      if (FOnActivate) FOnActivate(this);
      break;
    case CM_DEACTIVATE:
      if (FOnDeactivate) FOnDeactivate(this);
      break;
    default:
      TWinControl::Dispatch(Message);
  }
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && AComponent == FMenu) {
    if (ComponentState().Contains(csDestroying))
      FMenu = nullptr;
    else
      SetMenu(nullptr);
  }
}

std::vector<TComponent*> TCustomForm::GetChildren(TComponent* Root) const {
  std::vector<TComponent*> result = TWinControl::GetChildren(Root);
  if (Root != this) return result;
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (!c->HasParent() || (!c->GetParentComponent() && !dynamic_cast<TControl*>(c))) result.push_back(c);
  }
  return result;
}

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  FMenuInvalid = true;
}

void TCustomForm::DestroyWnd() { TWinControl::DestroyWnd(); }

const TClassInfo& TCustomForm::StaticClassInfo() {
  static const TClassInfo info = [] {
    TPropInfo parentColor = Inherited(TControl::StaticClassInfo(), "ParentColor");
    parentColor.Default = TValue::Ident("False");
    return TClassInfo("TCustomForm", &TWinControl::StaticClassInfo(), nullptr, {},
                      {std::move(parentColor),
                       IntegerProp("ClientHeight", &TControl::GetClientHeight, &TCustomForm::SetClientHeight)
                           .InRange(MinCoordinate, MaxCoordinate),
                       IntegerProp("ClientWidth", &TControl::GetClientWidth, &TCustomForm::SetClientWidth)
                           .InRange(MinCoordinate, MaxCoordinate)});
  }();
  return info;
}

}  // namespace sc
