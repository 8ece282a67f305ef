/*
 * Sets a FreeType face to one pixel size, derives the line metrics from it and turns glyphs into
 * coverage bytes and, where these are two-level, runs. The constructor gives the face an FT_Size
 * of its own, and Render activates it again before loading, because another size of the same face
 * may have become active since. The HarfBuzz font is made on first need from the scale stored by
 * the constructor, so shaping and rendering agree on the size.
 */
#include "platform/graphics/SizedFace.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/graphics/HarfBuzz.h"
#include "platform/graphics/Numeric.h"

namespace sc {

namespace {

constexpr int MaxEmPixels = 2048;
constexpr int DefaultEmPixels = 11;

// These values count 64ths of a pixel: CeilPixels(65) is 2, while RoundPixels gives 1 for 95 and 2
// for 96.
int CeilPixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }
int RoundPixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

}  // namespace

TSizedFace::TSizedFace(FT_Face face, std::function<hb_face_t*()> shapingFace, int height, bool syntheticBold,
                       bool syntheticItalic)
    : FFace(face), FShapingFace(std::move(shapingFace)), FSyntheticBold(syntheticBold), FSyntheticItalic(syntheticItalic) {
  FT_Size size = nullptr;
  if (FT_New_Size(face, &size)) throw Exception("cannot create a font size");
  FSize.reset(size);
  // FreeType's sizing calls change the face's active size, so this must come before SelectSize.
  FT_Activate_Size(size);
  SelectSize(height);

  const FT_Size_Metrics& m = size->metrics;
  FEmPixels = m.y_ppem;
  const bool scalable = FT_IS_SCALABLE(face);
  // A scalable face keeps the fraction of its em; otherwise the whole ppem is shifted into 64ths,
  // 13 becoming 832.
  FScaleX = static_cast<int>(scalable ? FT_MulFix(face->units_per_EM, m.x_scale) : FT_Pos{m.x_ppem} << 6);
  FScaleY = static_cast<int>(scalable ? FT_MulFix(face->units_per_EM, m.y_scale) : FT_Pos{m.y_ppem} << 6);
  FPpemX = m.x_ppem;
  FPpemY = m.y_ppem;

  // A 24th of the em: at 24 pixels that is 1536 / 24 = 64, one pixel.
  if (FSyntheticBold) FExtraAdvance = static_cast<std::int32_t>(FT_MulFix(face->units_per_EM, m.y_scale) / 24);

  FLineThickness = std::max(1, Round(FEmPixels / 14.0L));
  if (scalable) {
    // FreeType gives the underline's centre, negative below the baseline. Negated it counts
    // downwards, and half the thickness less is the top: centre 2.5 and thickness 1 give 2.
    const long double centre = FT_MulFix(-face->underline_position, m.y_scale) / 64.0L;
    FUnderlineTop = std::max(1, Round(centre - FLineThickness / 2.0L));
  }
  // An underline reaching below the descent is raised, though not above row 1: with descent 3,
  // thickness 1 and top 4 it moves to 2.
  if (FUnderlineTop + FLineThickness > FDescent) FUnderlineTop = std::max(1, FDescent - FLineThickness);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && scalable && os2->yStrikeoutPosition > 0)
    FStrikeOutTop = RoundPixels(FT_MulFix(os2->yStrikeoutPosition, m.y_scale));
  else
    FStrikeOutTop = FAscent / 3 + FLineThickness;
}

TSizedFace::~TSizedFace() = default;

void TSizedFace::SelectSize(int height) {
  // A reference, so that each apply reads the metrics FreeType has just rewritten.
  const FT_Size_Metrics& m = FSize->metrics;
  auto apply = [&](int em) {
    if (FT_IS_SCALABLE(FFace))
      FT_Set_Pixel_Sizes(FFace, 0, static_cast<FT_UInt>(em));
    else if (FFace->num_fixed_sizes > 0)
      FT_Select_Size(FFace, 0);
    FAscent = CeilPixels(m.ascender);
    FDescent = CeilPixels(-m.descender);
  };
  // A negative height names the em itself, so -16 asks for 16 pixels, and ascent and descent stay
  // as the face gives them. A positive one is the height of the whole cell, which the em has to be
  // searched for.
  if (height <= 0) {
    apply(height == 0 ? DefaultEmPixels : std::clamp(-height, 1, MaxEmPixels));
    return;
  }
  const int cell = std::min(height, MaxEmPixels);
  const long designCell = std::max<long>(1, FFace->ascender - FFace->descender);
  // One above the truncated quotient, so that the search starts high: cell 20, 1000 units per em
  // and a design cell of 1200 give 16 + 1 = 17.
  int em = std::clamp(static_cast<int>(static_cast<long>(cell) * FFace->units_per_EM / designCell) + 1, 1,
                      MaxEmPixels);
  // Integer-ppem rounding in TrueType can make the estimate overshoot: step down until it fits.
  for (apply(em); em > 1 && FAscent + FDescent > cell; apply(--em)) {
  }
  // The descent takes what the ascent leaves, so the two add up to exactly the cell even when the
  // search ended short of it.
  FAscent = std::min(FAscent, cell);
  FDescent = cell - FAscent;
}

