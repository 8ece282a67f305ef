#pragma once
#include <string>

#include "platform/graphics/geometry/Region.h"
#include "platform/graphics/pixels/Surface.h"

namespace sc {

// The real window of a shown form, made by a host.
class TFormWindow {
public:
  virtual ~TFormWindow() = default;
  // Shows the changed part of the form's surface (menu bar and client area).
  virtual void Present(const TSurface& Surface, const TRegion& Dirty) = 0;
  virtual void SetCaption(const std::string& Caption) = 0;
  // Outer bounds, frame included, as the form counts them.
  virtual void SetBounds(int Left, int Top, int OuterWidth, int OuterHeight) = 0;
  virtual void SetMinSize(int OuterWidth, int OuterHeight) = 0;
  // Where the window's top left (the menu bar's) is on the screen; the
  // screen's origin for a window that is on none.
  virtual TPoint ScreenOrigin() const { return {0, 0}; }
};

}  // namespace sc
