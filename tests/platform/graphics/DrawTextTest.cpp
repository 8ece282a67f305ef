/*
 * Checks DrawText by drawing on a small white surface through a bound canvas and reading the
 * pixels back. A solid lime brush makes the cell of each drawn line visible, so the tests compare
 * its bounds with sizes computed from the canvas's own text metrics rather than fixed numbers.
 * Measuring goes through DT_CALCRECT, which must return the rectangle and leave the surface
 * untouched. Tests that draw more than once refill the surface with white in between, since old
 * lime pixels would widen the next bounds.
 */
#include <limits>
#include <string>

#include "PixelTest.h"

using namespace sc;

namespace {

constexpr std::uint32_t Lime = 0xFF00FF00u;

// A wider surface, a solid lime brush (so each line's cell shows exactly
// where it went) and black text.
class DrawTextTest : public ::testing::Test {
protected:
  DrawTextTest() : Surface(200, 80, White) {
    // The clip region is the whole surface, so text is cut only by the rectangle given to DrawText
    // or by a clip that a test adds itself.
    Canvas.Bind(&Surface, {0, 0}, TRegion(Surface.BoundsRect()));
    Canvas.Font.SetColor(clBlack);
    Canvas.Brush.SetColor(clLime);
    H = Canvas.TextHeight("Ag");
  }

  // Takes the rectangle by value, so the caller gets the measured copy back. The default has no
  // width or height and starts at 10, 5, which is why callers subtract 10 from Right to get the
  // text width.
  TRect Calc(std::string_view text, unsigned flags, TRect r = {10, 5, 10, 5}) {
    DrawText(Canvas.Handle(), text, -1, r, flags | DT_CALCRECT);
    return r;
  }

  // The bounds of the lime (cell background) pixels.
  TRect LimeBounds() const {
    // Starts inside out, so the first lime pixel sets all four sides. Right and Bottom are
    // exclusive: a single lime pixel at 3, 4 gives {3, 4, 4, 5}.
    TRect b{Surface.Width(), Surface.Height(), 0, 0};
    for (int y = 0; y < Surface.Height(); ++y)
      for (int x = 0; x < Surface.Width(); ++x)
        if (Surface.Pixel(x, y) == Lime) b = {std::min(b.Left, x), std::min(b.Top, y), std::max(b.Right, x + 1),
                                              std::max(b.Bottom, y + 1)};
    // With no lime at all the box is still inside out, and callers get a plain empty rectangle to
    // compare with.
    return b.IsEmpty() ? TRect{} : b;
  }

  // Declared before Canvas, which is bound to its address, so it is built first and destroyed
  // last.
  TSurface Surface;
  TCanvas Canvas;
  int H = 0;
};

}  // namespace

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  const TRect one = Calc("Hello", 0);
  EXPECT_EQ(one, (TRect{10, 5, 10 + Canvas.TextWidth("Hello"), 5 + H}));
  const int wide = std::max(Canvas.TextWidth("ab"), Canvas.TextWidth("a longer line"));
  EXPECT_EQ(Calc("ab\na longer line", 0), (TRect{10, 5, 10 + wide, 5 + 2 * H}));
  // A "\r\n" pair counts as one break and a lone "\r" as another, which makes three lines.
  EXPECT_EQ(Calc("ab\r\na longer line\rc", 0).Bottom, 5 + 3 * H);
  EXPECT_EQ(Calc("ab\na longer line", DT_SINGLELINE).Bottom, 5 + H);
  EXPECT_EQ(Calc("", 0), (TRect{10, 5, 10, 5 + H}));  // empty text: one empty line
  TRect r{0, 0, 0, 0};
  // The explicit length of 2 cuts the text to "He". The result is the text height, also when only
  // measuring.
  EXPECT_EQ(DrawText(Canvas.Handle(), "Hello", 2, r, DT_CALCRECT), H);
  EXPECT_EQ(r.Right, Canvas.TextWidth("He"));
  EXPECT_EQ(Inked(Surface, Surface.BoundsRect()), 0);
}

