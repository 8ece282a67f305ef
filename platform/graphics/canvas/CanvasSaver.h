#pragma once
#include "platform/graphics/canvas/Canvas.h"

namespace sc {

// Saves the canvas state (pen, brush, font, origin, clip) for a scope and
// restores it when the scope ends, however it ends.
class TCanvasSaver {
public:
  explicit TCanvasSaver(TCanvas& Canvas) : FCanvas(Canvas) { FCanvas.SaveState(); }
  ~TCanvasSaver() { FCanvas.RestoreState(); }
  TCanvasSaver(const TCanvasSaver&) = delete;
  TCanvasSaver& operator=(const TCanvasSaver&) = delete;

private:
  TCanvas& FCanvas;
};

}  // namespace sc
