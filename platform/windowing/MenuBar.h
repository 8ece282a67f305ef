#pragma once
#include "platform/core/Component.h"
#include "platform/graphics/canvas/Canvas.h"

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
};

}  // namespace sc