TEST_F(DrawTextTest, WordBreakFitsWordsAndKeepsLongOnesWhole) {
  // Exactly wide enough for two words, so the text takes two lines. One pixel less pushes "bbb"
  // onto a line of its own and makes three.
  const int fits = Canvas.TextWidth("aaa bbb");
  EXPECT_EQ(Calc("aaa bbb ccc", DT_WORDBREAK, {0, 0, fits, 0}), (TRect{0, 0, fits, 2 * H}));
  EXPECT_EQ(Calc("aaa bbb ccc", DT_WORDBREAK, {0, 0, fits - 1, 0}).Bottom, 3 * H);
  // Too narrow for any word: one word per line, the rectangle grows to the widest.
  EXPECT_EQ(Calc("a extraordinarily b", DT_WORDBREAK, {0, 0, 5, 0}),
            (TRect{0, 0, Canvas.TextWidth("extraordinarily"), 3 * H}));
  // A line break in the text still counts when the width is ample, while "bbb ccc" stays together.
  EXPECT_EQ(Calc("aaa\nbbb ccc", DT_WORDBREAK, {0, 0, 1000, 0}).Bottom, 2 * H);
  // Spaces at a break are dropped: the first line is just "aaa".
  EXPECT_EQ(Calc("aaa     bbbbbbbbbbbb", DT_WORDBREAK, {0, 0, Canvas.TextWidth("aaa  "), 0}).Right,
            Canvas.TextWidth("bbbbbbbbbbbb"));
}

// Breaks are kept between calls: the same text and width in another font,
// or as a single line, breaks anew.
TEST_F(DrawTextTest, WordBreakFollowsFontAndFlags) {
  const int fits = Canvas.TextWidth("aaa bbb");
  EXPECT_EQ(Calc("aaa bbb ccc", DT_WORDBREAK, {0, 0, fits, 0}).Bottom, 2 * H);
  // In the doubled font "aaa bbb" no longer fits the old width, so reusing the earlier breaks
  // would give two lines instead of three.
  Canvas.Font.SetHeight(Canvas.Font.GetHeight() * 2);
  const int h = Canvas.TextHeight("Ag");
  EXPECT_EQ(Calc("aaa bbb ccc", DT_WORDBREAK, {0, 0, fits, 0}).Bottom, 3 * h);
  // Back to the first height, so that H is the right line height again for the checks below.
  Canvas.Font.SetHeight(Canvas.Font.GetHeight() / 2);
  EXPECT_EQ(Calc("aaa\nbbb", DT_WORDBREAK, {0, 0, fits, 0}).Bottom, 2 * H);
  EXPECT_EQ(Calc("aaa\nbbb", DT_WORDBREAK | DT_SINGLELINE, {0, 0, fits, 0}).Bottom, H);
}

TEST_F(DrawTextTest, HorizontalAlignment) {
  const int w = Canvas.TextWidth("Hi");
  const struct {
    unsigned flags;
    // The rectangle runs from 20 to 120. With a text width of 12, centring starts at 20 + 88 / 2 =
    // 64 and right alignment at 108.
    int left;
  } cases[] = {{DT_LEFT, 20}, {DT_CENTER, 20 + (100 - w) / 2}, {DT_RIGHT, 120 - w}};
  for (const auto& c : cases) {
    Surface.Fill(White);
    TRect r{20, 10, 120, 10 + H};
    EXPECT_EQ(DrawText(Canvas.Handle(), "Hi", -1, r, c.flags | DT_SINGLELINE), H);
    EXPECT_EQ(LimeBounds(), (TRect{c.left, 10, c.left + w, 10 + H})) << c.flags;
    // Nothing may be painted to the left or right of the cell, over the full height of the
    // surface.
    EXPECT_EQ(Inked(Surface, {0, 0, c.left, 80}) + Inked(Surface, {c.left + w, 0, 200, 80}), 0) << c.flags;
  }
}

TEST_F(DrawTextTest, VerticalPlacementOfASingleLine) {
  const int w = Canvas.TextWidth("Hi");
  // The rectangle is 50 high, from 10 to 60, and the result is the distance from its top to the
  // bottom of the text. With H = 13, DT_VCENTER puts the top at 10 + 18 = 28 and returns 31, while
  // DT_BOTTOM puts it at 47 and returns 50.
  const struct {
    unsigned flags;
    int top;
    int result;
  } cases[] = {
      {DT_SINGLELINE, 10, H},
      {DT_SINGLELINE | DT_VCENTER, 10 + (50 - H) / 2, (50 - H) / 2 + H},
      {DT_SINGLELINE | DT_BOTTOM, 60 - H, 50},
      {DT_VCENTER, 10, H},  // without DT_SINGLELINE text starts at the top
  };
  for (const auto& c : cases) {
    Surface.Fill(White);
    TRect r{0, 10, 100, 60};
    EXPECT_EQ(DrawText(Canvas.Handle(), "Hi", -1, r, c.flags), c.result) << c.flags;
    EXPECT_EQ(LimeBounds(), (TRect{0, c.top, w, c.top + H})) << c.flags;
  }
}

