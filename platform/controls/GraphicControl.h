#pragma once
#include "platform/controls/Control.h"
#include "platform/graphics/canvas/Canvas.h"

namespace sc {

// A windowless control: its parent paints it right after its own Paint, with
// the canvas origin at the control's top-left and clipped to its bounds.
// Style: csCaptureMouse, csClickEvents, csDoubleClicks; not opaque.
class TGraphicControl : public TControl {
public:
  explicit TGraphicControl(TComponent* AOwner);

  TCanvas* GetCanvas() { return &FCanvas; }
  // Called by the parent's paint pass with Canvas() bound.
  void PaintTo();

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  virtual void Paint() {}
  TCanvas* Canvas() { return &FCanvas; }

private:
  TGraphicControl* PaintedByParent() final { return this; }

  TCanvas FCanvas;
};

}  // namespace sc
