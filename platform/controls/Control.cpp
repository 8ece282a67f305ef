/*
 * Implements the behaviour shared by visual controls: bounds, inherited looks, visibility, mouse
 * input and the published properties. A typical setter returns early on an equal value, stores the
 * new one and sends itself a CM_ message through Perform; Dispatch turns that into a repaint.
 * Painting and layout are requested from FParent, so a control without a parent changes its fields
 * and nothing on screen. Font, colour, reading direction and hint display can follow the parent: a
 * flag for each says so, ParentChanged copies the value, and setting a value of one's own clears
 * the flag.
 */
#include "platform/controls/AccessibleObserver.h"
#include "platform/controls/Control.h"

#include <algorithm>

#include "platform/controls/Form.h"
#include "platform/controls/WinControl.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/graphics/text/TextFlags.h"
#include "platform/windowing/FormEngine.h"

namespace sc {

// The control creates and owns its font and constraints for life; the setters copy into these
// objects and do not replace them, so the handlers installed here stay in place.
TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner),
      FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks},
      FFont(std::make_unique<TFont>()),
      FConstraints(std::make_unique<TSizeConstraints>()) {
  // Every reference a control holds is linked with FreeNotification.
  SetHearsSiblings(false);
  FFont->OnChange = [this] { FontChanged(); };
  // Applies the current bounds again, so that new limits take effect at once.
  FConstraints->OnChange = [this] { SetBounds(FLeft, FTop, FWidth, FHeight); };
}

TControl::~TControl() {
  // Leaving the parent is also leaving the engine's sight.
  if (FParent) FParent->RemoveControl(this);
  // The derived parts are already destroyed here, so an observer can use the address to forget the
  // control but must not ask it anything.
  if (TAccessibleObserver* observer = TAccessibleObserver::Current()) observer->AccessibleDestroyed(*this);
}

// Moves the control from its old parent to AParent; nullptr just takes it out.
void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  // The walk starts at AParent itself and climbs, so it catches both the control and anything
  // inside it. It throws before a change is made, and the old parent is kept.
  for (TWinControl* p = AParent; p; p = p->FParent)
    if (p == this) throw EInvalidOperation("A control cannot be its own parent");
  if (FParent) FParent->RemoveControl(this);
  if (AParent) {
    AParent->InsertControl(this);
    Invalidate();
    RequestAlign();
  }
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
  // Only a windowed control can hold others; anything else is not a parent.
  if (auto* parent = dynamic_cast<TWinControl*>(Value)) SetParent(parent);
}

// A form without a parent returns itself. The result is nullptr while the topmost control is not a
// form, for example on a panel that has not been placed yet.
TCustomForm* TControl::GetParentForm() const {
  const TControl* top = this;
  while (top->FParent) top = top->FParent;
  return top->AsForm();
}

// Callers must allow for nullptr, which they get while the control is on no form.
TFormEngine* TControl::Engine() const {
  TCustomForm* form = GetParentForm();
  return form ? &form->Engine() : nullptr;
}

TWindowTarget* TControl::ParentTarget() const { return FParent; }

// The coordinate limits are applied after the constraints and so have the last word.
void TControl::ConstrainBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) const {
  FConstraints->Constrain(AWidth, AHeight);
  for (int* v : {&ALeft, &ATop, &AWidth, &AHeight}) *v = std::clamp(*v, MinCoordinate, MaxCoordinate);
}

// The setters for alignment and constraints come through here as well, so limits, repainting and
// the resize event are handled in one place.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ConstrainBounds(ALeft, ATop, AWidth, AHeight);
  // Compared after constraining: a request that the limits turn back into the present bounds
  // causes no repaint, alignment or event.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // The old area is uncovered: only an opaque parent paints it without erasing.
  const TRect old = GetBoundsRect();
  if (FVisible && FParent) FParent->InvalidateRect(&old, !ParentOpaque());
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // Runs with the new fields in place and so marks the new area; the old one had to be marked
  // before they changed.
  Invalidate();
  RequestAlign();
  if (!ComponentState().Contains(csLoading)) Resize();
}

