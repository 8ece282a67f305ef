/*
 * Records what a control's window still has to repaint and manages its shape region.
 * InvalidateRect collects client rectangles in UpdateRegion, SetWindowRgn adds the areas a new
 * shape affects, and UpdateWindow hands the control to its parent form for painting.
 */
#include "platform/controls/Window.h"

#include "platform/controls/Form.h"
#include "platform/controls/WinControl.h"

namespace sc {

TWindow::~TWindow() {
  if (Shape != HRGN::None) DeleteObject(Shape);
}

namespace {
// The window's area in window coordinates: its shape, or its whole rectangle.
TRegion WindowArea(HWND window, HRGN shape) {
  if (shape != HRGN::None)
    if (const TRegion* r = RegionOf(shape)) return *r;
  const TWinControl& c = *window->Control;
  return TRegion(Rect(0, 0, c.GetWidth(), c.GetHeight()));
}
}  // namespace

bool SetWindowRgn(HWND window, HRGN region, bool redraw) {
  if (!window) return false;
  // Copied before the old shape is deleted, since the uncovered area is computed from it later.
  const TRegion oldArea = WindowArea(window, window->Shape);
  // Passing the current shape again must not delete the region that stays in use.
  if (window->Shape != HRGN::None && window->Shape != region) DeleteObject(window->Shape);
  window->Shape = region;
  if (redraw) {
    TWinControl& c = *window->Control;
    if (TWinControl* parent = c.GetParent()) {
      TRegion uncovered = oldArea;
      uncovered.Subtract(WindowArea(window, region));
      // From window to parent coordinates: for a control at left 10, a strip from 0 to 5 becomes
      // 10 to 15.
      uncovered.Offset(c.GetLeft(), c.GetTop());
      for (const TRect& r : uncovered.Rects()) parent->InvalidateArea(r, true);
    }
    InvalidateRect(window, nullptr, true);
  }
  return true;
}

void InvalidateRect(HWND window, const TRect* rect, bool erase) {
  if (!window) return;
  const TRect client = window->Control->GetClientRect();
  const TRect r = rect ? IntersectRect(*rect, client) : client;
  if (r.IsEmpty()) return;
  window->UpdateRegion.Union(r);
  window->Erase = window->Erase || erase;
}

void UpdateWindow(HWND window) {
  if (!window) return;
  if (TCustomForm* form = window->Control->GetParentForm()) form->UpdateControlWindow(*window->Control);
}

}  // namespace sc
