/*
 * Turns a line of UTF-8 into placed glyphs, keeps the result in the face's line cache, and can
 * merge the glyphs' pixels into one bitmap for the whole line. Text is cut at tabs, each piece is
 * split into bidi runs, and each run is shaped by HarfBuzz with the pen carried from one to the
 * next. CachedLine and InkedLine look in the cache before shaping; LayoutLine goes through it only
 * for non-empty text without marks. Ink is added to the cached line in place, and its bytes are
 * charged to a total shared by the face's lines.
 */
#include "platform/graphics/text/internal/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <memory>

#include "platform/core/Utf8.h"
#include "platform/graphics/text/internal/SizedFace.h"
#include "platform/graphics/text/internal/loaders/HarfBuzz.h"

namespace sc {

namespace {

struct TBufferDeleter {
  void operator()(hb_buffer_t* buffer) const { HarfBuzz().BufferDestroy(buffer); }
};
using TBuffer = std::unique_ptr<hb_buffer_t, TBufferDeleter>;

// A stretch of one embedding level, as byte offsets into the line.
struct TRun {
  std::size_t Begin;
  std::size_t End;
  FriBidiLevel Level;
};

// Rounds 26.6 to the nearest pixel: 31 gives 0 and 32 gives 1. The sum is made in a wider type so
// that adding 32 cannot overflow.
int RoundPixels(hb_position_t v) { return static_cast<int>((static_cast<long long>(v) + 32) >> 6); }

// The runs of [begin, end) in visual order, by the bidi algorithm's levels.
std::vector<TRun> VisualRuns(std::string_view text, std::size_t begin, std::size_t end, bool rightToLeft) {
  const bool ascii = std::all_of(text.begin() + begin, text.begin() + end,
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // ASCII has no right-to-left letters, so in a left-to-right paragraph it is a single run. In a
  // right-to-left one even ASCII needs levels: the full stop of "abc." goes to the left.
  if (ascii && !rightToLeft) return {{begin, end, 0}};

  std::vector<FriBidiChar> chars;
  std::vector<std::size_t> offsets;
  for (std::size_t i = begin; i < end;) {
    // Bidi works on characters and shaping on bytes; offsets leads from a character's index back
    // to its first byte.
    offsets.push_back(i);
    const TUtf8Char ch = DecodeUtf8(text.substr(0, end), i);
    i += ch.Length;
    chars.push_back(ch.CodePoint);
  }
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  fribidi_get_bidi_types(chars.data(), n, types.data());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  // Zero means failure: the whole stretch then becomes one run in the paragraph's direction.
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()))
    return {{begin, end, static_cast<FriBidiLevel>(rightToLeft ? 1 : 0)}};

