#include "platform/windowing/Window.h"

#include "platform/windowing/FormEngine.h"
#include "platform/windowing/WindowTarget.h"

namespace sc {

TWindow::~TWindow() {
  if (Shape != HRGN::None) DeleteObject(Shape);
}

namespace {
// The window's area in window coordinates: its shape, or its whole rectangle.
TRegion WindowArea(HWND window, HRGN shape) {
  if (shape != HRGN::None)
    if (const TRegion* r = RegionOf(shape)) return *r;
  const TRect b = window->Target->Input().TargetBounds();
  return TRegion(Rect(0, 0, b.Width(), b.Height()));
}
}  // namespace

bool SetWindowRgn(HWND window, HRGN region, bool redraw) {
  if (!window) return false;
  const TRegion oldArea = WindowArea(window, window->Shape);
  if (window->Shape != HRGN::None && window->Shape != region) DeleteObject(window->Shape);
  window->Shape = region;
  if (redraw) {
    const TInputTarget& c = window->Target->Input();
    if (TWindowTarget* parent = c.ParentTarget()) {
      TRegion uncovered = oldArea;
      uncovered.Subtract(WindowArea(window, region));
      const TRect b = c.TargetBounds();
      uncovered.Offset(b.Left, b.Top);
      for (const TRect& r : uncovered.Rects()) TFormEngine::InvalidateArea(*parent, r, true);
    }
    TFormEngine::InvalidateRect(*window, nullptr, true);
  }
  return true;
}

void UpdateWindow(HWND window) {
  if (!window) return;
  if (TFormEngine* engine = window->Target->TargetEngine()) engine->UpdateWindow(*window->Target);
}

}  // namespace sc
