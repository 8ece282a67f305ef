#pragma once
#include <cstdint>

#include "platform/graphics/canvas/Canvas.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

class TSizedFace;
struct TTextLine;

// The canvas internals that the text and region calls outside TCanvas share.
class TCanvasAccess {
public:
  static TSizedFace& Face(const TCanvas& canvas);
  // Fills a region in canvas coordinates, clipped; nothing for a clear brush.
  static void FillRegion(TCanvas& canvas, const TRegion& region, const TBrush& brush);
  // Draws a laid-out line with its cell's top-left at (x, top): the cell in the
  // brush colour first when the brush is solid, then the glyphs, the marks and
  // the font's underline and strike-out in the font colour; all of it inside
  // `clip` too (canvas coordinates) when one is given.
  static void PaintTextLine(TCanvas& canvas, int x, int top, const TTextLine& line, TSizedFace& face,
                            const TRect* clip = nullptr);
  // A line from `from` to `to` with the pen, end point excluded.
  static void DrawSegment(TCanvas& canvas, TPoint from, TPoint to);
};

#pragma GCC visibility pop

}  // namespace sc
