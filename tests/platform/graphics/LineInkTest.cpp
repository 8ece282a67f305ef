// A cached line is drawn from its ink, one pass for the cell and the glyphs;
// a line with marks is drawn glyph by glyph over its filled cell. Both must
// give the same pixels, whatever the clip, the brush and the pixels below.
#include <string>
#include <vector>

#include "PixelTest.h"
#include "platform/graphics/canvas/internal/CanvasAccess.h"
#include "platform/graphics/text/internal/SizedFace.h"
#include "platform/graphics/text/internal/TextLayout.h"

namespace {

// Pixels of every alpha and colour, so that a write that should keep the
// alpha below, or should not happen at all, shows.
void Pattern(TSurface& s) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      s.SetPixel(x, y, static_cast<std::uint32_t>((x * 37 + y * 101) & 0xFF) << 24 | (x * 2654435761u + y) % 0xFFFFFFu);
}

struct TInkCase {
  const char* Name;
  const char* Font;
  int Height;
  TFontStyles Style;
  std::string Text;
};

void PrintTo(const TInkCase& c, std::ostream* os) { *os << c.Name; }

struct TPlace {
  const char* Name;
  TPoint At;           // cell's top-left in canvas coordinates
  bool Opaque;
  bool Holes;          // clip region with holes: several boxes per band
  bool ClipArgument;   // a clip rectangle through the line
};

class LineInkTest : public ::testing::TestWithParam<TInkCase> {};

TEST_P(LineInkTest, InkDrawsWhatTheGlyphsDraw) {
  const TInkCase& c = GetParam();
  const TPlace places[] = {
      {"inside, clear", {7, 9}, false, false, false},
      {"inside, opaque", {7, 9}, true, false, false},
      {"holes, opaque", {3, 5}, true, true, false},
      {"holes, clear", {3, 5}, false, true, false},
      {"clip argument, opaque", {5, 4}, true, false, true},
      {"off the top left, opaque", {-9, -7}, true, false, false},
      {"off the bottom right, clear", {150, 50}, false, true, false},
  };
  TSurface inked(180, 70), plain(180, 70);
  TCanvas canvas;
  canvas.Font.SetName(c.Font);
  canvas.Font.SetHeight(c.Height);
  canvas.Font.SetStyle(c.Style);
  canvas.Font.SetColor(clNavy);
  canvas.Brush.SetColor(clYellow);
  TSizedFace& face = TCanvasAccess::Face(canvas);
  TTextLine line = InkedLine(face, c.Text, {});
  ASSERT_TRUE(line.Ink.Usable);
  TTextLine glyphs = line;
  glyphs.Ink = {};
  for (const TPlace& p : places) {
    SCOPED_TRACE(p.Name);
    TRegion clip(inked.BoundsRect());
    if (p.Holes) {
      for (int x = 2; x < inked.Width(); x += 9) clip.Subtract(TRect{x, 0, x + 3, inked.Height()});
      clip.Subtract(TRect{0, 12, inked.Width(), 14});
    }
    canvas.Brush.SetStyle(p.Opaque ? bsSolid : bsClear);
    const TRect through{p.At.x + 4, p.At.y + 3, p.At.x + line.Width - 5, p.At.y + face.CellHeight() - 2};
    const TRect* argument = p.ClipArgument ? &through : nullptr;
    for (auto [surface, drawn] : {std::pair{&inked, &line}, std::pair{&plain, &glyphs}}) {
      Pattern(*surface);
      canvas.Bind(surface, {0, 0}, clip);
      TCanvasAccess::PaintTextLine(canvas, p.At.x, p.At.y, *drawn, face, argument);
    }
    EXPECT_TRUE(SameSurface(inked, plain));
  }
}

// Kerned pairs, ligatures and marks stacked above the cell make glyphs that
// overlap and ink outside the cell; a synthesised italic leans out to the right.
INSTANTIATE_TEST_SUITE_P(
    Faces, LineInkTest,
    ::testing::Values(TInkCase{"Small", "MS Sans Serif", 0, {}, "Hello, World! AVATAR ffi gjpqy"},
                      TInkCase{"Stacked", "DejaVu Sans", -14, {}, "jE\u0301\u0302\u0303\u0304 y\u0323\u0324 Tj"},
                      TInkCase{"Synthetic", "DejaVu Math TeX Gyre", -17, TFontStyles{fsBold, fsItalic}, "Wolf {[|]} fj"},
                      TInkCase{"Italic", "Times New Roman", -20, TFontStyles{fsItalic}, "jaguar of"},
                      TInkCase{"Large", "Courier New", -40, {}, "Mg\tq"},
                      TInkCase{"RightToLeft", "DejaVu Sans", -13, {}, "abc \u05E9\u05DC\u05D5\u05DD 12"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LineInk, BitsAreTheCoverageOfAllGlyphs) {
  TCanvas canvas;
  canvas.Font.SetName("DejaVu Sans");
  canvas.Font.SetHeight(-14);
  TSizedFace& face = TCanvasAccess::Face(canvas);
  const TTextLine& line = InkedLine(face, "E\u0301\u0302\u0303\u0304 VAV", {});
  ASSERT_TRUE(line.Ink.Usable);
  const TLineInk& ink = line.Ink;
  EXPECT_LT(ink.Top, 0);  // the stacked accents reach above the cell
  ASSERT_EQ(ink.Bits.size(), static_cast<std::size_t>(ink.Rows * ink.Words()));
  std::vector<std::vector<bool>> covered(ink.Rows, std::vector<bool>(ink.Width));
  for (const TPlacedGlyph& g : line.Glyphs) {
    const TGlyphImage& image = face.Glyph(g.Glyph);
    for (int y = 0; y < image.Rows; ++y)
      for (int x = 0; x < image.Width; ++x)
        if (image.Coverage[y * image.Width + x])
          covered.at(face.Ascent() - g.Y - image.Top + y - ink.Top).at(g.X + image.Left + x - ink.Left) = true;
  }
  for (int y = 0; y < ink.Rows; ++y)
    for (int x = 0; x < ink.Width; ++x) ASSERT_EQ(ink.At(y, x), covered[y][x]) << x << "," << y;
  // Bits past the width stay clear: rows are whole words.
  for (int y = 0; y < ink.Rows; ++y)
    for (int x = ink.Width; x < ink.Words() * 64; ++x) ASSERT_FALSE(ink.At(y, x));
}

TEST(LineInk, GlyphIndexPastTheFaceRendersNothing) {
  TCanvas canvas;
  TSizedFace& face = TCanvasAccess::Face(canvas);
  EXPECT_TRUE(face.Glyph(0xFFFFFFu).Coverage.empty());
  EXPECT_TRUE(face.Glyph(0xFFFFFFFFu).Coverage.empty());
}

}  // namespace
