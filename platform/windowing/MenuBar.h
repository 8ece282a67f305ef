#pragma once
#include "platform/core/Component.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/windowing/Input.h"

namespace sc {

// What a form needs of its main menu: the bar's height, its painting and
// its mouse handling (bar coordinates: y 0 is the bar's top).
class TMenuBar : public TComponent {
public:
  using TComponent::TComponent;
  virtual int BarHeight() const { return 19; }
  virtual void PaintBar(TCanvas& Canvas, const TRect& Bar) = 0;
  // Returns true when the bar's look changed and it needs repainting.
  virtual bool BarMouseMove(int X, int Y) { return false; }
  virtual bool BarMouseDown(int X, int Y) { return false; }
  virtual bool BarMouseUp(int X, int Y) { return false; }
  virtual bool BarMouseLeave() { return false; }
  // Keyboard: whether the bar holds the keyboard (a menu selected from it).
  virtual bool BarActive() const { return false; }
  // A key for the bar: any key while it is active; F10, a lone Alt (VK_MENU)
  // or Alt+letter at any time. Returns whether the bar took the key; sets
  // Changed when its look changed.
  virtual bool BarKey(int Key, TShiftState Shift, bool& Changed) { return false; }
};

}  // namespace sc
