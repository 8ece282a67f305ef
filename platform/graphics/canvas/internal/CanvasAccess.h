#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/text/internal/TextLayout.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

class TSizedFace;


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
  // A line's marks, underline and strike-out, its origin at surface (x, baseline).
  static void PaintLineMarks(TCanvas& canvas, const TTextLine& line, TSizedFace& face, std::int64_t x,
                             std::int64_t baseline, int markWidth, const TRect& limit, std::uint32_t color);
  // Fills a region in surface pixels, clipped; nothing for a clear brush.
  static void FillSurfaceRegion(TCanvas& canvas, TRegion region, const TBrush& brush);
  // A line from `from` to `to` with the pen, end point excluded.
  static void DrawSegment(TCanvas& canvas, TPoint from, TPoint to);
  // A slanted line in surface pixels from (x0, y0) by (dx, dy), end point
  // excluded, with a square pen `width` wide reaching `lo` above and left of each point.
  static void DrawSlanted(TCanvas& canvas, std::int64_t x0, std::int64_t y0, std::int64_t dx, std::int64_t dy, int width,
                          std::int64_t lo, std::uint32_t pixel);
};

#pragma GCC visibility pop

}  // namespace sc