// Adds up the positions on the way to the topmost control, whose own Left and Top do not count.
// With this method at each level, a button at (10, 5) on a panel at (20, 30) on a form gets (30,
// 35).
TPoint TControl::ClientOrigin() const {
  if (!FParent) return {0, 0};
  TPoint p = FParent->ClientOrigin();
  return {p.x + FLeft, p.y + FTop};
}

// The reverse step: with the origin at (30, 35), the form's point (32, 40) becomes (2, 5).
TPoint TControl::FormToClient(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.x - o.x, p.y - o.y};
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // The field is set first because the message's handler reads it to decide about erasing.
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0);
  AccessibleChanged();
  RequestAlign();
}

// The control and all its ancestors must be visible, and the topmost one must be a form. A visible
// control on a hidden panel is not showing.
bool TControl::Showing() const {
  const TControl* c = this;
  for (; c->FParent; c = c->FParent)
    if (!c->FVisible) return false;
  return c->FVisible && c->AsForm();
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED);
  AccessibleChanged();
}

void TControl::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Perform(CM_TEXTCHANGED);
  AccessibleChanged();
}

// Copies the value, so the caller keeps its own font object; nullptr is ignored. The change comes
// back through OnChange to FontChanged, which ends ParentFont.
void TControl::SetFont(TFont* Value) {
  if (Value) FFont->Assign(*Value);
}

void TControl::SetParentFont(bool Value) {
  if (Value == FParentFont) return;
  FParentFont = Value;
  // The flag must already be set, since ParentChanged tests it before copying the parent's font.
  // Turning it off keeps the present font.
  if (Value && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  // A colour set directly stops the control from following its parent.
  FParentColor = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  if (Value && FParent) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  if (Value == FBiDiMode) return;
  FBiDiMode = Value;
  FParentBiDiMode = false;
  Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool Value) {
  if (Value == FParentBiDiMode) return;
  FParentBiDiMode = Value;
  if (Value && FParent) Perform(CM_PARENTBIDIMODECHANGED);
}

// Going from alTop with 200 x 30 to alLeft swaps the size to 30 x 200, and the alignment then
// stretches the long side. During loading nothing is swapped, because the size being read already
// belongs to the new alignment.
void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  TAlign old = FAlign;
  FAlign = Value;
  // Turning from a horizontal band to a vertical one keeps the band's thickness.
  auto band = [](TAlign a) { return a == alTop || a == alBottom; };
  auto column = [](TAlign a) { return a == alLeft || a == alRight; };
  if (!ComponentState().Contains(csLoading) && ((band(old) && column(Value)) || (column(old) && band(Value))))
    SetBounds(FLeft, FTop, FHeight, FWidth);
  RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) { FAnchors = Value; }

// Copies the limits; the OnChange handler from the constructor then fits the bounds to them.
void TControl::SetConstraints(TSizeConstraints* Value) {
  if (Value) FConstraints->Assign(*Value);
}

void TControl::SetShowHint(bool Value) {
  if (Value == FShowHint) return;
  FShowHint = Value;
  FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value) {
  if (Value == FParentShowHint) return;
  FParentShowHint = Value;
  if (Value && FParent) Perform(CM_PARENTSHOWHINTCHANGED);
}

