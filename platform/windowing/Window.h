#pragma once
#include "platform/graphics/geometry/Region.h"
#include "platform/graphics/geometry/RegionHandle.h"
#include "platform/windowing/Forward.h"
#include "platform/windowing/WindowClip.h"

namespace sc {

// The window of a windowed control: what is left to paint, whether to erase
// first, and its shape. The window owns its shape region. Its update region
// is filled by the engine's invalidation (FormEngine.h) and emptied by the
// paint pass; invalidation also marks the windows it lies in, so that the
// pass finds what to paint without looking into every window.
struct TWindow {
  explicit TWindow(TWindowTarget* target) : Target(target) {}
  ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  TWindowTarget* Target;
  TRegion UpdateRegion;  // client coordinates
  bool Erase = false;
  // The paint running now was asked for with an erase: the window system
  // wants it (first show, uncovering, a size change), not an opaque
  // control's own invalidation, so what was on screen is gone.
  bool PaintingErased = false;
  // A window inside waits to be painted (or may: the mark is cleared by the
  // pass that looks).
  bool PendingInside = false;
  // New at every invalidation (TWindowClip::NextStamp): a control can tell
  // whether anything was invalidated in it since its own invalidation.
  std::uint64_t InvalidationStamp = 0;
  HRGN Shape = HRGN::None;  // window coordinates; None: the whole rectangle; set with SetWindowRgn
  std::uint64_t ShapeStamp = 0;  // new whenever the shape changes; 0: no shape
  TWindowClip Clip;  // the paint pass's own
};
using HWND = TWindow*;

// Window services with their classic names.
// Gives the window a shape; the window owns `region` from then on (the old
// shape is deleted). Painting and mouse hits are limited to it; with
// `redraw` the window and what it uncovers are repainted.
bool SetWindowRgn(HWND window, HRGN region, bool redraw);
// Runs the paint pass for this window now.
void UpdateWindow(HWND window);

}  // namespace sc