TEST_F(DrawTextTest, Prefixes) {
  EXPECT_EQ(Calc("a&&b", 0).Right - 10, Canvas.TextWidth("a&b"));
  EXPECT_EQ(Calc("a&&b", DT_NOPREFIX).Right - 10, Canvas.TextWidth("a&&b"));
  EXPECT_EQ(Calc("&File", 0).Right - 10, Canvas.TextWidth("File"));
  // A lone ampersand at the end has nothing to mark and takes no width.
  EXPECT_EQ(Calc("ab&", 0).Right - 10, Canvas.TextWidth("ab"));

  // "&x" underlines x: one row at baseline + 1, exactly under its advance.
  Canvas.Brush.SetStyle(bsClear);
  const int ascent = Canvas.TextMetrics().Ascent, wo = Canvas.TextWidth("o"), wx = Canvas.TextWidth("x");
  TRect r{0, 0, 200, 80};
  DrawText(Canvas.Handle(), "o&xo", -1, r, 0);
  // Neither "o" nor "x" reaches below the baseline, so black in this row can come only from the
  // underline.
  const int row = ascent + 1;
  // Goes two columns past the end of the text, to catch an underline that runs too far.
  for (int x = 0; x < 2 * wo + wx + 2; ++x)
    EXPECT_EQ(Surface.Pixel(x, row), (x >= wo && x < wo + wx) ? 0xFF000000u : White) << x;

  Surface.Fill(White);
  DrawText(Canvas.Handle(), "o&xo", -1, r, DT_NOPREFIX);
  // Here the ampersand is drawn as a character, so "x" starts after "o&". The probe sits at the
  // middle of its advance.
  EXPECT_EQ(Surface.Pixel(Canvas.TextWidth("o&") + wx / 2, row), White);  // no underline
}