// The menu is referenced, not owned. The free notification is what lets Notification clear the
// pointer when the menu is destroyed first, so the link to the old menu is dropped and one to the
// new menu made.
void TControl::SetPopupMenu(TComponent* Value) {
  if (Value == FPopupMenu) return;
  if (FPopupMenu) RemoveFreeNotification(FPopupMenu);
  FPopupMenu = Value;
  if (Value) FreeNotification(Value);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

// Delivers the message at once, without a queue: its effects are complete on return. The result is
// 0 unless a handler sets another.
std::intptr_t TControl::Perform(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam) {
  TMessage message{Msg, WParam, LParam, 0};
  Dispatch(message);
  return message.Result;
}

void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // Passed up the tree with the sender in LParam. A parent that handles it here passes on
      // itself in turn, so each level hears of its direct child.
      if (FParent) FParent->Perform(Message.Msg, 0, reinterpret_cast<std::intptr_t>(this));
      break;
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_TEXTCHANGED:
    case CM_BIDIMODECHANGED:
      Invalidate();
      break;
    case CM_VISIBLECHANGED:
      if (FParent) {
        const TRect bounds = GetBoundsRect();
        // Invalidate cannot be used, as it does nothing once FVisible is false. The control's own
        // opacity counts only when it appears; when it hides, the parent's surface is uncovered
        // and is erased unless the parent is opaque.
        FParent->InvalidateRect(&bounds, !((FVisible && FControlStyle.Contains(csOpaque)) || ParentOpaque()));
      }
      break;
    case CM_PARENTFONTCHANGED:
    case CM_PARENTCOLORCHANGED:
    case CM_PARENTBIDIMODECHANGED:
    case CM_PARENTSHOWHINTCHANGED:
      ParentChanged(Message.Msg);
      break;
    default:
      TComponent::Dispatch(Message);
  }
}

// Takes over one property from the parent if its flag is set and the values differ. The comparison
// makes a repeated message harmless, which Loaded relies on.
void TControl::ParentChanged(unsigned Msg) {
  if (!FParent) return;
  switch (Msg) {
    case CM_PARENTFONTCHANGED:
      if (FParentFont && !(*FFont == *FParent->GetFont())) {
        // Assigning the font ends in FontChanged, which would take it for a font of the control's
        // own and clear FParentFont. The marker prevents that, and it is reset on an exception
        // too, or later changes would be misread.
        FUpdatingFont = true;
        try {
          FFont->Assign(*FParent->GetFont());
        } catch (...) {
          FUpdatingFont = false;
          throw;
        }
        FUpdatingFont = false;
      }
      break;
    case CM_PARENTCOLORCHANGED:
      if (FParentColor && FColor != FParent->GetColor()) {
        // Written straight to the field: SetColor would clear FParentColor.
        FColor = FParent->GetColor();
        Perform(CM_COLORCHANGED);
      }
      break;
    case CM_PARENTBIDIMODECHANGED:
      if (FParentBiDiMode && FBiDiMode != FParent->GetBiDiMode()) {
        FBiDiMode = FParent->GetBiDiMode();
        Perform(CM_BIDIMODECHANGED);
      }
      break;
    case CM_PARENTSHOWHINTCHANGED:
      if (FParentShowHint && FShowHint != FParent->GetShowHint()) {
        FShowHint = FParent->GetShowHint();
        Perform(CM_SHOWHINTCHANGED);
      }
      break;
  }
}

// Reached through the font's OnChange, so changing a single attribute of the font also ends
// ParentFont, not just assigning a whole one.
void TControl::FontChanged() {
  if (!FUpdatingFont) FParentFont = false;
  Perform(CM_FONTCHANGED);
}

bool TControl::ParentOpaque() const { return FParent && FParent->FControlStyle.Contains(csOpaque); }

// Works in the parent's coordinates. The background is erased unless the control or its parent is
// opaque and covers the area anyway.
void TControl::Invalidate() {
  const TRect bounds = GetBoundsRect();
  if (FVisible && FParent) FParent->InvalidateRect(&bounds, !(FControlStyle.Contains(csOpaque) || ParentOpaque()));
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

// The end of the parent's list is the front and its beginning the back. The control is removed
// before it is added again, so it stays in the list once.
void TControl::BringToFront() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  std::erase(list, this);
  list.push_back(this);
  TFormEngine::InvalidateArea(*FParent, GetBoundsRect(), true);
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  std::erase(list, this);
  list.insert(list.begin(), this);
  TFormEngine::InvalidateArea(*FParent, GetBoundsRect(), true);
}

