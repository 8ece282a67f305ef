/*
 * Connects a form to an area of a window that the caller owns. Input comes in through the mouse,
 * key and text methods, is shifted to the form's coordinates where needed and goes to the form's
 * engine. Painting comes back through the embedded window to Presented, which gathers the changed
 * region until the caller takes it. FForm is cleared when the window reports the form gone, so the
 * methods check it on entry, and again after calls that can run the form's own code.
 */
#include "platform/host/EmbeddedForm.h"

#include <algorithm>
#include <utility>

#include "platform/controls/Form.h"
#include "platform/host/EmbeddedHost.h"
#include "platform/host/HostError.h"
#include "platform/host/internal/ControlChar.h"
#include "platform/host/internal/EmbeddedWindow.h"

namespace sc {

namespace {

// What the engine's outer size has beyond the client area: a border on both sides and, in height,
// the caption.
constexpr int FrameWidth = 2 * FormBorderWidth;
constexpr int FrameHeight = 2 * FormBorderWidth + FormCaptionHeight;

}  // namespace

TEmbeddedForm::TEmbeddedForm(TApplication& App) : FApp(App) {
  if (!App.GetHost())
    App.SetHost(std::make_unique<TEmbeddedHost>());
  else if (!dynamic_cast<TEmbeddedHost*>(App.GetHost()))
    throw EHostError("an embedded form needs an application without a host of its own, or with a TEmbeddedHost");
}

// FForm is cleared first and the listeners are dropped before the form is freed, since they
// capture this object and must not be called during its destruction.
TEmbeddedForm::~TEmbeddedForm() {
  if (TCustomForm* form = std::exchange(FForm, nullptr)) {
    if (auto* window = dynamic_cast<TEmbeddedWindow*>(form->Window())) window->Listen(nullptr, nullptr);
    TComponent::Free(form);
  }
}

// The design size is read before SetSize can change it, and a scale set earlier is applied before
// the form shows. Listening starts after Show, so earlier presents go unheard; the closing SetSize
// makes up for them by marking the whole surface dirty.
void TEmbeddedForm::Attach(TCustomForm& Form) {
  FForm = &Form;
  FDesignSize = {Form.GetClientWidth(), Form.GetClientHeight() + Form.MenuHeight()};
  if (FScale > 0) Form.SetScale(FScale);
  Form.Show();
  auto* window = dynamic_cast<TEmbeddedWindow*>(Form.Window());
  if (!window) throw EHostError("the form got no embedded window");
  window->Listen([this](const TSurface& Surface, const TRegion& Dirty) { Presented(Surface, Dirty); },
                 [this] { FForm = nullptr; });
  const TPoint size = GetPreferredSize();
  SetSize(size.x, size.y);
}

// At scale 1.5 a design size of 200 by 100 gives 300 by 150. Without a form there is no scale to
// apply, and the design size is returned as it is.
TPoint TEmbeddedForm::GetPreferredSize() const {
  if (!FForm) return FDesignSize;
  const TDeviceScale& scale = FForm->Engine().Scale();
  return {scale.ToDevice(FDesignSize.x), scale.ToDevice(FDesignSize.y)};
}

double TEmbeddedForm::GetScale() const {
  return FForm ? FForm->GetScale() : TDeviceScale::FromFactor(FScale > 0 ? FScale : 1).Factor();
}

void TEmbeddedForm::SetSize(int Width, int Height) {
  if (!FForm) return;
  // The form's design size whose device size covers the area.
  TFormEngine& engine = FForm->Engine();
  // An area of 300 pixels at scale 1.5 gives a design length of 200. An empty area still gives the
  // form one unit each way.
  const int width = std::max(1, engine.DesignLength(Width)), height = std::max(1, engine.DesignLength(Height));
  engine.Resize(width + FrameWidth, height + FrameHeight);
  // Everything is new to the caller, whatever the form repaints.
  FDirty = TRegion(FForm->Surface().BoundsRect());
  // Paints after FDirty is set, so that what Presented adds joins the full area. The call to
  // OnRepaint below comes even if nothing was painted.
  engine.Idle();
  if (OnRepaint) OnRepaint();
}

// Without a form the value is only remembered, for Attach to apply. With one, the pixel size is
// read before the scale changes and then set again: an area 300 wide goes from 300 design units at
// scale 1 to 200 at 1.5.
void TEmbeddedForm::SetScale(double Scale) {
  FScale = Scale;
  if (!FForm) return;
  const TDeviceScale scale = TDeviceScale::FromFactor(Scale);
  if (scale == FForm->Engine().Scale()) return;
  // The area keeps its size in the caller's pixels.
  const int width = GetPixels().Width(), height = GetPixels().Height();
  FForm->SetScale(Scale);
  SetSize(width, height);
}

// Regions add up until TakeDirty empties them, so several presents may share one repaint. One that
// lies outside the surface is not reported.
void TEmbeddedForm::Presented(const TSurface& Surface, const TRegion& Dirty) {
  TRegion area = Dirty;
  area.Intersect(Surface.BoundsRect());
  if (area.IsEmpty()) return;
  FDirty.Union(area);
  if (OnRepaint) OnRepaint();
}

// The area starts at the menu bar, the engine's coordinates below it: with a menu 30 pixels high,
// Y 10 becomes -20. Needs a form.
TPoint TEmbeddedForm::FormPoint(int X, int Y) const { return {X, Y - FForm->Engine().DeviceMenuHeight()}; }

// The control that captured the mouse goes before the one under it. The caller is told only when
// the result differs from the last cursor.
void TEmbeddedForm::UpdateCursor() {
  TFormEngine& engine = FForm->Engine();
  TInputTarget* target = engine.CaptureControl() ? engine.CaptureControl() : engine.MouseControl();
  TCursor cursor = crDefault;
  // A control with crDefault shows its parent's.
  for (auto* control = dynamic_cast<TControl*>(target); control && cursor == crDefault; control = control->GetParent())
    cursor = control->GetCursor();
  if (cursor == FCursor) return;
  FCursor = cursor;
  if (OnCursorChange) OnCursorChange(cursor);
}

void TEmbeddedForm::MouseMove(int X, int Y, TShiftState Shift) {
  if (!FForm) return;
  const TPoint p = FormPoint(X, Y);
  FForm->Engine().MouseMove(p.x, p.y, Shift);
  // The engine may have run a handler that freed the form, which sets FForm to null.
  if (FForm) UpdateCursor();
}

void TEmbeddedForm::MouseDown(TMouseButton Button, int X, int Y, TShiftState Shift, std::uint32_t TimeMs) {
  if (!FForm) return;
  const TPoint p = FormPoint(X, Y);
  FForm->Engine().MouseDown(Button, p.x, p.y, Shift, TimeMs);
  if (FForm) UpdateCursor();
}

void TEmbeddedForm::MouseUp(TMouseButton Button, int X, int Y, TShiftState Shift) {
  if (!FForm) return;
  const TPoint p = FormPoint(X, Y);
  FForm->Engine().MouseUp(Button, p.x, p.y, Shift);
  if (FForm) UpdateCursor();
}

void TEmbeddedForm::MouseWheel(int X, int Y, int Delta) {
  if (!FForm) return;
  const TPoint p = FormPoint(X, Y);
  FForm->Engine().MouseWheel(p.x, p.y, Delta);
}

void TEmbeddedForm::MouseLeave() {
  if (!FForm) return;
  FForm->Engine().MouseLeave();
  if (FForm) UpdateCursor();
}

void TEmbeddedForm::KeyDown(int Key, TShiftState Shift) {
  if (!FForm) return;
  FForm->Engine().KeyDown(Key, Shift);
  // The character follows its key, unless handling the key freed the form.
  if (char c = ControlChar(Key); c && FForm) FForm->Engine().KeyChar(c);
}

void TEmbeddedForm::KeyUp(int Key, TShiftState Shift) {
  if (FForm) FForm->Engine().KeyUp(Key, Shift);
}

void TEmbeddedForm::Text(const std::string& Utf8) {
  // The controls take single-byte characters: the rest is left out.
  for (const char c : Utf8)
    if (FForm && static_cast<unsigned char>(c) < 0x80) FForm->Engine().KeyChar(c);
}

void TEmbeddedForm::FocusIn() {
  if (FForm) FForm->Engine().Activate(true);
}

void TEmbeddedForm::FocusOut() {
  if (FForm) FForm->Engine().Activate(false);
}

void TEmbeddedForm::Update() {
  if (FForm) FForm->Engine().Idle();
}

}  // namespace sc
