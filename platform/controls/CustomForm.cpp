/*
 * Implements the top-level control, which keeps three things in step: its own outer bounds, the
 * engine's drawing surface and the host's window. Stored sizes are outer sizes, and the client
 * area is what borders, caption and menu bar leave over. SetBounds passes new bounds to the host
 * window, while WM_SIZE fits the surface to the client area. Before Show there may be no window,
 * so the code that touches it checks first. Focus, hit testing and menu height are left to the
 * engine.
 */
#include "platform/controls/CustomForm.h"

#include <algorithm>

#include "platform/core/ClassInfo.h"

namespace sc {

// The engine is built before the body runs because GetClientRect asks it for the menu height.
TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), FEngine(std::make_unique<TFormEngine>(*this, *this)) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
}

// The handle goes here, while the engine and this class's overrides still exist. By the time the
// base destructor runs, both are gone.
TCustomForm::~TCustomForm() { DestroyHandle(); }

// A form smaller than its own frame gets an empty client area, not a negative one.
TRect TCustomForm::GetClientRect() const {
  const int w = FWidth - 2 * FormBorderWidth;
  const int h = FHeight - 2 * FormBorderWidth - FormCaptionHeight - MenuHeight();
  return {0, 0, std::max(w, 0), std::max(h, 0)};
}

void TCustomForm::SetClientWidth(int Value) {
  if (ComponentState().Contains(csLoading)) FLoadedClientWidth = Value;
  SetBounds(FLeft, FTop, Value + 2 * FormBorderWidth, FHeight);
}

// Reverses the sum in GetClientRect to get the outer height. Constraints and the size cap still
// apply in SetBounds, so the client height reached can differ from Value.
void TCustomForm::SetClientHeight(int Value) {
  if (ComponentState().Contains(csLoading)) FLoadedClientHeight = Value;
  SetBounds(FLeft, FTop, FWidth, Value + 2 * FormBorderWidth + FormCaptionHeight + MenuHeight());
}

int TCustomForm::MenuHeight() const { return FEngine->MenuHeight(); }

void TCustomForm::SetMenu(TMenuBar* Value) {
  if (Value == FMenu) return;
  // The form asks to hear when the menu is freed, so that Notification can drop the pointer. The
  // old menu is released from this first.
  if (FMenu) RemoveFreeNotification(FMenu);
  FMenu = Value;
  if (Value) FreeNotification(Value);
  ClientSizeChanged();
}

// A menu change alters the client area but not the outer size, so SetBounds would see no change.
// WM_SIZE is therefore sent by hand; without a handle only the children are laid out again.
void TCustomForm::ClientSizeChanged() {
  FEngine->InvalidateMenu();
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
  // A negative value means nothing is waiting, so a later call does not bring back an old size.
  FLoadedClientWidth = FLoadedClientHeight = -1;
  TWinControl::Loaded();
}

void TCustomForm::DoCreate() {
  if (FOnCreate) FOnCreate(this);
}

double TCustomForm::GetScale() const { return FEngine->Scale().Factor(); }

void TCustomForm::SetScale(double Value) {
  // From here on the form ignores the screen's scale, both in ScreenScaleChanged and in Show.
  FOwnScale = true;
  ApplyScale(Value);
}

void TCustomForm::ScreenScaleChanged(double Value) {
  if (!FOwnScale) ApplyScale(Value);
}

void TCustomForm::ApplyScale(double Value) {
  const TDeviceScale scale = TDeviceScale::FromFactor(Value);
  if (scale == FEngine->Scale()) return;
  FEngine->SetScale(scale);
  // The client size in form units stays the same, but the surface has to be sized again under the
  // new scale.
  const TRect client = GetClientRect();
  FEngine->SizeSurface(client.Width(), client.Height(), ColorToPixel(GetColor()));
  SizeWindow();
}

void TCustomForm::SizeWindow() {
  if (!FFormWindow) return;
  // The minimum first: a window that shrinks must not be held at the old one.
  FFormWindow->SetMinSize(std::min(GetConstraints()->GetMinWidth(), MaxFormSize),
                          std::min(GetConstraints()->GetMinHeight(), MaxFormSize));
  FFormWindow->SetBounds(FLeft, FTop, FWidth, FHeight);
}

// The scale is settled before the window is made and sized, and the form becomes visible last. An
// existing window is reused, so showing again after Hide creates no second one. Without a host the
// form still gets its handle.
void TCustomForm::Show() {
  if (!FOwnScale && FHost) ApplyScale(FHost->ScreenScale());
  if (!FFormWindow && FHost) FFormWindow = FHost->CreateFormWindow(*this);
  if (FFormWindow) FFormWindow->SetCaption(GetCaption());
  SizeWindow();
  CreateHandle();
  InvalidateArea(GetClientRect(), true);
  FEngine->InvalidateMenu();
  SetVisible(true);
}

void TCustomForm::Hide() { SetVisible(false); }

// OnClose runs before the form is hidden and OnClosed after. Nothing here frees the form or its
// window, so it can be shown again.
void TCustomForm::Close() {
  if (FOnClose) FOnClose(this);
  Hide();
  if (FOnClosed) FOnClosed(this);
}

