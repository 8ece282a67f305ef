/*
 * Opens a FreeType face at one requested height, derives the cell metrics from it, and renders
 * glyphs to coverage images and runs. The FreeType size and the HarfBuzz font are each made on
 * first use and then kept. SizedFace has to run before FSize or FSelected is read, while the
 * HarfBuzz font needs only FMetrics, so those are settled in the constructor, either measured or
 * handed in. Rendered glyphs stay in FGlyphs, indexed by glyph number.
 */
#include "platform/graphics/text/internal/SizedFace.h"

#include <algorithm>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/graphics/geometry/Numeric.h"
#include "platform/graphics/text/internal/loaders/HarfBuzz.h"

namespace sc {

namespace {

constexpr int MaxEmPixels = 2048;
constexpr int DefaultEmPixels = 11;

// Input is 26.6 fixed point, 64 units to a pixel: 64 gives 1 and 65 gives 2. Rounding up keeps a
// partly used row inside the cell.
int CeilPixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }
int RoundPixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

// Sets the size `height` asks for (see TSizedFace) on the face's active
// size; gives the cell's ascent and descent.
std::pair<int, int> SelectSize(const TFreeType& ft, FT_Face face, int height) {
  // A reference, not a copy: apply changes the active size, and the new figures are read back
  // through it. The size to fill must therefore be active before this call.
  const FT_Size_Metrics& m = face->size->metrics;
  int ascent = 0, descent = 0;
  auto apply = [&](int em) {
    // A bitmap-only face cannot be scaled, so its first strike is used whatever em was asked for.
    if (FT_IS_SCALABLE(face))
      ft.SetPixelSizes(face, 0, static_cast<FT_UInt>(em));
    else if (face->num_fixed_sizes > 0)
      ft.SelectSize(face, 0);
    ascent = CeilPixels(m.ascender);
    descent = CeilPixels(-m.descender);
  };
  if (height <= 0) {
    apply(height == 0 ? DefaultEmPixels : std::clamp(-height, 1, MaxEmPixels));
    return {ascent, descent};
  }
  const int cell = std::min(height, MaxEmPixels);
  // At least 1, as it divides below and a face may give no usable design height.
  const long designCell = std::max<long>(1, face->ascender - face->descender);
  // Starts one above the proportional estimate, so that rounding down cannot miss a larger em that
  // fits. With 2048 units per em, a design height of 2400 (1900 + 500) and a cell of 20, that is
  // 17 + 1 = 18. Ems 18 and 17 need 22 and 21 rows; 16 needs 15 + 4 = 19 and is taken, giving an
  // ascent of 15 and a descent of 5.
  int em = std::clamp(static_cast<int>(static_cast<long>(cell) * face->units_per_EM / designCell) + 1, 1,
                      MaxEmPixels);
  // Integer-ppem rounding in TrueType can make the estimate overshoot: step down until it fits.
  for (apply(em); em > 1 && ascent + descent > cell; apply(--em)) {
  }
  // The loop can end at em 1 with the cell still too tall; the limit keeps the descent from going
  // negative.
  ascent = std::min(ascent, cell);
  return {ascent, cell - ascent};
}

}  // namespace

TSizedFace::TSizedFace(std::function<FT_Face()> face, std::function<hb_face_t*()> shapingFace, int height,
                       bool syntheticBold, bool syntheticItalic, std::optional<TFaceMetrics> known)
    : FOpenFace(std::move(face)),
      FShapingFace(std::move(shapingFace)),
      FHeight(height),
      FSyntheticBold(syntheticBold),
      FSyntheticItalic(syntheticItalic) {
  if (known)
    FMetrics = *known;
  else
    Measure();
}

TSizedFace::~TSizedFace() = default;

FT_Face TSizedFace::SizedFace() const {
  // FSize doubles as the sign that the face is open. It is set last, so an exception on the way
  // leaves the object unopened and the next call tries again. This early return does not activate
  // the size.
  if (FSize) return FFace;
  const TFreeType& ft = FreeType();
  FT_Face face = FOpenFace();
  FT_Size size = nullptr;
  if (ft.NewSize(face, &size)) throw Exception("cannot create a font size");
  std::unique_ptr<FT_SizeRec_, TSizeDeleter> owned(size);
  // A new size is not active by itself, and the pixel size is set on whichever one is active.
  ft.ActivateSize(size);
  const auto [ascent, descent] = SelectSize(ft, face, FHeight);
  FSelected = {ascent, descent};
  FFace = face;
  FSize = std::move(owned);
  return face;
}

