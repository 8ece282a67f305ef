#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/text/internal/TextLayout.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// The lines shaped in one face, by text, options and marked characters:
// found with one hash of the text and, mostly, one probe. Bounded by count and by bytes of text:
// text being typed grows by a character a time, and a cache of its every
// length would grow with the square of the text. When full it starts over.
class TLineCache {
public:
  static constexpr std::size_t MaxLines = 1024;
  static constexpr std::size_t MaxBytes = 256u << 10;

  TTextLine* Find(std::string_view text, const TLineOptions& options, std::span<const std::size_t> marks = {});
  // Keeps a line; what Find and Keep returned before may be gone after it.
  TTextLine& Keep(std::string_view text, const TLineOptions& options, std::span<const std::size_t> marks,
                  TTextLine line);
  // Bytes of line ink held, which the face bounds on its own.
  std::size_t& InkBytes() { return FInkBytes; }
  // Counts each line kept and each line given its ink (Inked).
  std::uint64_t Changes() const { return FChanges; }
  void Inked() { ++FChanges; }
  // Calls f(text, options, marks, line) for each line held.
  template <class F>
  void ForEach(F&& f) const {
    for (const TEntry& e : FEntries) f(e.Text, e.Options, e.Marks, e.Line);
  }

private:
  struct TEntry {
    std::string Text;
    TLineOptions Options;
    std::vector<std::size_t> Marks;
    TTextLine Line;
  };
  // Twice the lines: probes stay short.
  static constexpr std::size_t SlotCount = 2 * MaxLines;
  static constexpr std::uint64_t IndexBits = 0xFFFF;

  static std::uint64_t Hash(std::string_view text, const TLineOptions& options, std::span<const std::size_t> marks);
  void Clear();

  std::deque<TEntry> FEntries;         // stable while kept
  std::vector<std::uint64_t> FSlots;   // the hash's high bits | entry index + 1; 0 is empty
  std::size_t FBytes = 0;
  std::size_t FInkBytes = 0;
  std::uint64_t FChanges = 0;
};

#pragma GCC visibility pop

}  // namespace sc
