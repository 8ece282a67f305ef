/*
 * Lays out short UTF-8 strings with one font face and checks glyph order, positions and line
 * width. Expected glyphs come from the face's own character map and expected widths from laying
 * out the pieces alone, so the font's own measures are not written into the tests. The options
 * give the paragraph direction first and the tab width second; {} means left to right.
 */
#include <gtest/gtest.h>

#include "platform/graphics/text/internal/FontSystem.h"
#include "platform/graphics/text/internal/TextLayout.h"

using namespace sc;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
  TextLayoutTest() {
    TFont font;
    font.SetName("DejaVu Sans");
    font.SetHeight(-16);
    // A borrowed pointer: the face belongs to the font system, and the fixture does not free it.
    Face = &TFontSystem::Instance().Face(font);
  }

  // Looks the character up directly, without shaping, so it can be compared with what the layout
  // chose. A character the font lacks gives 0.
  std::uint32_t GlyphOf(char32_t c) const {
    hb_codepoint_t g = 0;
    hb_font_get_nominal_glyph(Face->ShapingFont(), c, &g);
    return g;
  }
  int Width(std::string_view text) const { return LayoutLine(*Face, text, {}).Width; }

  TSizedFace* Face = nullptr;
};

}  // namespace

TEST_F(TextLayoutTest, LeftToRightGlyphsFollowEachOther) {
  const TTextLine line = LayoutLine(*Face, "abc", {});
  ASSERT_EQ(line.Glyphs.size(), 3u);
  EXPECT_EQ(line.Glyphs[0].Glyph, GlyphOf('a'));
  EXPECT_EQ(line.Glyphs[2].Glyph, GlyphOf('c'));
  EXPECT_EQ(line.Glyphs[0].X, 0);
  EXPECT_EQ(line.Glyphs[1].X, Width("a"));
  // The sum matches only as long as b and c are not kerned against each other.
  EXPECT_EQ(line.Width, Width("ab") + Width("c"));
  EXPECT_EQ(LayoutLine(*Face, "", {}).Width, 0);
}

TEST_F(TextLayoutTest, RightToLeftParagraphsAndRuns) {
  // Trailing punctuation takes the paragraph's direction: it shows on the left.
  const TTextLine rtl = LayoutLine(*Face, "abc!", {true, 0});
  ASSERT_EQ(rtl.Glyphs.size(), 4u);
  EXPECT_EQ(rtl.Glyphs[0].Glyph, GlyphOf('!'));
  EXPECT_EQ(rtl.Glyphs[1].Glyph, GlyphOf('a'));
  EXPECT_EQ(rtl.Width, Width("abc!"));

  // Hebrew within a left-to-right paragraph reads from the right.
  const TTextLine mixed = LayoutLine(*Face, "x \xD7\x90\xD7\x91", {});  // "x " alef bet
  // Glyphs are listed from left to right as shown: x, space, bet, alef. The Hebrew pair is
  // therefore the reverse of its order in the string.
  ASSERT_EQ(mixed.Glyphs.size(), 4u);
  EXPECT_EQ(mixed.Glyphs[0].Glyph, GlyphOf('x'));
  EXPECT_EQ(mixed.Glyphs[2].Glyph, GlyphOf(U'\u05D1'));
  EXPECT_EQ(mixed.Glyphs[3].Glyph, GlyphOf(U'\u05D0'));
}

TEST_F(TextLayoutTest, TabsAdvanceToStops) {
  const TTextLine line = LayoutLine(*Face, "a\tb", {false, 50});
  // Three characters give two glyphs: the tab only moves the position. b starts at the stop at 50,
  // not right after a.
  ASSERT_EQ(line.Glyphs.size(), 2u);
  EXPECT_EQ(line.Glyphs[1].X, 50);
  EXPECT_EQ(line.Width, 50 + Width("b"));
  // Read from the right, the first piece ends at the right edge.
  const TTextLine rtl = LayoutLine(*Face, "a\tb", {true, 50});
  EXPECT_EQ(rtl.Width, line.Width);
  EXPECT_EQ(rtl.Glyphs[0].X, line.Width - Width("a"));
  EXPECT_EQ(rtl.Glyphs[1].X, 0);
  // With no text between them, each tab moves on to the next stop: 50, then 100.
  EXPECT_EQ(LayoutLine(*Face, "\t\t", {false, 50}).Width, 100);
}

TEST_F(TextLayoutTest, MarksReportCharacterExtents) {
  // Index 1 asks for the a, whose extent runs from the end of x to its own right edge.
  const std::size_t marks[] = {1};
  const TTextLine line = LayoutLine(*Face, "xay", {}, marks);
  ASSERT_EQ(line.Marks.size(), 1u);
  EXPECT_EQ(line.Marks[0].Left, Width("x"));
  EXPECT_EQ(line.Marks[0].Right, Width("x") + Width("a"));
}

TEST_F(TextLayoutTest, MalformedUtf8StillLaysOut) {
  // 0xFF cannot start a UTF-8 sequence, and 0xC3 is a lead byte without its second byte. Only a
  // lower bound is checked, so the exact number of glyphs for the bad bytes stays open.
  const TTextLine line = LayoutLine(*Face, "a\xFF\xC3", {true, 0});
  EXPECT_GE(line.Glyphs.size(), 2u);
  EXPECT_GT(line.Width, 0);
}