void TSizedFace::Measure() {
  const TFreeType& ft = FreeType();
  FT_Face face = SizedFace();
  TFaceMetrics& out = FMetrics;
  // Taken from FSelected, not from the raw metrics, as it includes the rows that fill up a
  // requested cell.
  out.Ascent = FSelected.first;
  out.Descent = FSelected.second;
  const FT_Size_Metrics& m = FSize->metrics;
  out.EmPixels = m.y_ppem;
  const bool scalable = FT_IS_SCALABLE(face);
  // The em in 26.6 pixels, which for a scalable face keeps its fraction. A bitmap face has whole
  // pixels only: 11 becomes 704.
  out.ScaleX = static_cast<int>(scalable ? ft.MulFix(face->units_per_EM, m.x_scale) : FT_Pos{m.x_ppem} << 6);
  out.ScaleY = static_cast<int>(scalable ? ft.MulFix(face->units_per_EM, m.y_scale) : FT_Pos{m.y_ppem} << 6);
  out.PpemX = m.x_ppem;
  out.PpemY = m.y_ppem;

  // One twenty-fourth of the em: at 24 pixels, 1536 / 24 = 64, a whole pixel.
  if (FSyntheticBold) out.ExtraAdvance = static_cast<std::int32_t>(ft.MulFix(face->units_per_EM, m.y_scale) / 24);

  out.LineThickness = std::max(1, Round(out.EmPixels / 14.0L));
  if (scalable) {
    // The font gives the line's centre, negative below the baseline: the sign is turned, and half
    // the thickness is taken off to reach the top row.
    const long double centre = ft.MulFix(-face->underline_position, m.y_scale) / 64.0L;
    out.UnderlineTop = std::max(1, Round(centre - out.LineThickness / 2.0L));
  }
  // Pulls the underline up into the cell: with a descent of 3 and a thickness of 1, a top of 3
  // becomes 2. It never rises above row 1.
  if (out.UnderlineTop + out.LineThickness > out.Descent)
    out.UnderlineTop = std::max(1, out.Descent - out.LineThickness);
  const auto* os2 = static_cast<const TT_OS2*>(ft.GetSfntTable(face, FT_SFNT_OS2));
  if (os2 && scalable && os2->yStrikeoutPosition > 0)
    out.StrikeOutTop = RoundPixels(ft.MulFix(os2->yStrikeoutPosition, m.y_scale));
  else
    out.StrikeOutTop = out.Ascent / 3 + out.LineThickness;
}

const TGlyphImage& TSizedFace::RenderSlot(std::uint32_t glyph) {
  // An index past the face's glyphs (a broken font or caller) renders nothing.
  static const TGlyphImage none;
  if (glyph >= static_cast<std::uint64_t>(std::max<FT_Long>(SizedFace()->num_glyphs, 0))) return none;
  // Growing the vector moves only the pointers, so image references given out earlier stay valid.
  // A glyph that fails to render is stored as an empty image and is not tried again.
  if (glyph >= FGlyphs.size()) FGlyphs.resize(glyph + 1);
  FGlyphs[glyph] = std::make_unique<TGlyphImage>(Render(glyph));
  return *FGlyphs[glyph];
}

void TSizedFace::TFontDeleter::operator()(hb_font_t* font) const { HarfBuzz().FontDestroy(font); }

hb_font_t* TSizedFace::ShapingFont() const {
  if (!FShapingFont) {
    const THarfBuzz& hb = HarfBuzz();
    FShapingFont.reset(hb.FontCreate(FShapingFace()));
    hb.FontSetScale(FShapingFont.get(), FMetrics.ScaleX, FMetrics.ScaleY);
    hb.FontSetPpem(FShapingFont.get(), static_cast<unsigned>(FMetrics.PpemX), static_cast<unsigned>(FMetrics.PpemY));
  }
  return FShapingFont.get();
}

int TSizedFace::AveCharWidth() const {
  if (FAveCharWidth > 0) return FAveCharWidth;
  const THarfBuzz& hb = HarfBuzz();
  hb_codepoint_t x = 0;
  if (hb.FontGetNominalGlyph(ShapingFont(), 'x', &x)) {
    FAveCharWidth = RoundPixels(hb.FontGetGlyphHAdvance(ShapingFont(), x) + FMetrics.ExtraAdvance);
  } else {
    const TFreeType& ft = FreeType();
    FT_Face face = SizedFace();
    const auto* os2 = static_cast<const TT_OS2*>(ft.GetSfntTable(face, FT_SFNT_OS2));
    if (os2 && FT_IS_SCALABLE(face)) FAveCharWidth = RoundPixels(ft.MulFix(os2->xAvgCharWidth, FSize->metrics.x_scale));
  }
  // The last resort, half an em and at least 1, also makes the result positive, so the work above
  // is done once.
  if (FAveCharWidth <= 0) FAveCharWidth = std::max(1, FMetrics.EmPixels / 2);
  return FAveCharWidth;
}

// The line store keeps lines inked from these images: a change to how they
// are made needs a new version of its format (LineStore.cpp).
TGlyphImage TSizedFace::Render(std::uint32_t glyph) {
  TGlyphImage image;
  const TFreeType& ft = FreeType();
  FT_Face face = SizedFace();
  // A face has one active size at a time, and SizedFace activates this one only when it creates
  // it.
  ft.ActivateSize(FSize.get());
  if (ft.LoadGlyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT)) return image;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (FSyntheticItalic) {
      // 0x366A / 0x10000 is about 0.21: a point 10 pixels above the baseline moves some 2 pixels
      // right.
      FT_Matrix shear = {0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
      ft.OutlineTransform(&slot->outline, &shear);
    }
    // The outline grows by the same amount that shaping adds to each advance.
    if (FSyntheticBold) ft.OutlineEmbolden(&slot->outline, FMetrics.ExtraAdvance);
  }
  if (ft.RenderGlyph(slot, FT_RENDER_MODE_MONO)) return image;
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
      // One bit per pixel, highest bit first: x = 10 is byte 1, mask 0x20.
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else
        dst[x] = src[x];
    }
  }
  image.TwoLevel = std::all_of(image.Coverage.begin(), image.Coverage.end(), [](std::uint8_t c) { return c == 0 || c == 255; });
  // Runs hold 16-bit positions; a larger image is marked as not two-level and keeps only its
  // coverage.
  if (image.TwoLevel && image.Width <= INT16_MAX && image.Rows <= INT16_MAX) {
    for (int y = 0; y < image.Rows; ++y) {
      const std::uint8_t* row = image.Coverage.data() + static_cast<std::size_t>(y) * image.Width;
      for (int x = 0; x < image.Width;) {
        if (!row[x]) {
          ++x;
          continue;
        }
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
