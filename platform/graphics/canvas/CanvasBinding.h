#pragma once
#include "platform/graphics/canvas/Canvas.h"

namespace sc {

// Binds a canvas to a surface for a scope: a canvas is bound only while its
// owner paints.
class TCanvasBinding {
public:
  TCanvasBinding(TCanvas& Canvas, TSurface* Surface, TPoint Origin, const TRegion& Clip,
                 const TDeviceScale& Scale = {})
      : FCanvas(Canvas) {
    FCanvas.Bind(Surface, Origin, Clip, Scale);
  }
  ~TCanvasBinding() { FCanvas.Unbind(); }
  TCanvasBinding(const TCanvasBinding&) = delete;
  TCanvasBinding& operator=(const TCanvasBinding&) = delete;

private:
  TCanvas& FCanvas;
};

}  // namespace sc
