/*
 * Asks TFontSystem for sized faces and checks their metrics, their sharing and what is carried
 * from one run to the next. The first tests go through the shared Instance(); the persistence
 * tests build systems of their own in nested scopes, each scope playing one program start on files
 * in a temporary folder. Font matches are on disk as soon as Face() has looked a font up, while
 * shaped lines wait for Save(). ConfigLoaded() and FontOpened() show whether the files really
 * spared the work, so they are read before any call that would do that work anyway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "ScopedVariable.h"
#include "TempFolder.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/text/TextCaches.h"
#include "platform/graphics/text/internal/FontSystem.h"
#include "platform/graphics/text/internal/LineCache.h"
#include "platform/graphics/text/internal/TextLayout.h"
#include "platform/graphics/text/internal/cache/LineStore.h"

using namespace sc;

namespace {

// The TFont is gone on return, but the face stays with the shared Instance(). That is what lets
// tests compare addresses to see whether two requests got the same face.
TSizedFace& FaceOf(const std::string& name, int height, TFontStyles style = {}) {
  TFont f;
  f.SetName(name);
  f.SetHeight(height);
  f.SetStyle(style);
  return TFontSystem::Instance().Face(f);
}

void SetFont(TFont& f, const std::string& name, int height) {
  f.SetName(name);
  f.SetHeight(height);
}

// No surface is bound to the canvas: measuring needs only its font.
int WidthOf(const std::string& name, int height, TFontStyles style, std::string_view text) {
  TCanvas c;
  c.Font.SetName(name);
  c.Font.SetHeight(height);
  c.Font.SetStyle(style);
  return c.TextWidth(text);
}

}  // namespace

// The sum must be exact at every height, so ascent and descent cannot be rounded independently:
// one pixel lost or gained at any size from 4 to 60 fails here.
TEST(FontSystem, PositiveHeightIsTheCellHeight) {
  for (const char* name : {"MS Sans Serif", "Courier New", "Times New Roman", "DejaVu Sans"}) {
    for (int h = 4; h <= 60; ++h) {
      const TSizedFace& face = FaceOf(name, h);
      EXPECT_EQ(face.Ascent() + face.Descent(), h) << name << " " << h;
      EXPECT_GT(face.Ascent(), face.Descent()) << name << " " << h;
    }
  }
}

TEST(FontSystem, NegativeHeightIsTheEm) {
  for (int em : {8, 11, 13, 16, 24, 48}) {
    const TSizedFace& face = FaceOf("MS Sans Serif", -em);
    EXPECT_EQ(face.EmPixels(), em);
    // The sans's ascent and descent add up to about 1.15 em.
    EXPECT_GE(face.CellHeight(), em + em / 10) << em;
    // Whole-number division keeps the bounds loose at small sizes, and the 2 leaves room for
    // rounding: em 8 allows cells of 8 to 12 pixels, em 48 allows 52 to 62.
    EXPECT_LE(face.CellHeight(), em + em / 4 + 2) << em;
    EXPECT_GT(face.AveCharWidth(), 0);
    EXPECT_GE(face.LineThickness(), 1);
  }
  EXPECT_EQ(FaceOf("MS Sans Serif", -28).LineThickness(), 2);  // em/14 rounded
  // Height 0 asks for the default size, an em of 11, and a huge request is capped at 2048 instead
  // of being passed on.
  EXPECT_EQ(FaceOf("MS Sans Serif", 0).EmPixels(), 11);
  EXPECT_EQ(FaceOf("MS Sans Serif", -100000).EmPixels(), 2048);
}

// Names are resolved before faces are looked up, so two names that end at the same font and size
// give one object. Arial Black, asked for without a style, even meets DejaVu Sans in bold. 11 and
// -11 must stay apart: one is a cell height, the other an em.
TEST(FontSystem, SameFaceAndSizeIsSharedAcrossSubstitutedNames) {
  EXPECT_EQ(&FaceOf("MS Sans Serif", -11), &FaceOf("MS Sans Serif", -11));
  EXPECT_EQ(&FaceOf("MS Sans Serif", -11), &FaceOf("Arial", -11));
  EXPECT_EQ(&FaceOf("Tahoma", -11), &FaceOf("Liberation Sans", -11));
  EXPECT_EQ(&FaceOf("Times New Roman", -13), &FaceOf("Liberation Serif", -13));
  EXPECT_EQ(&FaceOf("Arial Black", -13), &FaceOf("DejaVu Sans", -13, {fsBold}));
  EXPECT_NE(&FaceOf("MS Sans Serif", -11), &FaceOf("MS Sans Serif", -12));
  EXPECT_NE(&FaceOf("MS Sans Serif", -11), &FaceOf("MS Sans Serif", 11));
}

TEST(FontSystem, StylesPickFacesOrSynthesiseThem) {
  EXPECT_GT(WidthOf("Arial", -16, {fsBold}, "Hello World"), WidthOf("Arial", -16, {}, "Hello World"));
  EXPECT_EQ(WidthOf("Courier New", -16, {}, "iii"), WidthOf("Courier New", -16, {}, "WWW"));
  // This family has no bold face: the regular one is widened.
  const char* single = "DejaVu Math TeX Gyre";
  EXPECT_GT(WidthOf(single, -16, {fsBold}, "Hello World"), WidthOf(single, -16, {}, "Hello World"));
  // Both styles come from the regular font here, so the style has to be part of what identifies a
  // face; otherwise the plain and the synthesised one would share an object and its glyphs.
  EXPECT_NE(&FaceOf(single, -16, {fsBold}), &FaceOf(single, -16));
  EXPECT_NE(&FaceOf(single, -16, {fsItalic}), &FaceOf(single, -16));
}

TEST(FontSystem, KnownFontsNeedNoFontconfigAtTheNextStart) {
  TTempFolder dir;
  // Set before DefaultFile() is called, since the path is derived from it; this also keeps the
  // test out of the user's own cache.
  TScopedVariable cacheHome("XDG_CACHE_HOME", dir.Path());
  const std::string file = TFontMatchCache::DefaultFile();
  ASSERT_EQ(file, dir / "stepcontrols/font-matches");
  TFont sans, bold, mono;
  sans.SetName("MS Sans Serif");
  sans.SetHeight(-40);
  bold.Assign(sans);
  bold.SetStyle({fsBold});
  mono.SetName("Courier New");
  // Enough to tell the regular face from the bold one, and either from another family.
  auto metrics = [](TSizedFace& face) { return std::tuple(face.Ascent(), face.Descent(), face.AveCharWidth()); };

  std::tuple<int, int, int> sansFirst, boldFirst;
  {
    TFontSystem first(file);
    // Constructing a system does not load fontconfig; the first font without a known match does.
    EXPECT_FALSE(first.ConfigLoaded());
    sansFirst = metrics(first.Face(sans));
    boldFirst = metrics(first.Face(bold));
    EXPECT_TRUE(first.ConfigLoaded());
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  // Regular and bold are separate entries although the family and height are the same.
  EXPECT_EQ(TFontMatchCache(file).Matches().size(), 2u);
  // Without this difference the comparisons below would also pass with the two faces swapped.
  EXPECT_NE(sansFirst, boldFirst);
  {
    TFontSystem second(file);
    EXPECT_EQ(metrics(second.Face(sans)), sansFirst);
    EXPECT_EQ(metrics(second.Face(bold)), boldFirst);
    // Has to come before the request for mono, which loads fontconfig and would hide a needless
    // load for the first two fonts.
    EXPECT_FALSE(second.ConfigLoaded());
    second.Face(mono);  // not known yet: looked up, and added
    EXPECT_TRUE(second.ConfigLoaded());
  }
  EXPECT_EQ(TFontMatchCache(file).Matches().size(), 3u);
  {
    TFontSystem third(file);
    third.Face(mono);
    EXPECT_EQ(metrics(third.Face(sans)), sansFirst);
    EXPECT_FALSE(third.ConfigLoaded());
  }
  // Another environment: fontconfig may find other fonts, so the cache
  // starts over.
  TScopedVariable language("FC_LANG", "de");
  {
    TFontSystem fourth(file);
    EXPECT_EQ(metrics(fourth.Face(sans)), sansFirst);
    EXPECT_TRUE(fourth.ConfigLoaded());
  }
  // Only sans was asked for under the new language, so a count of 1 shows that the three earlier
  // entries were dropped rather than added to.
  EXPECT_EQ(TFontMatchCache(file).Matches().size(), 1u);
  // FC_LANG is still set here, so the environment is the one the fourth system wrote the file in
  // and its entry counts.
  TFontSystem fifth(file);
  fifth.Face(sans);
  EXPECT_FALSE(fifth.ConfigLoaded());
}

// A damaged entry names a font that does not open: it is dropped, the font
// is looked up again and the file repaired, with the same face as before.
TEST(FontSystem, AMatchWhoseFontDoesNotOpenIsLookedUpAgain) {
  TTempFolder dir;
  const std::string file = dir / "font-matches";
  TFont sans;
  SetFont(sans, "MS Sans Serif", -13);
  std::tuple<int, int, int> before;
  {
    TFontSystem first(file);
    TSizedFace& face = first.Face(sans);
    // Kept as plain values, because the comparison happens after this system is gone.
    before = {face.Ascent(), face.Descent(), face.AveCharWidth()};
  }
  const TFontMatchCache::TMatches good = TFontMatchCache(file).Matches();
  ASSERT_EQ(good.size(), 1u);
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::size_t at = text.find("\nmatch\t0\t0\t0\t");
  ASSERT_NE(at, std::string::npos);
  // Counting from the newline at 0, "match" takes 1 to 5, and the tabs at 6, 8 and 10 stand before
  // the zeros at 7, 9 and 11. Offset 11 is therefore the third zero, and a one-digit replacement
  // leaves the rest of the record in place.
  text[at + 11] = '8';  // a face index the file does not have
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  // The altered file must still parse with the bad index in it; if it were rejected as a whole,
  // the test would only show an ordinary first lookup.
  ASSERT_EQ(TFontMatchCache(file).Matches().begin()->second.Index, 8);

  TFontSystem second(file);
  TSizedFace& face = second.Face(sans);
  EXPECT_EQ(std::tuple(face.Ascent(), face.Descent(), face.AveCharWidth()), before);
  EXPECT_TRUE(second.ConfigLoaded());
  // The second system is still alive and Save() was not called, so the repair must have been
  // written during Face().
  EXPECT_EQ(TFontMatchCache(file).Matches(), good);
}

TEST(FontSystem, SwitchedOffNothingIsWritten) {
  TTempFolder dir;
  TFont sans;
  sans.SetName("MS Sans Serif");
  // The switch is static and reaches every system in the process, which is why it is turned on
  // again below for the tests that follow.
  TTextCaches::SetEnabled(false);
  {
    TFontSystem fonts(dir / "font-matches", dir / "lines");
    // Gives the system both a match and a line to write, so that the missing files mean something.
    InkedLine(fonts.Face(sans), "Hello", {});
    fonts.Save();
  }
  // Comes after the scope, so that anything written while the system is destroyed would also
  // happen with the caches off.
  TTextCaches::SetEnabled(true);
  EXPECT_FALSE(std::filesystem::exists(dir / "font-matches"));
  EXPECT_FALSE(std::filesystem::exists(dir / "lines"));
}

TEST(FontSystem, WorksWithoutAMatchCache) {
  TFont font;
  font.SetName("Times New Roman");
  // No folder can be created under /proc, so a match cannot be stored there. The face must come
  // from fontconfig all the same.
  for (const char* place : {"", "/proc/no/such/place/font-matches"}) {
    TFontSystem fonts(place);
    EXPECT_GT(fonts.Face(font).CellHeight(), 0) << place;
    EXPECT_TRUE(fonts.ConfigLoaded());
  }
}

TEST(FontSystem, LinesShapedInOneRunAreFoundInTheNext) {
  TTempFolder dir;
  const std::string lines = dir / "stepcontrols/lines";
  TFont sans;
  sans.SetName("MS Sans Serif");
  sans.SetHeight(-13);
  TTextLine drawn, measured;
  TFaceMetrics metrics;
  {
    TFontSystem first({}, lines);
    TSizedFace& face = first.Face(sans);
    // Both lines are copied, as they are compared after this system is gone. InkedLine also builds
    // the ink, while CachedLine leaves the line measured only; the third run relies on that
    // difference.
    drawn = InkedLine(face, "Hello, World", {});
    measured = CachedLine(face, "Measured only", {});
    metrics = face.Metrics();
    ASSERT_TRUE(drawn.Ink.Usable);
    EXPECT_FALSE(std::filesystem::exists(lines));  // written when asked, not before
    first.Save();
  }
  ASSERT_TRUE(std::filesystem::exists(lines));
  const auto written = std::filesystem::last_write_time(lines);
  {
    TFontSystem second({}, lines);
    TSizedFace& face = second.Face(sans);
    TLineCache& cache = face.LineCache();
    // Found before anything is shaped, ink and all, and measured without opening the font.
    EXPECT_EQ(face.Metrics(), metrics);
    EXPECT_FALSE(second.FontOpened());
    const TTextLine* found = cache.Find("Hello, World", {});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, drawn);
    ASSERT_NE(cache.Find("Measured only", {}), nullptr);
    EXPECT_EQ(*cache.Find("Measured only", {}), measured);
    // A prefix of a stored line is a miss: the whole text has to match.
    EXPECT_EQ(cache.Find("Hello", {}), nullptr);
    EXPECT_FALSE(second.FontOpened());
    second.Save();
  }
  // Nothing new: the file is left as it is.
  EXPECT_EQ(std::filesystem::last_write_time(lines), written);
  {
    TFontSystem third({}, lines);
    TFont other;
    other.Assign(sans);
    other.SetHeight(-14);
    // A face measured from the store opens its font for the first glyph it renders.
    const TTextLine& inked = InkedLine(third.Face(sans), "Measured only", {});  // now inked too
    EXPECT_TRUE(third.FontOpened());
    // Starts without either file, so its line is shaped and rendered from scratch and serves as
    // the reference for the face whose metrics came from the store.
    TFontSystem cold({}, {});
    EXPECT_EQ(inked, InkedLine(cold.Face(sans), "Measured only", {}));  // at the size the metrics are for
    EXPECT_EQ(third.Face(other).LineCache().Find("Hello, World", {}), nullptr);  // another size
    third.Save();
  }
  {
    TFontSystem fourth({}, lines);
    const TTextLine* inked = fourth.Face(sans).LineCache().Find("Measured only", {});
    ASSERT_NE(inked, nullptr);
    EXPECT_TRUE(inked->Ink.Built);
    // The third system never used this line, so its Save() had to carry over what it had loaded
    // along with what was new.
    EXPECT_NE(fourth.Face(sans).LineCache().Find("Hello, World", {}), nullptr);
  }

  // The stamp names the shaper's file as it was: another file, or one the
  // loader may no longer find first, and the lines count as none.
  auto stamped = [&](auto change) {
    // Each call reads the untouched original and writes its variant to a second file, so the cases
    // do not build on each other. The result says whether a stored line was still accepted.
    std::ifstream in(lines, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::optional<TLineStore::TContents> contents = TLineStore::Parse(bytes);
    EXPECT_TRUE(contents);
    TLineStore::TContents changed = contents.value_or(TLineStore::TContents{});
    change(changed.Stamp);
    std::ofstream(lines + ".changed", std::ios::binary) << TLineStore::Format(changed).value_or("");
    TFontSystem fonts({}, lines + ".changed");
    return fonts.Face(sans).LineCache().Find("Hello, World", {}) != nullptr;
  };
  // The control case: a plain rewrite must still be accepted, or the refusals below would prove
  // nothing about the stamp.
  EXPECT_TRUE(stamped([](std::string&) {}));
  EXPECT_FALSE(stamped([](std::string& stamp) {  // its time
    // The character before the last tab is the final digit of the time. A 9 becomes 8 and anything
    // else becomes 9, so the stamp changes whatever the digit was.
    char& digit = stamp[stamp.rfind('\t') - 1];
    digit = digit == '9' ? '8' : '9';
  }));
  EXPECT_FALSE(stamped([](std::string& stamp) { stamp.insert(stamp.rfind('\t') + 1, "/nowhere"); }));
  TScopedVariable path("LD_LIBRARY_PATH", dir.Path());
  // The stamp is the same as in the accepted case; only the loader's search path differs.
  EXPECT_FALSE(stamped([](std::string&) {}));
}