void TCustomForm::SetActive(bool Value) {
  if (Value == FActive) return;
  // Stored before the message goes out, so handlers already read the new state.
  FActive = Value;
  Perform(Value ? CM_ACTIVATE : CM_DEACTIVATE);
  AccessibleChanged();
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  // A control on another form is ignored, while nullptr is passed on to the engine.
  if (Control && Control->GetParentForm() != this) return;
  FEngine->SetFocus(Control);
}

namespace {
// Lists a control before its own children, depth first. With A at tab order 0 holding C, and B at
// 1, the result is A, C, B. The stable sort keeps siblings with equal tab order in child order.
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

bool TCustomForm::SelectNext(bool Forward) {
  std::vector<TWinControl*> list;
  TabOrderList(*this, list);
  if (list.empty()) return false;
  const int count = static_cast<int>(list.size());
  auto at = std::find(list.begin(), list.end(), GetActiveControl());
  // With nothing active, the start is chosen so that the first step lands on an end of the list.
  // For three controls, forward starts at 2 and reaches 0; backward starts at 0 and reaches 2.
  int start = at == list.end() ? (Forward ? count - 1 : 0) : static_cast<int>(at - list.begin());
  // The last step comes back to the start itself, so a lone focusable control is selected again
  // and the result is true.
  for (int step = 1; step <= count; ++step) {
    // Adding count keeps the index from going negative: from 0 backward with three controls, -1
    // becomes 2.
    const int i = ((start + (Forward ? step : -step)) % count + count) % count;
    if (list[i]->GetTabStop() && list[i]->CanFocus()) {
      SetActiveControl(list[i]);
      return true;
    }
  }
  return false;
}

TControl* TCustomForm::ControlAtPos(TPoint ClientPoint, bool AllowDisabled) const {
  // Every target the engine finds in a form is one of its controls.
  return static_cast<TControl*>(FEngine->ControlAtPos(ClientPoint, AllowDisabled));
}

void TCustomForm::TargetResize(int OuterWidth, int OuterHeight) {
  GetConstraints()->Constrain(OuterWidth, OuterHeight);
  SetBounds(GetLeft(), GetTop(), OuterWidth, OuterHeight);
}

void TCustomForm::ConstrainBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) const {
  TWinControl::ConstrainBounds(ALeft, ATop, AWidth, AHeight);
  // After the constraints: a minimum size must not lift a window past the cap.
  AWidth = std::min(AWidth, MaxFormSize);
  AHeight = std::min(AHeight, MaxFormSize);
}

void TCustomForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Applied before the comparison, so a request below the minimum counts as no change when the
  // form is already at it.
  ConstrainBounds(ALeft, ATop, AWidth, AHeight);
  if (AWidth == FWidth && AHeight == FHeight) {
    // Moving a top-level window repaints nothing.
    if (ALeft == FLeft && ATop == FTop) return;
    FLeft = ALeft;
    FTop = ATop;
  } else {
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  }
  // The stored fields are passed on, not the arguments, so the window gets what the form really
  // holds.
  if (FFormWindow) FFormWindow->SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SIZE: {
      TWinControl::Dispatch(Message);
      const TRect client = GetClientRect();
      FEngine->SizeSurface(client.Width(), client.Height(), ColorToPixel(GetColor()));
      FEngine->InvalidateMenu();
      break;
    }
    // This case and the two activation cases end here and do not reach the base class.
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
    // A form being destroyed only forgets the pointer, since SetMenu would also repaint and lay
    // out again.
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
    // Only the root adds these: owned components that have no parent by nature, and those that
    // could have one but do not. Controls without a parent are left out.
    if (!c->HasParent() || (!c->GetParentComponent() && !dynamic_cast<TControl*>(c))) result.push_back(c);
  }
  return result;
}

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  FEngine->InvalidateMenu();
}

// The client size properties use TControl's getters, which call the virtual GetClientRect and so
// read the form's own client area.
const TClassInfo& TCustomForm::StaticClassInfo() {
  static const TClassInfo info = [] {
    TPropInfo parentColor = InheritedWithDefault(TControl::StaticClassInfo(), "ParentColor", TValue::Ident("False"));
    return TClassInfo("TCustomForm", &TWinControl::StaticClassInfo(), nullptr, {},
                      {std::move(parentColor),
                       IntegerProp("ClientHeight", &TControl::GetClientHeight, &TCustomForm::SetClientHeight)
                           .InRange(MinCoordinate, MaxCoordinate),
                       IntegerProp("ClientWidth", &TControl::GetClientWidth, &TCustomForm::SetClientWidth)
                           .InRange(MinCoordinate, MaxCoordinate)});
  }();
  return info;
}

TRect TCustomForm::AccessibleBounds() const {
  TRect r = GetClientRect();
  // The menu bar lies above client row 0, so the top goes negative: a bar 20 high gives -20.
  r.Top -= FEngine->MenuHeight();
  return r;
}

TAccessibleStates TCustomForm::AccessibleStates() const {
  return TWinControl::AccessibleStates().Set(TAccessibleState::Active, FActive);
}

}  // namespace sc
