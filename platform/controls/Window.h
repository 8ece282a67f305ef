#pragma once
#include "platform/controls/Forward.h"
#include "platform/graphics/RegionHandle.h"
#include "platform/graphics/Region.h"

namespace sc {

// The window of a windowed control: what is left to paint, whether to erase
// first, and its shape. The window owns its shape region.
struct TWindow {
  explicit TWindow(TWinControl* control) : Control(control) {}
  ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  TWinControl* Control;
  TRegion UpdateRegion;  // client coordinates
  bool Erase = false;
  HRGN Shape = HRGN::None;  // window coordinates; None: the whole rectangle
};
using HWND = TWindow*;

// Window services with their classic names.
// Gives the window a shape; the window owns `region` from then on (the old
// shape is deleted). Painting and mouse hits are limited to it; with
// `redraw` the window and what it uncovers are repainted.
bool SetWindowRgn(HWND window, HRGN region, bool redraw);
// Adds `rect` (client coordinates; nullptr: all) to the update region.
void InvalidateRect(HWND window, const TRect* rect, bool erase);
// Runs the paint pass for this window now.
void UpdateWindow(HWND window);

}  // namespace sc