TEST_F(DrawTextTest, ClipsToTheRectUnlessNoClip) {
  const int w = Canvas.TextWidth("Hello World");
  // The text must be wider than the rectangle, or the clipping checks would prove nothing.
  ASSERT_GT(w, 30);
  TRect r{0, 0, 30, H};
  DrawText(Canvas.Handle(), "Hello World", -1, r, DT_SINGLELINE);
  EXPECT_EQ(LimeBounds(), (TRect{0, 0, 30, H}));
  EXPECT_EQ(Inked(Surface, {30, 0, 200, 80}), 0);
  EXPECT_EQ(Canvas.ClipRect(), Surface.BoundsRect());  // the canvas clip is restored

  Surface.Fill(White);
  DrawText(Canvas.Handle(), "Hello World", -1, r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(LimeBounds(), (TRect{0, 0, w, H}));

  // The canvas clip still holds with DT_NOCLIP.
  Surface.Fill(White);
  // This clip stays in force for the rest of the test. That affects no other test, since
  // googletest builds a new fixture for each one.
  Canvas.IntersectClipRect({0, 0, 10, 80});
  DrawText(Canvas.Handle(), "Hello World", -1, r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(LimeBounds(), (TRect{0, 0, 10, H}));
}

TEST_F(DrawTextTest, TabsExpandEveryEightAverageCharacters) {
  const int stop = 8 * Canvas.TextMetrics().AveCharWidth;
  // The first tab reaches the first stop only if "a" ends before it. With an average width of 5
  // the stops are 40 apart, so "b" starts at 40 after one tab and at 80 after two.
  ASSERT_LT(Canvas.TextWidth("a"), stop);
  EXPECT_EQ(Calc("a\tb", DT_EXPANDTABS).Right - 10, stop + Canvas.TextWidth("b"));
  EXPECT_EQ(Calc("a\t\tb", DT_EXPANDTABS).Right - 10, 2 * stop + Canvas.TextWidth("b"));
  EXPECT_EQ(Calc("a\tb", 0).Right - 10, Canvas.TextWidth("a\tb"));
  TRect r{0, 0, 200, 80};
  DrawText(Canvas.Handle(), "a\tb", -1, r, DT_EXPANDTABS);
  EXPECT_GT(Inked(Surface, {stop, 0, stop + Canvas.TextWidth("b"), H}), 0);
}

TEST_F(DrawTextTest, SolidBrushFillsEachLineClearBrushNothing) {
  TRect r{0, 0, 200, 80};
  DrawText(Canvas.Handle(), "ab\nlonger", -1, r, 0);
  const int wa = Canvas.TextWidth("ab"), wl = Canvas.TextWidth("longer");
  EXPECT_EQ(Surface.Pixel(wa - 1, 0), Lime);  // the first line's cell ends at its own width
  EXPECT_EQ(Surface.Pixel(wa + 1, 0), White);
  EXPECT_EQ(Surface.Pixel(wl - 1, 2 * H - 1), Lime);
  EXPECT_EQ(Inked(Surface, {0, 2 * H, 200, 80}), 0);

  Surface.Fill(White);
  Canvas.Brush.SetStyle(bsClear);
  // The result covers both lines, with a clear brush just as with a solid one.
  EXPECT_EQ(DrawText(Canvas.Handle(), "ab\nlonger", -1, r, 0), 2 * H);
  EXPECT_EQ(LimeBounds(), TRect{});
  EXPECT_GT(Inked(Surface, {0, 0, wl, 2 * H}), 0);
  EXPECT_EQ(Inked(Surface, {0, 2 * H, 200, 80}), 0);
}

TEST_F(DrawTextTest, RightToLeftReadingKeepsAlignment) {
  const int w = Canvas.TextWidth("abc!");
  TRect r{0, 0, 100, H};
  DrawText(Canvas.Handle(), "abc!", -1, r, DT_RIGHT | DT_RTLREADING);
  // Right-to-left reading must neither move the cell away from the right edge nor change its
  // width.
  EXPECT_EQ(LimeBounds(), (TRect{100 - w, 0, 100, H}));
  EXPECT_EQ(Calc("abc!", DT_RTLREADING).Right - 10, w);
}

TEST_F(DrawTextTest, EmptyTextDrawsNothing) {
  TRect r{0, 0, 100, 40};
  // Empty text still reports one line of height, but paints no cell even with the solid brush.
  EXPECT_EQ(DrawText(Canvas.Handle(), "", -1, r, 0), H);
  EXPECT_EQ(Inked(Surface, Surface.BoundsRect()), 0);
  // A null handle is accepted and gives 0.
  EXPECT_EQ(DrawText(nullptr, "x", -1, r, 0), 0);
}

// Painting without erasing draws text over the text already there: in two
// levels that changes nothing, and a new colour covers the old one exactly.
TEST_F(DrawTextTest, TextOverItselfCoversExactly) {
  Canvas.Brush.SetStyle(bsClear);
  for (const char* font : {"MS Sans Serif", "Arial Black"}) {
    Canvas.Font.SetName(font);
    Canvas.Font.SetColor(clBlack);
    TRect r{5, 5, 195, 75};
    DrawText(Canvas.Handle(), "Questionaires 1", -1, r, 0);
    // The state after one pass, which the second pass must reproduce pixel for pixel.
    const TSurface once = Surface;
    DrawText(Canvas.Handle(), "Questionaires 1", -1, r, 0);
    for (int y = 0; y < Surface.Height(); ++y)
      for (int x = 0; x < Surface.Width(); ++x) ASSERT_EQ(Surface.Pixel(x, y), once.Pixel(x, y)) << font;
    // White over black on a white surface: a pixel that the second drawing covered only partly
    // would stay darker than white and be found below.
    Canvas.Font.SetColor(clWhite);
    DrawText(Canvas.Handle(), "Questionaires 1", -1, r, 0);
    for (int y = 0; y < Surface.Height(); ++y)
      for (int x = 0; x < Surface.Width(); ++x)
        ASSERT_TRUE(Surface.Pixel(x, y) == White) << font << " at " << x << "," << y;
    Surface.Fill(White);
  }
}

// Rectangles up to the integer limits: laid out and clipped as the part of
// them near the surface, measured without overflow (the sums saturate).
TEST_F(DrawTextTest, RectanglesReachingTheIntegerLimits) {
  constexpr int Min = std::numeric_limits<int>::min(), Max = std::numeric_limits<int>::max();
  // The width, 100 - Min, is 2147483748 and does not fit an int. Only the right edge lies on the
  // surface, so right alignment must work from that edge alone.
  TRect fromFarLeft{Min, 5, 100, Max};
  DrawText(Canvas.Handle(), "Hello", -1, fromFarLeft, DT_RIGHT);
  EXPECT_EQ(LimeBounds(), (TRect{100 - Canvas.TextWidth("Hello"), 5, 100, 5 + H}));
  // Three pixels from the limit there is no room for the text, so the measured right and bottom
  // stop at Max instead of wrapping to negative values.
  TRect far{Max - 3, Max - 3, Max, Max};
  EXPECT_EQ(DrawText(Canvas.Handle(), "Hello", -1, far, DT_CALCRECT), H);
  EXPECT_EQ(far, (TRect{Max - 3, Max - 3, Max, Max}));
  for (unsigned flags : {0u, DT_CENTER, DT_RIGHT, DT_SINGLELINE | DT_VCENTER, DT_SINGLELINE | DT_BOTTOM}) {
    // Both sides are 4294967295 long, more than an int can hold. The check is that each alignment
    // gets through this and leaves the rectangle unchanged.
    TRect r{Min, Min, Max, Max};
    DrawText(Canvas.Handle(), "Hello\nworld", -1, r, flags);
    DrawTextEmbossed(Canvas.Handle(), "Hello", r, flags);
    EXPECT_EQ(r, (TRect{Min, Min, Max, Max}));
  }
}