// Alignment is mirrored in bdRightToLeft alone, while the reading order below changes in any mode
// but bdLeftToRight. Both need a system with right-to-left support enabled.
bool TControl::UseRightToLeftAlignment() const {
  return GetSystemMetrics(SM_MIDEASTENABLED) != 0 && FBiDiMode == bdRightToLeft;
}

bool TControl::UseRightToLeftReading() const {
  return GetSystemMetrics(SM_MIDEASTENABLED) != 0 && FBiDiMode != bdLeftToRight;
}

// Swaps left and right and leaves centred text centred. In bdRightToLeft, with support enabled,
// Flags of 0 become DT_RIGHT with DT_RTLREADING, and DT_RIGHT becomes left-aligned with
// DT_RTLREADING.
unsigned TControl::DrawTextBiDiModeFlags(unsigned Flags) const {
  if (UseRightToLeftAlignment()) {
    // DT_LEFT is 0: "left" is neither the right nor the centre bit.
    if (Flags & DT_RIGHT)
      Flags &= ~DT_RIGHT;
    else if (!(Flags & DT_CENTER))
      Flags |= DT_RIGHT;
  }
  if (UseRightToLeftReading()) Flags |= DT_RTLREADING;
  return Flags;
}

// The exception names the topmost control, the one that lacks a form, which need not be the
// control asked.
void TControl::CheckParentWindow() const {
  const TControl* top = this;
  while (top->FParent) top = top->FParent;
  if (!top->AsForm())
    throw EInvalidOperation("Control '" + top->GetName() + "' has no parent window");
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent) {
    // Properties read after the parent was set may have left these behind.
    if (FParentColor) Perform(CM_PARENTCOLORCHANGED);
    if (FParentFont) Perform(CM_PARENTFONTCHANGED);
    if (FParentBiDiMode) Perform(CM_PARENTBIDIMODECHANGED);
    if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED);
  }
  // Asked for again now that position, size and alignment have all been read, in whatever order
  // they came.
  RequestAlign();
}