  std::vector<TRun> runs;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::size_t stop = i + 1 < chars.size() ? offsets[i + 1] : end;
    if (!runs.empty() && runs.back().Level == levels[i])
      runs.back().End = stop;
    else
      runs.push_back({offsets[i], stop, levels[i]});
  }
  // Reverse every maximal sequence at or above each odd level, highest first.
  FriBidiLevel highest = 0, lowestOdd = 255;
  for (const TRun& r : runs) {
    highest = std::max(highest, r.Level);
    if (r.Level & 1) lowestOdd = std::min(lowestOdd, r.Level);
  }
  // For runs A, B, C, D at levels 0, 1, 2, 1, level 2 turns C alone and level 1 turns B C D,
  // giving A D C B. With no odd level lowestOdd stays 255 and nothing moves, unless a level that
  // high occurs.
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (std::size_t i = 0; i < runs.size();) {
      if (runs[i].Level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < runs.size() && runs[j].Level >= level) ++j;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return runs;
}

// Shapes [begin, end) at pen position `x`; returns the advance.
int ShapeSegment(TSizedFace& face, hb_buffer_t* buffer, std::string_view text, std::size_t begin, std::size_t end,
                 int x, const TLineOptions& options, std::span<const std::size_t> marks, TTextLine& line) {
  const int start = x;
  for (const TRun& run : VisualRuns(text, begin, end, options.RightToLeft)) {
    const THarfBuzz& hb = HarfBuzz();
    hb.BufferClearContents(buffer);
    // The whole text is passed with the run's place in it, so letters at the run's edges are
    // shaped with their neighbours in view. It also makes each cluster a byte offset into the
    // whole line, which is what marks are compared with.
    hb.BufferAddUtf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(run.Begin),
                       static_cast<int>(run.End - run.Begin));
    // Set before the guess, which fills in only what is still unset: the bidi level decides the
    // direction, the text the script.
    hb.BufferSetDirection(buffer, (run.Level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb.BufferGuessSegmentProperties(buffer);
    hb.Shape(face.ShapingFont(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb.BufferGetGlyphInfos(buffer, &count);
    const hb_glyph_position_t* positions = hb.BufferGetGlyphPositions(buffer, nullptr);
    for (unsigned i = 0; i < count; ++i) {
      // The bold widening is added before rounding: 474 alone rounds to 7 pixels, 474 + 30 to 8.
      const int advance = RoundPixels(positions[i].x_advance + face.ExtraAdvance());
      // The offset shifts this glyph only; the pen moves by the advance alone.
      line.Glyphs.push_back({infos[i].codepoint, x + RoundPixels(positions[i].x_offset),
                             RoundPixels(positions[i].y_offset)});
      // Clusters, not characters, are matched: a mark inside a ligature finds no glyph, and a
      // cluster of several glyphs reports a span for each. Marks can thus differ in number from
      // the offsets asked for.
      if (std::find(marks.begin(), marks.end(), infos[i].cluster) != marks.end())
        line.Marks.push_back({x, x + advance});
      x += advance;
    }
  }
  return x - start;
}

}  // namespace

// The line store keeps what this and BuildInk make: a change to either needs
// a new version of its format (LineStore.cpp).
static TTextLine ShapeLine(TSizedFace& face, std::string_view text, const TLineOptions& options,
                           std::span<const std::size_t> marks) {
  TTextLine line;
  if (text.empty()) return line;
  TBuffer buffer(HarfBuzz().BufferCreate());
  // Where a piece was placed and which glyphs and marks it starts with, so that it can be moved
  // later as a whole.
  struct TSegment {
    int X, Width;
    std::size_t FirstGlyph, FirstMark;
  };
  std::vector<TSegment> segments;
  int x = 0;
  for (std::size_t begin = 0;;) {
    const std::size_t tab = options.TabStop > 0 ? text.find('\t', begin) : std::string_view::npos;
    const std::size_t end = tab == std::string_view::npos ? text.size() : tab;
    TSegment segment{x, 0, line.Glyphs.size(), line.Marks.size()};
    segment.Width = ShapeSegment(face, buffer.get(), text, begin, end, x, options, marks, line);
    segments.push_back(segment);
    x += segment.Width;
    if (tab == std::string_view::npos) break;
    // A tab moves on by at least one pixel: with stops every 8, x = 5 goes to 8 and x = 8 to 16.
    // After a trailing tab the loop still adds an empty piece, so the width reaches the stop.
    x = (x / options.TabStop + 1) * options.TabStop;
    begin = tab + 1;
  }
  line.Width = x;
  if (options.RightToLeft && segments.size() > 1) {
    // Tab-separated pieces read from the right: mirror each piece's place, not its glyphs.
    for (std::size_t s = 0; s < segments.size(); ++s) {
      const std::size_t glyphEnd = s + 1 < segments.size() ? segments[s + 1].FirstGlyph : line.Glyphs.size();
      const std::size_t markEnd = s + 1 < segments.size() ? segments[s + 1].FirstMark : line.Marks.size();
      // A piece at X should land at Width - X - its own width. In a line of 100, a piece at 0 of
      // width 30 moves by 70, and one at 40 of width 60 by -40, to 0.
      const int shift = line.Width - 2 * segments[s].X - segments[s].Width;
      for (std::size_t g = segments[s].FirstGlyph; g < glyphEnd; ++g) line.Glyphs[g].X += shift;
      for (std::size_t m = segments[s].FirstMark; m < markEnd; ++m) {
        line.Marks[m].Left += shift;
        line.Marks[m].Right += shift;
      }
    }
  }
  return line;
}

// Repaints draw the same few captions again and again: shaping them once per
// face is most of the saving of a full repaint.
static TTextLine& FindOrShape(TSizedFace& face, std::string_view text, const TLineOptions& options,
                              std::span<const std::size_t> marks) {
  TLineCache& cache = face.LineCache();
  if (TTextLine* found = cache.Find(text, options, marks)) return *found;
  return cache.Keep(text, options, marks, ShapeLine(face, text, options, marks));
}

// Ink takes a bit per pixel of the line; a face stops building it when this
// much is held, and draws further lines glyph by glyph.
constexpr std::size_t MaxInkBytes = 2u << 20;

// Sets every glyph's runs at its place in the line. Gives up (Usable stays
// false) on a glyph with partial coverage, on places too far out to add up
// safely, and on ink larger than `budget` bytes.
static void BuildInk(TSizedFace& face, TTextLine& line, std::size_t budget) {
  TLineInk& ink = line.Ink;
  // Set before anything can fail, so a line that cannot be inked is not tried again at each
  // drawing.
  ink.Built = true;
  // Also the starting value of the empty bounds. Places within this limit, plus a glyph's 16-bit
  // extent, keep the differences below within an int.
  constexpr long long Far = 1 << 28;
  long long left = Far, top = Far, right = -Far, bottom = -Far;
  auto place = [&](const TPlacedGlyph& g, const TGlyphImage& image) {
    // Y and Top both count upwards from the baseline, rows downwards from the cell's top: an
    // ascent of 12 and a Top of 9 give row 3.
    return std::pair{static_cast<long long>(g.X) + image.Left, static_cast<long long>(face.Ascent()) - g.Y - image.Top};
  };
  for (const TPlacedGlyph& g : line.Glyphs) {
    const TGlyphImage& image = face.Glyph(g.Glyph);
    if (image.Coverage.empty()) continue;
    if (!image.TwoLevel) return;
    const auto [x, y] = place(g, image);
    if (x < -Far || x > Far || y < -Far || y > Far) return;
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + image.Width);
    bottom = std::max(bottom, y + image.Rows);
  }
  // No glyph has pixels, as in a line of spaces: the ink is usable and has no rows.
  if (left >= right) {
    ink.Usable = true;
    return;
  }
  // Must round as TLineInk::Words does, since Row finds rows by it: 65 columns take 2 words.
  const long long words = (right - left + 63) / 64;
  if (static_cast<unsigned long long>(words * (bottom - top)) * sizeof(std::uint64_t) > budget) return;
  ink.Left = static_cast<int>(left);
  ink.Top = static_cast<int>(top);
  ink.Width = static_cast<int>(right - left);
  ink.Rows = static_cast<int>(bottom - top);
  ink.Bits.assign(static_cast<std::size_t>(words * ink.Rows), 0);
  for (const TPlacedGlyph& g : line.Glyphs) {
    const TGlyphImage& image = face.Glyph(g.Glyph);
    if (image.Coverage.empty()) continue;
    const auto [x, y] = place(g, image);
    for (const TGlyphRun& run : image.Runs) {
      std::uint64_t* row = ink.Bits.data() + static_cast<std::size_t>(y - top + run.Row) * words;
      // Bits are merged with OR, so overlapping glyphs simply join. Column 70 is bit 6 of word 1.
      for (long long c = x - left + run.Left, end = x - left + run.Right; c < end; ++c)
        row[c >> 6] |= std::uint64_t{1} << (c & 63);
    }
  }
  ink.Usable = true;
}

const TTextLine& CachedLine(TSizedFace& face, std::string_view text, const TLineOptions& options) {
  return FindOrShape(face, text, options, {});
}

const TTextLine& InkedLine(TSizedFace& face, std::string_view text, const TLineOptions& options,
                           std::span<const std::size_t> marks) {
  TTextLine& line = FindOrShape(face, text, options, marks);
  std::size_t& inkBytes = face.LineCache().InkBytes();
  // The test also keeps the unsigned subtraction below from wrapping. A line met with the budget
  // spent stays unbuilt; one refused for its size counts as built and adds no bytes.
  if (!line.Ink.Built && inkBytes < MaxInkBytes) {
    BuildInk(face, line, MaxInkBytes - inkBytes);
    inkBytes += line.Ink.Bytes();
    face.LineCache().Inked();
  }
  return line;
}

TTextLine LayoutLine(TSizedFace& face, std::string_view text, const TLineOptions& options,
                     std::span<const std::size_t> marks) {
  // Lines with marks are shaped afresh and not kept. The other path copies the cached line, so the
  // result does not depend on the cache's later changes.
  if (!marks.empty() || text.empty()) return ShapeLine(face, text, options, marks);
  return CachedLine(face, text, options);
}

}  // namespace sc
