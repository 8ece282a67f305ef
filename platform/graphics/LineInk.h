#pragma once
#include <cstdint>
#include <vector>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Columns [Left, Right) of one row of a line's ink, from the line's left edge.
struct TInkRun {
  int Left = 0;
  int Right = 0;
};

// The pixels of a whole shaped line whose glyphs are all two-level: row by
// row, the covered columns as sorted runs that neither touch nor overlap.
// Drawing a line is then filling spans, with no per-glyph lookups, and the
// opaque cell can be written in the same pass as the glyphs.
struct TLineInk {
  bool Built = false;    // looked at: Usable says what came of it
  bool Usable = false;   // false: the line is drawn glyph by glyph
  int Top = 0;           // first row, down from the cell's top
  int Left = 0;          // bounds of all runs
  int Right = 0;
  std::vector<std::uint32_t> RowStarts;  // Rows() + 1 offsets into Runs
  std::vector<TInkRun> Runs;

  int Rows() const { return RowStarts.empty() ? 0 : static_cast<int>(RowStarts.size()) - 1; }
  std::size_t Bytes() const { return RowStarts.size() * sizeof(std::uint32_t) + Runs.size() * sizeof(TInkRun); }
};

#pragma GCC visibility pop

}  // namespace sc
