#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/text/internal/LineInk.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

class TSizedFace;

struct TPlacedGlyph {
  std::uint32_t Glyph = 0;
  int X = 0;  // pen position from the line's left edge, plus the glyph's offset
  int Y = 0;  // raise above the baseline
  bool operator==(const TPlacedGlyph&) const = default;
};

// Columns [Left, Right) from the line's left edge.
struct TTextSpan {
  int Left = 0;
  int Right = 0;
  bool operator==(const TTextSpan&) const = default;
};

struct TLineOptions {
  bool RightToLeft = false;  // paragraph direction
  int TabStop = 0;           // > 0: tabs advance to the next multiple of it
  bool operator==(const TLineOptions&) const = default;
};

// One line of UTF-8 text shaped and placed left to right in visual order.
// Every advance is rounded to whole pixels, so the width is exactly what is drawn.
struct TTextLine {
  std::vector<TPlacedGlyph> Glyphs;
  std::vector<TTextSpan> Marks;  // extents of the characters at the marked byte offsets
  int Width = 0;
  TLineInk Ink;  // built for cached lines when first drawn
  bool operator==(const TTextLine&) const = default;
};

// Shapes `text` with HarfBuzz, runs ordered by FriBidi. Control characters
// (line breaks, unexpanded tabs) are shaped like any other character.
// `marks` are byte offsets of characters whose extents the line reports.
TTextLine LayoutLine(TSizedFace& face, std::string_view text, const TLineOptions& options,
                     std::span<const std::size_t> marks = {});
// The same line without marks, shaped once per face and kept: the reference
// holds until the next line is laid out in this face.
const TTextLine& CachedLine(TSizedFace& face, std::string_view text, const TLineOptions& options);
// CachedLine for drawing, marks included: its ink is built, unless the face's
// budget for ink is spent (the line is then drawn glyph by glyph).
const TTextLine& InkedLine(TSizedFace& face, std::string_view text, const TLineOptions& options,
                           std::span<const std::size_t> marks = {});

#pragma GCC visibility pop

}  // namespace sc
