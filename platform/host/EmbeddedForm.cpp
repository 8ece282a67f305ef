#include "platform/host/EmbeddedForm.h"

#include <algorithm>

#include "platform/controls/Form.h"
#include "platform/host/EmbeddedHost.h"
#include "platform/host/HostError.h"
#include "platform/host/internal/ControlChar.h"
#include "platform/host/internal/EmbeddedWindow.h"

namespace sc {

namespace {

constexpr int FrameWidth = 2 * FormBorderWidth;
constexpr int FrameHeight = 2 * FormBorderWidth + FormCaptionHeight;
constexpr int MaxScale = 4;

// Each pixel of Rect in From as a Scale by Scale block of To.
void ScaleInto(const TSurface& From, const TRect& Rect, int Scale, TSurface& To) {
  for (int y = Rect.Top; y < Rect.Bottom; ++y) {
    const std::uint32_t* from = From.Row(y);
    for (int dy = 0; dy < Scale; ++dy) {
      std::uint32_t* to = To.Row(y * Scale + dy);
      for (int x = Rect.Left; x < Rect.Right; ++x) std::fill_n(to + x * Scale, Scale, from[x]);
    }
  }
}

}  // namespace

TEmbeddedForm::TEmbeddedForm(TApplication& App) : FApp(App) {
  if (!App.GetHost())
    App.SetHost(std::make_unique<TEmbeddedHost>());
  else if (!dynamic_cast<TEmbeddedHost*>(App.GetHost()))
    throw EHostError("an embedded form needs an application without a host of its own, or with a TEmbeddedHost");
}

TEmbeddedForm::~TEmbeddedForm() {
  if (TCustomForm* form = std::exchange(FForm, nullptr)) {
    if (auto* window = dynamic_cast<TEmbeddedWindow*>(form->Window())) window->Listen(nullptr, nullptr);
    TComponent::Free(form);
  }
}

void TEmbeddedForm::Attach(TCustomForm& Form) {
  FForm = &Form;
  FDesignSize = {Form.GetClientWidth(), Form.GetClientHeight() + Form.MenuHeight()};
  Form.Show();
  auto* window = dynamic_cast<TEmbeddedWindow*>(Form.Window());
  if (!window) throw EHostError("the form got no embedded window");
  window->Listen([this](const TSurface& Surface, const TRegion& Dirty) { Presented(Surface, Dirty); },
                 [this] { FForm = nullptr; });
  SetSize(FDesignSize.x * FScale, FDesignSize.y * FScale);
}

void TEmbeddedForm::SetSize(int Width, int Height) {
  if (!FForm) return;
  const int width = std::max(1, Width / FScale), height = std::max(1, Height / FScale);
  FForm->Engine().Resize(width + FrameWidth, height + FrameHeight);
  // Everything is new to the caller, whatever the form repaints.
  FDirty = TRegion(TRect{0, 0, FForm->Surface().Width() * FScale, FForm->Surface().Height() * FScale});
  if (FScale > 1) {
    FScaled.Resize(FForm->Surface().Width() * FScale, FForm->Surface().Height() * FScale);
    ScaleInto(FForm->Surface(), FForm->Surface().BoundsRect(), FScale, FScaled);
  }
  FForm->Engine().Idle();
  if (OnRepaint) OnRepaint();
}

void TEmbeddedForm::SetScale(int Scale) {
  const int scale = std::clamp(Scale, 1, MaxScale);
  if (scale == FScale) return;
  // The area keeps its size in the caller's pixels.
  const TSurface& pixels = GetPixels();
  const int width = pixels.Width(), height = pixels.Height();
  FScale = scale;
  if (FScale == 1) FScaled = TSurface();
  SetSize(width, height);
}

void TEmbeddedForm::Presented(const TSurface& Surface, const TRegion& Dirty) {
  TRegion area = Dirty;
  area.Intersect(Surface.BoundsRect());
  if (area.IsEmpty()) return;
  if (FScale > 1) {
    if (FScaled.Width() != Surface.Width() * FScale || FScaled.Height() != Surface.Height() * FScale)
      FScaled.Resize(Surface.Width() * FScale, Surface.Height() * FScale);
    for (const TRect& r : area.Rects()) {
      ScaleInto(Surface, r, FScale, FScaled);
      FDirty.Union(TRect{r.Left * FScale, r.Top * FScale, r.Right * FScale, r.Bottom * FScale});
    }
  } else {
    FDirty.Union(area);
  }
  if (OnRepaint) OnRepaint();
}

TPoint TEmbeddedForm::FormPoint(int X, int Y) const {
  // Floor division: a point left of or above the area stays outside it.
  auto down = [this](int v) { return v >= 0 ? v / FScale : -((-v + FScale - 1) / FScale); };
  return {down(X), down(Y) - FForm->MenuHeight()};
}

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
