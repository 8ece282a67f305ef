#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// The pixels of a whole shaped line whose glyphs are all two-level, as one
// bit per pixel, row by row. Drawing a line is then a few masked wide stores
// per row, with no per-glyph work, and the opaque cell is written in the
// same pass as the glyphs.
struct TLineInk {
  bool Built = false;   // looked at: Usable says what came of it
  bool Usable = false;  // false: the line is drawn glyph by glyph
  int Top = 0;          // first row, down from the cell's top
  int Left = 0;         // first column, from the line's left edge
  int Width = 0;        // columns
  int Rows = 0;
  std::vector<std::uint64_t> Bits;  // Rows x Words(); bit b of a row is column Left + b

  int Words() const { return (Width + 63) / 64; }
  const std::uint64_t* Row(int row) const { return Bits.data() + static_cast<std::size_t>(row) * Words(); }
  bool At(int row, int column) const { return (Row(row)[column >> 6] >> (column & 63)) & 1; }
  std::size_t Bytes() const { return Bits.size() * sizeof(std::uint64_t); }
  bool operator==(const TLineInk&) const = default;
};

#pragma GCC visibility pop

}  // namespace sc
