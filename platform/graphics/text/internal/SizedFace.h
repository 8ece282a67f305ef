#pragma once
#include <hb.h>

#include "platform/graphics/text/internal/FaceMetrics.h"
#include "platform/graphics/text/internal/LineCache.h"
#include "platform/graphics/text/internal/TextLayout.h"
#include "platform/graphics/text/internal/loaders/FreeType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Columns [Left, Right) of one row of a glyph that are fully covered.
struct TGlyphRun {
  std::int16_t Row = 0;
  std::int16_t Left = 0;
  std::int16_t Right = 0;
};

// A rendered glyph: 8-bit coverage placed relative to the pen on the baseline.
struct TGlyphImage {
  int Left = 0;  // columns right of the pen
  int Top = 0;   // rows above the baseline
  int Width = 0;
  int Rows = 0;
  std::vector<std::uint8_t> Coverage;  // Rows x Width, no padding
  // When every coverage is 0 or 255 (two-level rendering), the covered
  // pixels as runs, row by row: drawing is then filling them.
  bool TwoLevel = false;
  std::vector<TGlyphRun> Runs;
};

// One face at one size: the cell metrics, the shaping font and the glyphs
// rendered so far. Glyphs are hinted with FT_LOAD_TARGET_LIGHT, which only
// fits vertically, so shaped advances and rendered shapes agree. They are
// rendered in two levels, as classic desktop text is: drawing a text over
// itself, or over the same text in another colour, then covers it exactly,
// which flicker-free painting (drawing without erasing first) relies on.
//
// Height < 0 asks for an em of -Height pixels. Height > 0 asks for a cell of
// Height pixels: the largest em whose rounded-up ascent and descent fit, with
// the rows left over added to the descent so that Ascent + Descent == Height.
// Height 0 means the default 11-pixel em. Ems are limited to 1..2048 pixels.
class TSizedFace {
public:
  // `face` and `shapingFace` give the font's FreeType and HarfBuzz faces
  // when first needed. With `known` metrics (from an earlier run, for the
  // same font file) the FreeType face is opened only to render a glyph.
  TSizedFace(std::function<FT_Face()> face, std::function<hb_face_t*()> shapingFace, int height, bool syntheticBold,
             bool syntheticItalic, std::optional<TFaceMetrics> known = std::nullopt);
  ~TSizedFace();
  TSizedFace(const TSizedFace&) = delete;
  TSizedFace& operator=(const TSizedFace&) = delete;

  const TFaceMetrics& Metrics() const { return FMetrics; }
  int Ascent() const { return FMetrics.Ascent; }
  int Descent() const { return FMetrics.Descent; }
  int CellHeight() const { return FMetrics.Ascent + FMetrics.Descent; }
  int EmPixels() const { return FMetrics.EmPixels; }
  // The advance of 'x' (found by shaping when first asked).
  int AveCharWidth() const;
  int LineThickness() const { return FMetrics.LineThickness; }  // underline and strike-out
  int UnderlineTop() const { return FMetrics.UnderlineTop; }    // rows below the baseline
  int StrikeOutTop() const { return FMetrics.StrikeOutTop; }    // rows above the baseline
  // HarfBuzz font scaled to 26.6 pixels, made when first asked for.
  hb_font_t* ShapingFont() const;
  // Widening of every advance by synthetic bold, in 26.6 pixels.
  std::int32_t ExtraAdvance() const { return FMetrics.ExtraAdvance; }

  // Rendered once, then found by its index: no hashing per drawn glyph.
  const TGlyphImage& Glyph(std::uint32_t glyph) {
    if (glyph < FGlyphs.size() && FGlyphs[glyph]) return *FGlyphs[glyph];
    return RenderSlot(glyph);
  }
  // Lines shaped in this face (see CachedLine).
  TLineCache& LineCache() { return FLines; }

private:
  struct TSizeDeleter {
    void operator()(FT_SizeRec_* size) const { FreeType().DoneSize(size); }
  };
  struct TFontDeleter {
    void operator()(hb_font_t* font) const;
  };

  // The FreeType face with this size selected, opened on first use.
  FT_Face SizedFace() const;
  void Measure();
  const TGlyphImage& RenderSlot(std::uint32_t glyph);
  TGlyphImage Render(std::uint32_t glyph);

  std::function<FT_Face()> FOpenFace;
  mutable FT_Face FFace = nullptr;
  mutable std::unique_ptr<FT_SizeRec_, TSizeDeleter> FSize;
  mutable std::pair<int, int> FSelected;  // the cell's ascent and descent at that size
  std::function<hb_face_t*()> FShapingFace;
  mutable std::unique_ptr<hb_font_t, TFontDeleter> FShapingFont;
  int FHeight;
  bool FSyntheticBold;
  bool FSyntheticItalic;
  TFaceMetrics FMetrics;
  mutable int FAveCharWidth = 0;  // 0: not worked out yet
  std::vector<std::unique_ptr<TGlyphImage>> FGlyphs;  // by glyph index, up to the face's count
  TLineCache FLines;
};

#pragma GCC visibility pop

}  // namespace sc
