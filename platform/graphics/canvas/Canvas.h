#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/graphics/canvas/Brush.h"
#include "platform/graphics/canvas/Pen.h"
#include "platform/graphics/geometry/DeviceScale.h"
#include "platform/graphics/geometry/Region.h"
#include "platform/graphics/geometry/RegionHandle.h"
#include "platform/graphics/geometry/Types.h"
#include "platform/graphics/pixels/Color.h"
#include "platform/graphics/pixels/Surface.h"
#include "platform/graphics/text/Font.h"
#include "platform/graphics/text/TextFlags.h"

namespace sc {

class TCanvas;
using HDC = TCanvas*;
struct TTextLine;

struct TTextMetric {
  int Ascent = 0;
  int Descent = 0;
  int Height = 0;       // Ascent + Descent
  int AveCharWidth = 0;
};

// Draws into a surface through an origin and a clip region. Coordinates are
// the canvas's own, in design units; (0,0) lands on Origin() of the surface.
// The surface and the clip are in device pixels: at a scale s, design
// coordinate v of the surface lies on device pixel round(v * s) (see
// TDeviceScale), text is drawn at the scaled size, slanted lines and
// polygons at device resolution. With no surface bound, drawing does nothing
// and measuring (always in design units) still works.
//
// Pixel rules: FillRect covers [Left,Right) x [Top,Bottom); a line covers its
// start and not its end (Bresenham, x-major ties step on the half pixel
// towards the end point); Polygon fills by the even-odd rule at pixel centres,
// then outlines with the pen. At a scale: a rectangle covers the device pixels
// of its design pixels; a line across or along the axes covers its design
// pixels' device pixels and is at least round(s) thick (right and bottom
// sides of frames grow inwards); a slanted line is drawn between the device
// points of its ends with a square pen of round(s) pixels; a polygon fills by
// the same rule at device pixel centres.
class TCanvas : public TObject {
public:
  TCanvas();
  ~TCanvas() override;

  // Binds the canvas: `origin` is where canvas (0,0) lies on the surface, in
  // design units; `clip` is in surface (device) pixels.
  void Bind(TSurface* surface, TPoint origin, const TRegion& clip, const TDeviceScale& scale = {});
  void Unbind();
  bool IsBound() const { return FSurface != nullptr; }
  TSurface* Surface() const { return FSurface; }
  const TDeviceScale& Scale() const { return FScale; }
  TPoint Origin() const { return FOrigin; }
  void SetOrigin(TPoint origin) { FOrigin = origin; }
  // The surface pixels that a rectangle in canvas coordinates covers.
  TRect SurfaceRect(const TRect& r) const;
  const TRegion& ClipRegion() const { return FClip; }  // surface pixels
  void SetClipRegion(const TRegion& clip) { FClip = clip; }
  // Narrows the clip to a rectangle in canvas coordinates.
  void IntersectClipRect(const TRect& r);
  TRect ClipRect() const;  // canvas coordinates
  HDC Handle() { return this; }

  // Pen, brush, font, origin and clip on a small stack: RestoreState brings
  // back what the matching SaveState saw. Pair them with TCanvasSaver.
  void SaveState();
  void RestoreState();

  TBrush Brush;
  TPen Pen;
  TFont Font;

  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);  // one pixel inside r, brush colour
  void Rectangle(const TRect& r);  // pen outline inside r, brush fill
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  TPoint PenPos() const { return FPenPos; }
  void Polyline(std::span<const TPoint> points);
  void Polygon(std::span<const TPoint> points);
  void FillRegion(const TRegion& region);  // canvas coordinates, brush
  void DrawFocusRect(const TRect& r);       // dotted, by inverting; twice removes it
  // Top-left bevel lines in TopColor, bottom-right in BottomColor, Width times
  // inwards; Rect shrinks by Width.
  void Frame3D(TRect& r, TColor TopColor, TColor BottomColor, int Width);
  // The two-pixel sunken edge of list, edit and check boxes; r shrinks by 2.
  void SunkenEdge(TRect& r);

  void TextOut(int x, int y, std::string_view text);  // baseline at y + ascent
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);
  TTextMetric TextMetrics();

  TColor GetPixel(int x, int y) const;  // RGB of the surface pixel
  void SetPixel(int x, int y, TColor color);

private:
  friend class TCanvasAccess;
  struct TState {
    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint Origin;
    TRegion Clip;
  };
  TSurface* FSurface = nullptr;
  TDeviceScale FScale;
  TPoint FOrigin;
  TRegion FClip;
  TPoint FPenPos;
  // Saved states, kept for reuse: a canvas that never saves allocates
  // nothing, one that paints allocates only on its deepest first save.
  // Held by pointer: fonts do not move.
  std::vector<std::unique_ptr<TState>> FStates;
  std::size_t FSaved = 0;
  // The rows of the last polygon filled, made when first filled: controls
  // fill the same outline on every paint.
  struct TPolygonRows;
  std::unique_ptr<TPolygonRows> FPolygonRows;
  // A line's glyphs placed at the scale, kept so that text allocates once.
  std::unique_ptr<TTextLine> FScaledLine;
};

// Text in the canvas font; returns the height of the text drawn or measured.
int DrawText(HDC dc, std::string_view text, int length, TRect& rect, unsigned flags);
// Disabled text: in the highlight colour one pixel right and down, then in
// the shadow colour in place. The canvas font's colour is left at the shadow.
void DrawTextEmbossed(HDC dc, std::string_view text, TRect& rect, unsigned flags);
// Fills a region (canvas coordinates) with a brush.
bool FillRgn(HDC dc, HRGN region, const TBrush& brush);

}  // namespace sc
