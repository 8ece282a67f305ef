#include "platform/windowing/Window.h"

#include "platform/windowing/FormEngine.h"
#include "platform/windowing/WindowTarget.h"

namespace sc {

TWindow::~TWindow() {
  if (Shape != HRGN::None) DeleteObject(Shape);
}

namespace {
// The window's shape, or nullptr for its whole rectangle.
const TRegion* ShapeOf(HRGN shape) { return shape != HRGN::None ? RegionOf(shape) : nullptr; }

// The window's area in window coordinates: its shape, or its whole rectangle.
TRegion WindowArea(HWND window, const TRegion* shape) {
  if (shape) return *shape;
  const TRect b = window->Target->Input().TargetBounds();
  return TRegion(Rect(0, 0, b.Width(), b.Height()));
}
}  // namespace

bool SetWindowRgn(HWND window, HRGN region, bool redraw) {
  if (!window) return false;
  const TRegion* oldShape = ShapeOf(window->Shape);
  const TRegion* newShape = ShapeOf(region);
  // Controls set their shape again on every size change, mostly equal: the
  // same shape keeps the engine's clipping and uncovers nothing.
  const bool same = oldShape == newShape || (oldShape && newShape && *oldShape == *newShape);
  if (!same) {
    TRegion uncovered = WindowArea(window, oldShape);
    uncovered.Subtract(WindowArea(window, newShape));
    window->ShapeStamp = newShape ? TWindowClip::NextStamp() : 0;
    if (redraw && !uncovered.IsEmpty()) {
      const TInputTarget& c = window->Target->Input();
      if (TWindowTarget* parent = c.ParentTarget()) {
        const TRect b = c.TargetBounds();
        uncovered.Offset(b.Left, b.Top);
        TFormEngine::InvalidateArea(*parent, uncovered, true);
      }
    }
  }
  if (window->Shape != HRGN::None && window->Shape != region) DeleteObject(window->Shape);
  window->Shape = region;
  if (redraw) TFormEngine::InvalidateRect(*window, nullptr, true);
  return true;
}

void UpdateWindow(HWND window) {
  if (!window) return;
  if (TFormEngine* engine = window->Target->TargetEngine()) engine->UpdateWindow(*window->Target);
}

}  // namespace sc
