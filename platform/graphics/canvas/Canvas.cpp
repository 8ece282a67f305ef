// Lines: a segment from P0 to P1 plots max(|dx|, |dy|) points, P0 included and
// P1 left out. Along the major axis each point steps by one; the minor
// coordinate is the exact one rounded to nearest, a tie (exactly half a pixel)
// going towards the end point: offset(i) = floor((2*i*dMinor + dMajor) / (2*dMajor)).
// The same rule holds for x-major and y-major lines, and a diagonal is x-major.
// So a line and its reverse may differ in their tie pixels, as the classic one does.
#include "platform/graphics/canvas/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "platform/graphics/canvas/internal/CanvasAccess.h"
#include "platform/graphics/canvas/internal/ClipBands.h"
#include "platform/graphics/geometry/internal/PolygonBoxes.h"
#include "platform/graphics/pixels/internal/InkRow.h"
#include "platform/graphics/text/internal/FontSystem.h"
#include "platform/graphics/text/internal/SizedFace.h"
#include "platform/graphics/text/internal/TextLayout.h"

namespace sc {

namespace {

using i64 = std::int64_t;

// A surface rectangle from wide coordinates: those far off any surface are
// pinned, so that no later sum can overflow.
constexpr i64 Far = i64{1} << 30;

TRect PinRect(i64 l, i64 t, i64 r, i64 b) {
  auto pin = [](i64 v) { return static_cast<int>(std::clamp(v, -Far, Far)); };
  return {pin(l), pin(t), pin(r), pin(b)};
}

// At a scale, design coordinates of the surface are pinned this far, so that
// the device ones stay within Far.
constexpr i64 FarDesign = Far / 4;

int ToDevice(const TDeviceScale& s, i64 v) { return s.ToDevice(static_cast<int>(std::clamp(v, -FarDesign, FarDesign))); }

TRect ToSurface(const TCanvas& c, i64 l, i64 t, i64 r, i64 b) {
  const TPoint o = c.Origin();
  const TDeviceScale& s = c.Scale();
  if (s.IsIdentity()) return PinRect(l + o.x, t + o.y, r + o.x, b + o.y);
  return {ToDevice(s, l + o.x), ToDevice(s, t + o.y), ToDevice(s, r + o.x), ToDevice(s, b + o.y)};
}

// The device thickness of the sides of a frame: the device pixels of its
// design pixels, at least `least` (round(width * s)), at most all of `outer`.
struct TSides {
  int Left, Top, Right, Bottom;
};
TSides FrameSides(const TRect& outer, const TRect& inner, int least) {
  auto side = [&](int d, int room) { return std::min(std::max(d, least), room); };
  return {side(inner.Left - outer.Left, outer.Width()), side(inner.Top - outer.Top, outer.Height()),
          side(outer.Right - inner.Right, outer.Width()), side(outer.Bottom - inner.Bottom, outer.Height())};
}

// Calls fn for each piece of surface rectangle r inside both the clip and the surface.
template <class F>
void ForEachVisible(const TCanvas& c, const TRect& r, F&& fn) {
  const TSurface* s = c.Surface();
  if (!s) return;
  const TRect area = IntersectRect(r, s->BoundsRect());
  if (area.IsEmpty()) return;
  int count = 0;
  const pixman_box32_t* boxes =
      pixman_region32_rectangles(const_cast<pixman_region32_t*>(c.ClipRegion().Native()), &count);
  // Bands are sorted by y: start at the first one that reaches below area.Top.
  const pixman_box32_t* first = std::partition_point(
      boxes, boxes + count, [&](const pixman_box32_t& b) { return b.y2 <= area.Top; });
  for (int i = static_cast<int>(first - boxes); i < count && boxes[i].y1 < area.Bottom; ++i) {
    const TRect piece = IntersectRect(area, {boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    if (!piece.IsEmpty()) fn(piece);
  }
}

void FillSurfaceRect(TCanvas& c, const TRect& r, std::uint32_t pixel) {
  ForEachVisible(c, r, [&](const TRect& piece) { c.Surface()->FillRect(piece, pixel); });
}

void FillCanvasRect(TCanvas& c, i64 l, i64 t, i64 r, i64 b, std::uint32_t pixel) {
  if (l < r && t < b) FillSurfaceRect(c, ToSurface(c, l, t, r, b), pixel);
}

void FillCanvasRect(TCanvas& c, const TRect& r, std::uint32_t pixel) {
  FillCanvasRect(c, r.Left, r.Top, r.Right, r.Bottom, pixel);
}

// The sides of r, `width` pixels thick, inside r.
void FillFrame(TCanvas& c, const TRect& r, int width, std::uint32_t pixel) {
  const i64 L = r.Left, T = r.Top, R = r.Right, B = r.Bottom, w = width;
  if (2 * w >= R - L || 2 * w >= B - T) {
    FillCanvasRect(c, L, T, R, B, pixel);
    return;
  }
  if (!c.Scale().IsIdentity()) {
    const TRect o = ToSurface(c, L, T, R, B);
    const TSides d = FrameSides(o, ToSurface(c, L + w, T + w, R - w, B - w), c.Scale().LineWidth(width));
    if (d.Left + d.Right >= o.Width() || d.Top + d.Bottom >= o.Height()) {
      FillSurfaceRect(c, o, pixel);
      return;
    }
    FillSurfaceRect(c, {o.Left, o.Top, o.Right, o.Top + d.Top}, pixel);
    FillSurfaceRect(c, {o.Left, o.Bottom - d.Bottom, o.Right, o.Bottom}, pixel);
    FillSurfaceRect(c, {o.Left, o.Top + d.Top, o.Left + d.Left, o.Bottom - d.Bottom}, pixel);
    FillSurfaceRect(c, {o.Right - d.Right, o.Top + d.Top, o.Right, o.Bottom - d.Bottom}, pixel);
    return;
  }
  FillCanvasRect(c, L, T, R, T + w, pixel);
  FillCanvasRect(c, L, B - w, R, B, pixel);
  FillCanvasRect(c, L, T + w, L + w, B - w, pixel);
  FillCanvasRect(c, R - w, T + w, R, B - w, pixel);
}

std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, unsigned alpha) {
  if (alpha == 0) return dst;
  if (alpha == 255) return (dst & 0xFF000000u) | (src & 0x00FFFFFFu);
  auto mix = [&](int shift) {
    const unsigned s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    // Exact rounded division by 255 without a divide.
    const unsigned v = s * alpha + d * (255 - alpha) + 128;
    return ((v + (v >> 8)) >> 8) << shift;
  };
  return (dst & 0xFF000000u) | mix(16) | mix(8) | mix(0);
}

// Point-in-clip tests along a line: neighbouring pixels mostly share a box,
// so the last box found is tried first.
class TClipCursor {
public:
  explicit TClipCursor(const TRegion& clip) {
    FBoxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(clip.Native()), &FCount);
  }
  bool Contains(i64 x, i64 y) {
    if (FLast && Inside(*FLast, x, y)) return true;
    const pixman_box32_t* end = FBoxes + FCount;
    const pixman_box32_t* b = std::partition_point(FBoxes, end, [&](const pixman_box32_t& r) { return r.y2 <= y; });
    for (; b != end && b->y1 <= y; ++b)
      if (Inside(*b, x, y)) {
        FLast = b;
        return true;
      }
    return false;
  }

private:
  static bool Inside(const pixman_box32_t& b, i64 x, i64 y) { return x >= b.x1 && x < b.x2 && y >= b.y1 && y < b.y2; }
  const pixman_box32_t* FBoxes = nullptr;
  const pixman_box32_t* FLast = nullptr;
  int FCount = 0;
};

// A pen point at surface (x, y): one pixel, or a square of the pen's width
// reaching `lo` above and left of it.
void Plot(TCanvas& c, TClipCursor& clip, i64 x, i64 y, int width, i64 lo, std::uint32_t pixel) {
  if (width == 1) {
    TSurface* s = c.Surface();
    if (x < 0 || y < 0 || x >= s->Width() || y >= s->Height()) return;
    if (clip.Contains(x, y)) s->SetPixel(static_cast<int>(x), static_cast<int>(y), pixel);
    return;
  }
  FillSurfaceRect(c, PinRect(x - lo, y - lo, x - lo + width, y - lo + width), pixel);
}

// The steps i in [0, n) whose major coordinate m0 + step*i lies within [lo, hi).
std::pair<i64, i64> VisibleSteps(i64 m0, int step, i64 n, i64 lo, i64 hi) {
  i64 first = step > 0 ? lo - m0 : m0 - hi + 1;
  i64 last = step > 0 ? hi - m0 : m0 - lo + 1;
  return {std::max<i64>(0, first), std::min(n, last)};
}

}  // namespace

TSizedFace& TCanvasAccess::Face(const TCanvas& canvas) { return TFontSystem::Instance().Face(canvas.Font); }

void TCanvasAccess::FillRegion(TCanvas& canvas, const TRegion& region, const TBrush& brush) {
  if (!canvas.FSurface || brush.GetStyle() == bsClear) return;
  TRegion visible = region;
  visible.Offset(canvas.FOrigin.x, canvas.FOrigin.y);
  FillSurfaceRegion(canvas, canvas.FScale.IsIdentity() ? std::move(visible) : visible.Scaled(canvas.FScale), brush);
}

void TCanvasAccess::FillSurfaceRegion(TCanvas& canvas, TRegion visible, const TBrush& brush) {
  if (!canvas.FSurface || brush.GetStyle() == bsClear) return;
  visible.Intersect(canvas.FClip);
  visible.Intersect(canvas.FSurface->BoundsRect());
  const std::uint32_t pixel = ColorToPixel(brush.GetColor());
  for (const TRect& r : visible.Rects()) canvas.FSurface->FillRect(r, pixel);
}

namespace {

// A glyph's own pixels take the text colour and keep what alpha lies under them.
void FillKeepingAlpha(std::uint32_t* row, int left, int right, std::uint32_t rgb) {
  for (int px = left; px < right; ++px) row[px] = (row[px] & 0xFF000000u) | rgb;
}

// The line from its ink, its cell's top left at surface (x, top): one walk
// over the clip for the cell and the glyphs together. Inside the opaque cell
// each pixel is written once; ink outside it is drawn over what is there.
void PaintInk(TCanvas& canvas, const TLineInk& ink, i64 x, i64 top, const TRect& cell, const TRect& limit,
              std::uint32_t background, std::uint32_t rgb) {
  const TRect inked =
      IntersectRect(limit, PinRect(x + ink.Left, top + ink.Top, x + ink.Left + ink.Width, top + ink.Top + ink.Rows));
  TRect area = inked;
  if (area.IsEmpty())
    area = cell;
  else if (!cell.IsEmpty())
    area = {std::min(cell.Left, area.Left), std::min(cell.Top, area.Top), std::max(cell.Right, area.Right),
            std::max(cell.Bottom, area.Bottom)};
  if (area.IsEmpty()) return;
  TSurface& surface = *canvas.Surface();
  // Both within the surface's range whenever a row of the ink is drawn.
  const i64 base = x + ink.Left, inkRow = top + ink.Top;
  const std::uint32_t onBackground = (background & 0xFF000000u) | rgb;
  ForEachVisible(canvas, area, [&](const TRect& piece) {
    const int inkLeft = std::max(piece.Left, inked.Left), inkRight = std::min(piece.Right, inked.Right);
    const int inkTop = std::max(piece.Top, inked.Top), inkBottom = std::min(piece.Bottom, inked.Bottom);
    const bool inkHere = inkLeft < inkRight && inkTop < inkBottom;
    const int cellLeft = std::max(piece.Left, cell.Left), cellRight = std::min(piece.Right, cell.Right);
    const int cellTop = std::max(piece.Top, cell.Top), cellBottom = std::min(piece.Bottom, cell.Bottom);
    const bool cellHere = cellLeft < cellRight && cellTop < cellBottom;
    // The cell's rows above and below the ink are plain fills.
    if (cellHere && !inkHere) surface.FillRect({cellLeft, cellTop, cellRight, cellBottom}, background);
    if (!inkHere) return;
    if (cellHere) {
      surface.FillRect({cellLeft, cellTop, cellRight, std::min(cellBottom, inkTop)}, background);
      surface.FillRect({cellLeft, std::max(cellTop, inkBottom), cellRight, cellBottom}, background);
    }
    const int b = static_cast<int>(base);
    for (int y = inkTop; y < inkBottom; ++y) {
      std::uint32_t* row = surface.Row(y);
      const std::uint64_t* bits = ink.Row(static_cast<int>(y - inkRow));
      if (!cellHere || y < cellTop || y >= cellBottom) {
        PaintInkClear(row, bits, b, inkLeft, inkRight, rgb);
        continue;
      }
      PaintInkClear(row, bits, b, inkLeft, std::min(inkRight, cellLeft), rgb);
      PaintInkOpaque(row, bits, b, ink.Width, cellLeft, cellRight, onBackground, background);
      PaintInkClear(row, bits, b, std::max(inkLeft, cellRight), inkRight, rgb);
    }
  });
}

// The line glyph by glyph, its origin at surface (x, baseline), over its
// cell filled first: for lines without ink.
void PaintGlyphs(TCanvas& canvas, const TTextLine& line, TSizedFace& face, i64 x, i64 baseline, const TRect& limit,
                 std::uint32_t color) {
  TSurface& surface = *canvas.Surface();
  const std::uint32_t rgb = color & 0x00FFFFFFu;
  for (const TPlacedGlyph& g : line.Glyphs) {
    const TGlyphImage& image = face.Glyph(g.Glyph);
    if (image.Coverage.empty()) continue;
    const i64 left = x + g.X + image.Left, upper = baseline - g.Y - image.Top;
    const TRect box = PinRect(left, upper, left + image.Width, upper + image.Rows);
    if (image.TwoLevel) {
      // Runs lie in row order: each clip piece takes the rows it spans.
      ForEachVisible(canvas, IntersectRect(box, limit), [&](const TRect& piece) {
        for (const TGlyphRun& run : image.Runs) {
          const int y = box.Top + run.Row;
          if (y < piece.Top) continue;
          if (y >= piece.Bottom) break;
          const int l = std::max(piece.Left, box.Left + run.Left), r = std::min(piece.Right, box.Left + run.Right);
          FillKeepingAlpha(surface.Row(y), l, r, rgb);
        }
      });
      continue;
    }
    ForEachVisible(canvas, IntersectRect(box, limit), [&](const TRect& piece) {
      for (int y = piece.Top; y < piece.Bottom; ++y) {
        std::uint32_t* row = surface.Row(y);
        const std::uint8_t* coverage = image.Coverage.data() + static_cast<std::size_t>(y - box.Top) * image.Width;
        for (int px = piece.Left; px < piece.Right; ++px) row[px] = Blend(row[px], color, coverage[px - box.Left]);
      }
    });
  }
}

}  // namespace

void TCanvasAccess::PaintTextLine(TCanvas& canvas, int x, int top, const TTextLine& line, TSizedFace& face,
                                  const TRect* clip) {
  if (!canvas.FSurface) return;
  // Everything drawn stays inside `limit` as well as the clip region.
  const TRect limit = IntersectRect(clip ? ToSurface(canvas, clip->Left, clip->Top, clip->Right, clip->Bottom)
                                         : canvas.FSurface->BoundsRect(),
                                    canvas.FSurface->BoundsRect());
  TRect cell;
  std::uint32_t background = 0;
  if (canvas.Brush.GetStyle() == bsSolid && line.Width > 0) {
    cell = IntersectRect(limit, ToSurface(canvas, x, top, i64{x} + line.Width, i64{top} + face.CellHeight()));
    background = ColorToPixel(canvas.Brush.GetColor());
  }
  const std::uint32_t color = ColorToPixel(canvas.Font.GetColor());
  const TDeviceScale& scale = canvas.FScale;
  const i64 sx = i64{x} + canvas.FOrigin.x, sy = i64{top} + canvas.FOrigin.y;
  if (scale.IsIdentity()) {
    const i64 baseline = sy + face.Ascent();
    if (line.Ink.Usable) {
      PaintInk(canvas, line.Ink, sx, sy, cell, limit, background, color & 0x00FFFFFFu);
    } else {
      if (!cell.IsEmpty()) FillSurfaceRect(canvas, cell, background);
      PaintGlyphs(canvas, line, face, sx, baseline, limit, color);
    }
    PaintLineMarks(canvas, line, face, sx, baseline, 1, limit, color);
    return;
  }
  // At a scale, the glyphs of the font at the scaled height, each where its
  // design position lands: sharp on the device, while widths, wrapping and
  // alignment stay those of the design layout.
  const int height = canvas.Font.GetHeight();
  TSizedFace& device = TFontSystem::Instance().Face(canvas.Font, height < 0 ? -scale.Length(-height) : scale.Length(height));
  const i64 dx = ToDevice(scale, sx);
  auto at = [&](int column) { return static_cast<int>(ToDevice(scale, sx + column) - dx); };
  if (!canvas.FScaledLine) canvas.FScaledLine = std::make_unique<TTextLine>();
  TTextLine& placed = *canvas.FScaledLine;
  placed.Glyphs.assign(line.Glyphs.begin(), line.Glyphs.end());
  for (TPlacedGlyph& g : placed.Glyphs) {
    g.X = at(g.X);
    g.Y = g.Y < 0 ? -scale.Length(-g.Y) : scale.Length(g.Y);
  }
  placed.Marks.assign(line.Marks.begin(), line.Marks.end());
  for (TTextSpan& mark : placed.Marks) mark = {at(mark.Left), at(mark.Right)};
  placed.Width = at(line.Width);
  if (!cell.IsEmpty()) FillSurfaceRect(canvas, cell, background);
  const i64 baseline = ToDevice(scale, sy + face.Ascent());
  PaintGlyphs(canvas, placed, device, dx, baseline, limit, color);
  PaintLineMarks(canvas, placed, device, dx, baseline, scale.LineWidth(1), limit, color);
}

void TCanvasAccess::PaintLineMarks(TCanvas& canvas, const TTextLine& line, TSizedFace& face, i64 x, i64 baseline,
                                   int markWidth, const TRect& limit, std::uint32_t color) {
  auto stripe = [&](int left, int right, i64 rowTop, int thickness) {
    FillSurfaceRect(canvas, IntersectRect(limit, PinRect(x + left, rowTop, x + right, rowTop + thickness)), color);
  };
  for (const TTextSpan& mark : line.Marks) stripe(mark.Left, mark.Right, baseline + 1, markWidth);
  const TFontStyles style = canvas.Font.GetStyle();
  if (style.Contains(fsUnderline)) stripe(0, line.Width, baseline + face.UnderlineTop(), face.LineThickness());
  if (style.Contains(fsStrikeOut)) stripe(0, line.Width, baseline - face.StrikeOutTop(), face.LineThickness());
}

void TCanvasAccess::DrawSegment(TCanvas& canvas, TPoint from, TPoint to) {
  if (!canvas.FSurface) return;
  const std::uint32_t pixel = ColorToPixel(canvas.Pen.GetColor());
  const int width = canvas.Pen.GetWidth();
  const i64 x0 = i64{from.x} + canvas.FOrigin.x, y0 = i64{from.y} + canvas.FOrigin.y;
  const i64 dx = i64{to.x} - from.x, dy = i64{to.y} - from.y;
  if (dx == 0 && dy == 0) return;
  const i64 lo = width / 2;
  const TDeviceScale& scale = canvas.FScale;
  if (dx == 0 || dy == 0) {
    // Exact runs as one rectangle: [start, end) along the line, end point excluded.
    const i64 xs = dx >= 0 ? x0 : x0 + dx + 1, xe = dx >= 0 ? x0 + dx + (dx == 0) : x0 + 1;
    const i64 ys = dy >= 0 ? y0 : y0 + dy + 1, ye = dy >= 0 ? y0 + dy + (dy == 0) : y0 + 1;
    if (!scale.IsIdentity()) {
      // The device pixels of the design ones, at least round(width * s) across.
      TRect d{ToDevice(scale, xs - lo), ToDevice(scale, ys - lo), ToDevice(scale, xe - lo + width - 1),
              ToDevice(scale, ye - lo + width - 1)};
      const int least = scale.LineWidth(width);
      if (dy == 0)
        d.Bottom = std::max(d.Bottom, d.Top + least);
      else
        d.Right = std::max(d.Right, d.Left + least);
      FillSurfaceRect(canvas, d, pixel);
      return;
    }
    if (width == 1) {
      // Down a shaped clip a rectangle would meet a box per row; along one,
      // only the band of its row is looked at.
      TClipBands bands(canvas.FClip, *canvas.FSurface);
      if (dx == 0)
        bands.Column(xs, ys, ye, pixel);
      else
        bands.Row(ys, xs, xe, pixel);
      return;
    }
    FillSurfaceRect(canvas, PinRect(xs - lo, ys - lo, xe - lo + width - 1, ye - lo + width - 1), pixel);
    return;
  }
  if (scale.IsIdentity()) {
    DrawSlanted(canvas, x0, y0, dx, dy, width, lo, pixel);
    return;
  }
  // Between the device points of the ends, with a pen of round(width * s).
  const i64 X0 = ToDevice(scale, x0), Y0 = ToDevice(scale, y0);
  DrawSlanted(canvas, X0, Y0, ToDevice(scale, x0 + dx) - X0, ToDevice(scale, y0 + dy) - Y0, scale.LineWidth(width),
              ToDevice(scale, lo), pixel);
}

void TCanvasAccess::DrawSlanted(TCanvas& canvas, i64 x0, i64 y0, i64 dx, i64 dy, int width, i64 lo,
                                std::uint32_t pixel) {
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const i64 major = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
  const i64 minor = xMajor ? (dy < 0 ? -dy : dy) : (dx < 0 ? -dx : dx);
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const i64 m0 = xMajor ? x0 : y0;
  const i64 extent = xMajor ? canvas.FSurface->Width() : canvas.FSurface->Height();
  const auto [first, last] = VisibleSteps(m0, xMajor ? sx : sy, major, -width, extent + width);
  if (first >= last) return;
  if (width == 1) {
    // Runs of steps that share the minor coordinate, each written as one.
    TClipBands bands(canvas.FClip, *canvas.FSurface);
    const i64 twoMajor = 2 * major, twoMinor = 2 * minor;
    const __int128 n0 = 2 * static_cast<__int128>(first) * minor + major;
    i64 offset = static_cast<i64>(n0 / twoMajor), rest = static_cast<i64>(n0 % twoMajor);
    for (i64 i = first; i < last;) {
      const i64 runOffset = offset, runFirst = i;
      // The steps until the minor coordinate moves on, at once: the first
      // k >= 1 with rest + k * twoMinor >= twoMajor (rest < twoMajor, and
      // minor >= 1 here: axis-aligned lines took the branch above).
      const i64 steps = (twoMajor - rest + twoMinor - 1) / twoMinor;
      if (steps >= last - i) {
        i = last;
      } else {
        i += steps;
        rest += steps * twoMinor - twoMajor;
        ++offset;
      }
      const i64 a = (xMajor ? x0 : y0) + (xMajor ? sx : sy) * runFirst;
      const i64 b = (xMajor ? x0 : y0) + (xMajor ? sx : sy) * (i - 1);
      const i64 runLo = std::min(a, b), runHi = std::max(a, b) + 1;
      if (xMajor)
        bands.Row(y0 + sy * runOffset, runLo, runHi, pixel);
      else
        bands.Column(x0 + sx * runOffset, runLo, runHi, pixel);
    }
    return;
  }
  TClipCursor clip(canvas.FClip);
  for (i64 i = first; i < last; ++i) {
    // 128 bits: far-off end points make i * minor exceed 64.
    const auto offset = static_cast<i64>((2 * static_cast<__int128>(i) * minor + major) / (2 * static_cast<__int128>(major)));
    if (xMajor)
      Plot(canvas, clip, x0 + sx * i, y0 + sy * offset, width, lo, pixel);
    else
      Plot(canvas, clip, x0 + sx * offset, y0 + sy * i, width, lo, pixel);
  }
}

struct TCanvas::TPolygonRows {
  std::vector<TPoint> Points;
  std::vector<pixman_box32_t> Boxes;
  bool Device = false;  // points and boxes in surface pixels, not canvas coordinates
};

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::Bind(TSurface* surface, TPoint origin, const TRegion& clip, const TDeviceScale& scale) {
  FSurface = surface;
  FScale = scale;
  FOrigin = origin;
  FClip = clip;
}

void TCanvas::Unbind() {
  FSurface = nullptr;
  FScale = {};
  FOrigin = {};
  FClip.Clear();
}

TRect TCanvas::SurfaceRect(const TRect& r) const { return ToSurface(*this, r.Left, r.Top, r.Right, r.Bottom); }

void TCanvas::SunkenEdge(TRect& r) {
  Frame3D(r, clBtnShadow, clBtnHighlight, 1);
  Frame3D(r, cl3DDkShadow, cl3DLight, 1);
}

void TCanvas::SaveState() {
  if (FSaved == FStates.size()) FStates.push_back(std::make_unique<TState>());
  TState& s = *FStates[FSaved++];
  s.Pen = Pen;
  s.Brush = Brush;
  s.Font.Assign(Font);
  s.Origin = FOrigin;
  s.Clip = FClip;
}

void TCanvas::RestoreState() {
  assert(FSaved > 0 && "RestoreState without SaveState");
  if (FSaved == 0) return;
  TState& s = *FStates[--FSaved];
  Pen = s.Pen;
  Brush = s.Brush;
  // Only a real change reaches the font's listeners.
  if (!(Font == s.Font)) Font.Assign(s.Font);
  FOrigin = s.Origin;
  FClip = std::move(s.Clip);
}

void TCanvas::IntersectClipRect(const TRect& r) { FClip.Intersect(ToSurface(*this, r.Left, r.Top, r.Right, r.Bottom)); }

TRect TCanvas::ClipRect() const {
  TRegion visible = FClip;
  if (FSurface) visible.Intersect(FSurface->BoundsRect());
  if (visible.IsEmpty()) return {};
  return Offset(FScale.FromDevice(visible.Bounds()), -FOrigin.x, -FOrigin.y);
}

void TCanvas::FillRect(const TRect& r) {
  if (Brush.GetStyle() == bsSolid) FillCanvasRect(*this, r, ColorToPixel(Brush.GetColor()));
}

void TCanvas::FrameRect(const TRect& r) {
  if (Brush.GetStyle() == bsSolid) FillFrame(*this, r, 1, ColorToPixel(Brush.GetColor()));
}

void TCanvas::Rectangle(const TRect& r) {
  FillRect(r);
  FillFrame(*this, r, Pen.GetWidth(), ColorToPixel(Pen.GetColor()));
}

void TCanvas::MoveTo(int x, int y) { FPenPos = {x, y}; }

void TCanvas::LineTo(int x, int y) {
  TCanvasAccess::DrawSegment(*this, FPenPos, {x, y});
  FPenPos = {x, y};
}

// Like the classic call, Polyline neither uses nor moves the pen position.
void TCanvas::Polyline(std::span<const TPoint> points) {
  for (std::size_t i = 1; i < points.size(); ++i) TCanvasAccess::DrawSegment(*this, points[i - 1], points[i]);
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  if (FSurface && Brush.GetStyle() == bsSolid && points.size() >= 3) {
    if (!FPolygonRows) FPolygonRows = std::make_unique<TPolygonRows>();
    TPolygonRows& rows = *FPolygonRows;
    const std::uint32_t pixel = ColorToPixel(Brush.GetColor());
    if (FScale.IsIdentity()) {
      if (rows.Device || !std::ranges::equal(rows.Points, points)) {
        PolygonBoxes(points, ALTERNATE, rows.Boxes);
        rows.Points.assign(points.begin(), points.end());
        rows.Device = false;
      }
      for (const pixman_box32_t& b : rows.Boxes) FillCanvasRect(*this, b.x1, b.y1, b.x2, b.y2, pixel);
    } else {
      // Filled at device resolution, between the device points of the corners.
      std::vector<TPoint> device;
      device.reserve(points.size());
      for (const TPoint& p : points)
        device.push_back({ToDevice(FScale, i64{p.x} + FOrigin.x), ToDevice(FScale, i64{p.y} + FOrigin.y)});
      if (!rows.Device || rows.Points != device) {
        PolygonBoxes(device, ALTERNATE, rows.Boxes);
        rows.Points = std::move(device);
        rows.Device = true;
      }
      for (const pixman_box32_t& b : rows.Boxes) FillSurfaceRect(*this, {b.x1, b.y1, b.x2, b.y2}, pixel);
    }
  }
  for (std::size_t i = 0; i < points.size(); ++i)
    TCanvasAccess::DrawSegment(*this, points[i], points[(i + 1) % points.size()]);
}

void TCanvas::FillRegion(const TRegion& region) { TCanvasAccess::FillRegion(*this, region, Brush); }

void TCanvas::DrawFocusRect(const TRect& r) {
  if (!FSurface || r.IsEmpty()) return;
  const TRect s = ToSurface(*this, r.Left, r.Top, r.Right, r.Bottom);
  if (!FScale.IsIdentity()) {
    // Sides as thick as a frame's, dotted pixel by pixel.
    const TSides d = FrameSides(s, ToSurface(*this, i64{r.Left} + 1, i64{r.Top} + 1, i64{r.Right} - 1, i64{r.Bottom} - 1),
                                FScale.LineWidth(1));
    const TRect sides[] = {{s.Left, s.Top, s.Right, s.Top + d.Top},
                           {s.Left, std::max(s.Top + d.Top, s.Bottom - d.Bottom), s.Right, s.Bottom},
                           {s.Left, s.Top + d.Top, s.Left + d.Left, s.Bottom - d.Bottom},
                           {std::max(s.Left + d.Left, s.Right - d.Right), s.Top + d.Top, s.Right, s.Bottom - d.Bottom}};
    for (const TRect& side : sides)
      ForEachVisible(*this, side, [&](const TRect& piece) {
        for (int y = piece.Top; y < piece.Bottom; ++y)
          for (int x = piece.Left; x < piece.Right; ++x)
            if (((x + y) & 1) == 0) FSurface->Row(y)[x] ^= 0x00FFFFFFu;
      });
    return;
  }
  const TRect visible = IntersectRect(s, FSurface->BoundsRect());
  if (visible.IsEmpty()) return;
  auto invert = [&](int x, int y) {
    if (((x + y) & 1) == 0 && FClip.Contains(x, y)) FSurface->Row(y)[x] ^= 0x00FFFFFFu;
  };
  // Each frame pixel once, even where the frame is one pixel thin.
  for (int x = visible.Left; x < visible.Right; ++x) {
    if (s.Top == visible.Top) invert(x, s.Top);
    if (s.Bottom - 1 > s.Top && s.Bottom == visible.Bottom) invert(x, s.Bottom - 1);
  }
  for (int y = std::max(visible.Top, s.Top + 1); y < std::min(visible.Bottom, s.Bottom - 1); ++y) {
    if (s.Left == visible.Left) invert(s.Left, y);
    if (s.Right - 1 > s.Left && s.Right == visible.Right) invert(s.Right - 1, y);
  }
}

void TCanvas::Frame3D(TRect& r, TColor TopColor, TColor BottomColor, int Width) {
  const std::uint32_t top = ColorToPixel(TopColor), bottom = ColorToPixel(BottomColor);
  for (int i = 0; i < Width; ++i) {
    if (r.IsEmpty()) {
      InflateRect(r, i - Width, i - Width);
      return;
    }
    if (!FScale.IsIdentity()) {
      // Each ring as its design pixels' device pixels, at least round(s) thick.
      const TRect o = SurfaceRect(r);
      const TSides d = FrameSides(o, ToSurface(*this, i64{r.Left} + 1, i64{r.Top} + 1, i64{r.Right} - 1, i64{r.Bottom} - 1),
                                  FScale.LineWidth(1));
      FillSurfaceRect(*this, {o.Left, o.Top, o.Right - d.Right, o.Top + d.Top}, top);
      FillSurfaceRect(*this, {o.Left, o.Top, o.Left + d.Left, o.Bottom - d.Bottom}, top);
      FillSurfaceRect(*this, {o.Right - d.Right, o.Top, o.Right, o.Bottom}, bottom);
      FillSurfaceRect(*this, {o.Left, o.Bottom - d.Bottom, o.Right, o.Bottom}, bottom);
      InflateRect(r, -1, -1);
      continue;
    }
    FillCanvasRect(*this, {r.Left, r.Top, r.Right - 1, r.Top + 1}, top);
    FillCanvasRect(*this, {r.Left, r.Top, r.Left + 1, r.Bottom - 1}, top);
    FillCanvasRect(*this, {r.Right - 1, r.Top, r.Right, r.Bottom}, bottom);
    FillCanvasRect(*this, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottom);
    InflateRect(r, -1, -1);
  }
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  TSizedFace& face = TCanvasAccess::Face(*this);
  const TTextLine& line = FScale.IsIdentity() ? InkedLine(face, text, {}) : CachedLine(face, text, {});
  const int width = line.Width;
  TCanvasAccess::PaintTextLine(*this, x, y, line, face);
  MoveTo(x + width, y);
}

int TCanvas::TextWidth(std::string_view text) { return CachedLine(TCanvasAccess::Face(*this), text, {}).Width; }

int TCanvas::TextHeight(std::string_view) { return TCanvasAccess::Face(*this).CellHeight(); }

TTextMetric TCanvas::TextMetrics() {
  const TSizedFace& face = TCanvasAccess::Face(*this);
  return {face.Ascent(), face.Descent(), face.CellHeight(), face.AveCharWidth()};
}

// Outside the surface, or unbound, the classic invalid colour (-1). At a
// scale, the first device pixel of the design pixel.
TColor TCanvas::GetPixel(int x, int y) const {
  if (!FSurface) return -1;
  const TRect at = ToSurface(*this, x, y, i64{x} + 1, i64{y} + 1);
  const i64 sx = at.Left, sy = at.Top;
  if (sx < 0 || sy < 0 || sx >= FSurface->Width() || sy >= FSurface->Height()) return -1;
  const std::uint32_t p = FSurface->Pixel(static_cast<int>(sx), static_cast<int>(sy));
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  if (!FSurface) return;
  if (!FScale.IsIdentity()) {
    FillSurfaceRect(*this, ToSurface(*this, x, y, i64{x} + 1, i64{y} + 1), ColorToPixel(color));
    return;
  }
  TClipCursor clip(FClip);
  Plot(*this, clip, i64{x} + FOrigin.x, i64{y} + FOrigin.y, 1, 0, ColorToPixel(color));
}

}  // namespace sc