void TControl::Click() {
  if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

// Turns one input from the engine into the control's events. The wheel alone can report that it
// was handled; the other actions return false.
bool TControl::DoMouse(const TMouseInput& Input) {
  const int x = Input.Pos.x, y = Input.Pos.y;
  switch (Input.Action) {
    case TMouseAction::Down:
      // Remembers that the press began here. Click needs both this press and a release inside the
      // control.
      if (Input.Button == mbLeft && FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
      MouseDown(Input.Button, Input.Shift, x, y);
      break;
    case TMouseAction::DoubleClick:
      // csClicked is not set here, so the release that follows a double click raises no further
      // Click.
      if (Input.Button == mbLeft && FControlStyle.Contains(csClickEvents)) DblClick();
      MouseDown(Input.Button, Input.Shift, x, y);
      break;
    case TMouseAction::Up:
      if (Input.Button == mbLeft && FControlState.Contains(csClicked)) {
        // Cleared before Click runs, so an exception or nested input in the handler does not find
        // the old press still pending.
        FControlState.Exclude(csClicked);
        // Letting go outside the client area cancels the click, but MouseUp is still called.
        if (GetClientRect().Contains(Input.Pos)) Click();
      }
      MouseUp(Input.Button, Input.Shift, x, y);
      break;
    case TMouseAction::Move:
      MouseMove(Input.Shift, x, y);
      break;
    case TMouseAction::Wheel:
      return MouseWheel(Input.WheelDelta, Input.Shift, Input.Pos);
  }
  return false;
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

// Silent during loading, when the size changes with each property read.
void TControl::Resize() {
  if (!ComponentState().Contains(csLoading) && FOnResize) FOnResize(this);
}

// An unaligned control takes no part in the parent's layout, so its changes cost no realignment.
void TControl::RequestAlign() {
  if (FParent && FAlign != alNone) FParent->Realign();
}

const TClassInfo& TControl::StaticClassInfo() {
  // Built once, on the first call, and linked to the description of TComponent. The StoredWhen
  // tests leave out a font, colour, reading direction or hint setting that comes from the parent;
  // storing it would turn an inherited value into one of the control's own on loading.
  static const TClassInfo info(
      "TControl", &TComponent::StaticClassInfo(), nullptr,
      {IntegerProp("Left", &TControl::GetLeft, &TControl::SetLeft).InRange(MinCoordinate, MaxCoordinate),
       IntegerProp("Top", &TControl::GetTop, &TControl::SetTop).InRange(MinCoordinate, MaxCoordinate),
       IntegerProp("Width", &TControl::GetWidth, &TControl::SetWidth).InRange(MinCoordinate, MaxCoordinate),
       IntegerProp("Height", &TControl::GetHeight, &TControl::SetHeight).InRange(MinCoordinate, MaxCoordinate),
       IdentProp("Cursor", CursorIdents, &TControl::GetCursor, &TControl::SetCursor, crDefault),
       StringProp("Hint", &TControl::GetHint, &TControl::SetHint, "")},
      {EnumProp<TAlign>("Align", AlignInfo, &TControl::GetAlign, &TControl::SetAlign, alNone),
       SetProp<TAnchorKind>("Anchors", AnchorKindInfo, &TControl::GetAnchors, &TControl::SetAnchors,
                            TAnchors{akLeft, akTop}),
       EnumProp<TBiDiMode>("BiDiMode", BiDiModeInfo, &TControl::GetBiDiMode, &TControl::SetBiDiMode)
           .StoredWhen([](const TPersistent& o) { return !static_cast<const TControl&>(o).GetParentBiDiMode(); }),
       StringProp("Caption", &TControl::GetCaption, &TControl::SetCaption, ""),
       IdentProp("Color", ColorIdents, &TControl::GetColor, &TControl::SetColor)
           .StoredWhen([](const TPersistent& o) { return !static_cast<const TControl&>(o).GetParentColor(); }),
       ClassProp("Constraints", &TControl::GetConstraints),
       IdentProp("DragCursor", CursorIdents, &TControl::GetDragCursor, &TControl::SetDragCursor, crDrag),
       EnumProp<TDragKind>("DragKind", DragKindInfo, &TControl::GetDragKind, &TControl::SetDragKind, dkDrag),
       EnumProp<TDragMode>("DragMode", DragModeInfo, &TControl::GetDragMode, &TControl::SetDragMode, dmManual),
       BooleanProp("Enabled", &TControl::GetEnabled, &TControl::SetEnabled, true),
       ClassProp("Font", &TControl::GetFont)
           .StoredWhen([](const TPersistent& o) { return !static_cast<const TControl&>(o).GetParentFont(); }),
       BooleanProp("ParentBiDiMode", &TControl::GetParentBiDiMode, &TControl::SetParentBiDiMode, true),
       BooleanProp("ParentColor", &TControl::GetParentColor, &TControl::SetParentColor, true),
       BooleanProp("ParentFont", &TControl::GetParentFont, &TControl::SetParentFont, true),
       BooleanProp("ParentShowHint", &TControl::GetParentShowHint, &TControl::SetParentShowHint, true),
       ComponentProp<TComponent>("PopupMenu", &TControl::GetPopupMenu, &TControl::SetPopupMenu),
       BooleanProp("ShowHint", &TControl::GetShowHint, &TControl::SetShowHint)
           .StoredWhen([](const TPersistent& o) { return !static_cast<const TControl&>(o).GetParentShowHint(); }),
       BooleanProp("Visible", &TControl::GetVisible, &TControl::SetVisible, true),
       EventProp("OnClick", &TControl::GetOnClick, &TControl::SetOnClick),
       EventProp("OnDblClick", &TControl::GetOnDblClick, &TControl::SetOnDblClick),
       EventProp("OnResize", &TControl::GetOnResize, &TControl::SetOnResize)});
  return info;
}

}  // namespace sc