// Growing FGlyphs leaves returned references valid, as it holds pointers to the images. Rendering
// the same glyph again replaces its image and ends references to the old one.
const TGlyphImage& TSizedFace::RenderSlot(std::uint32_t glyph) {
  // An index past the face's glyphs (a broken font or caller) renders nothing.
  static const TGlyphImage none;
  if (glyph >= static_cast<std::uint64_t>(std::max<FT_Long>(FFace->num_glyphs, 0))) return none;
  if (glyph >= FGlyphs.size()) FGlyphs.resize(glyph + 1);
  FGlyphs[glyph] = std::make_unique<TGlyphImage>(Render(glyph));
  return *FGlyphs[glyph];
}

void TSizedFace::TFontDeleter::operator()(hb_font_t* font) const { HarfBuzz().FontDestroy(font); }

hb_font_t* TSizedFace::ShapingFont() const {
  if (!FShapingFont) {
    const THarfBuzz& hb = HarfBuzz();
    FShapingFont.reset(hb.FontCreate(FShapingFace()));
    // With the em in 64ths of a pixel as the scale, advances come back in the unit RoundPixels
    // takes.
    hb.FontSetScale(FShapingFont.get(), FScaleX, FScaleY);
    hb.FontSetPpem(FShapingFont.get(), FPpemX, FPpemY);
  }
  return FShapingFont.get();
}

int TSizedFace::AveCharWidth() const {
  // The width comes from the advance of 'x', else from the OS/2 average, else from half the em.
  // The last step leaves at least 1, so a later call returns here.
  if (FAveCharWidth > 0) return FAveCharWidth;
  const THarfBuzz& hb = HarfBuzz();
  hb_codepoint_t x = 0;
  const FT_Size_Metrics& m = FSize->metrics;
  if (hb.FontGetNominalGlyph(ShapingFont(), 'x', &x)) {
    FAveCharWidth = RoundPixels(hb.FontGetGlyphHAdvance(ShapingFont(), x) + FExtraAdvance);
  } else if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
             os2 && FT_IS_SCALABLE(FFace)) {
    FAveCharWidth = RoundPixels(FT_MulFix(os2->xAvgCharWidth, m.x_scale));
  }
  if (FAveCharWidth <= 0) FAveCharWidth = std::max(1, FEmPixels / 2);
  return FAveCharWidth;
}

// The line store keeps lines inked from these images: a change to how they
// are made needs a new version of its format (LineStore.cpp).
TGlyphImage TSizedFace::Render(std::uint32_t glyph) {
  TGlyphImage image;
  FT_Activate_Size(FSize.get());
  // A failed load or rendering gives an empty image, which RenderSlot stores like any other.
  if (FT_Load_Glyph(FFace, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT)) return image;
  FT_GlyphSlot slot = FFace->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (FSyntheticItalic) {
      FT_Matrix shear = {0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
      FT_Outline_Transform(&slot->outline, &shear);
    }
    if (FSyntheticBold) FT_Outline_Embolden(&slot->outline, FExtraAdvance);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO)) return image;
  const FT_Bitmap& bitmap = slot->bitmap;
  image.Left = slot->bitmap_left;
  image.Top = slot->bitmap_top;
  image.Width = static_cast<int>(bitmap.width);
  image.Rows = static_cast<int>(bitmap.rows);
  image.Coverage.resize(static_cast<std::size_t>(image.Width) * image.Rows);
  for (int y = 0; y < image.Rows; ++y) {
    const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    std::uint8_t* dst = image.Coverage.data() + static_cast<std::size_t>(y) * image.Width;
    for (int x = 0; x < image.Width; ++x) {
      // Mono rows pack eight pixels a byte, the leftmost in the top bit: x = 10 tests byte 1 with
      // mask 0x20.
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else
        dst[x] = src[x];
    }
  }
  image.TwoLevel = std::all_of(image.Coverage.begin(), image.Coverage.end(), [](std::uint8_t c) { return c == 0 || c == 255; });
  // Runs hold 16-bit coordinates, so a larger image gives up TwoLevel and keeps its coverage
  // alone. An image without pixels counts as two-level and has no runs.
  if (image.TwoLevel && image.Width <= INT16_MAX && image.Rows <= INT16_MAX) {
    for (int y = 0; y < image.Rows; ++y) {
      const std::uint8_t* row = image.Coverage.data() + static_cast<std::size_t>(y) * image.Width;
      for (int x = 0; x < image.Width;) {
        if (!row[x]) {
          ++x;
          continue;
        }
        // Runs are half-open: a row of 0, 255, 255, 0 gives start 1 and end 3.
        const int start = x;
        while (x < image.Width && row[x]) ++x;
        image.Runs.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(start), static_cast<std::int16_t>(x)});
      }
    }
  } else {
    image.TwoLevel = false;
  }
  return image;
}

}  // namespace sc
