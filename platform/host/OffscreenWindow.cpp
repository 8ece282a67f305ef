/*
 * Stands in for a window by recording what a form sends it. Present counts each call and, when
 * pixels are kept, copies just the changed rectangles over the earlier ones.
 */
#include "platform/host/OffscreenWindow.h"

#include <algorithm>

namespace sc {

void TOffscreenWindow::Present(const TSurface& Surface, const TRegion& Dirty) {
  ++FPresentCount;
  if (!FKeepPixels) return;
  // Sizes must match before copying: the rectangles are clipped to the new surface, not to the
  // copy.
  if (FSurface.Width() != Surface.Width() || FSurface.Height() != Surface.Height())
    FSurface.Resize(Surface.Width(), Surface.Height());
  const TRect limit = Surface.BoundsRect();
  for (const TRect& dirty : Dirty.Rects()) {
    const TRect r = IntersectRect(dirty, limit);
    for (int y = r.Top; y < r.Bottom; ++y) {
      const std::uint32_t* from = Surface.Row(y) + r.Left;
      std::copy(from, from + r.Width(), FSurface.Row(y) + r.Left);
    }
  }
}

void TOffscreenWindow::SetBounds(int Left, int Top, int OuterWidth, int OuterHeight) {
  FBounds = Bounds(Left, Top, OuterWidth, OuterHeight);
}

void TOffscreenWindow::SetMinSize(int OuterWidth, int OuterHeight) { FMinSize = {OuterWidth, OuterHeight}; }

}  // namespace sc
