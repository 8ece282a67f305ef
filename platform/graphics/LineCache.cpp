/*
 * Keeps laid-out lines by text and options, found through an open-addressing table with linear
 * probing. A slot joins the upper hash bits with the entry's index plus one, so zero marks a free
 * slot. Entries leave only all together, through Clear, so no probe chain is ever broken.
 */
#include "platform/graphics/LineCache.h"

#include <functional>

namespace sc {

static_assert(TLineCache::MaxLines < 0xFFFF, "entry indices fit below the hash bits of a slot");

std::uint64_t TLineCache::Hash(std::string_view text, const TLineOptions& options) {
  // Tab stop 8 gives 16 left to right and 17 right to left, so both options change the hash.
  return std::hash<std::string_view>()(text) ^
         (static_cast<std::uint64_t>(options.TabStop) * 2 + options.RightToLeft) * 0x9E3779B97F4A7C15ull;
}

TTextLine* TLineCache::Find(std::string_view text, const TLineOptions& options) {
  if (FSlots.empty()) return nullptr;
  const std::uint64_t hash = Hash(text, options);
  for (std::size_t i = hash & (SlotCount - 1);; i = (i + 1) & (SlotCount - 1)) {
    const std::uint64_t slot = FSlots[i];
    if (!slot) return nullptr;
    // Differing hash bits rule an entry out without comparing its text.
    if ((slot & ~IndexBits) != (hash & ~IndexBits)) continue;
    TEntry& e = FEntries[(slot & IndexBits) - 1];
    if (e.Text == text && e.Options.RightToLeft == options.RightToLeft && e.Options.TabStop == options.TabStop)
      return &e.Line;
  }
}

TTextLine& TLineCache::Keep(std::string_view text, const TLineOptions& options, TTextLine line) {
  // Clearing destroys the entries, and with them the lines returned earlier.
  if (FEntries.size() >= MaxLines || FBytes + text.size() > MaxBytes) Clear();
  if (FSlots.empty()) FSlots.assign(SlotCount, 0);
  FBytes += text.size();
  FEntries.push_back({std::string(text), options, std::move(line)});
  const std::uint64_t hash = Hash(text, options);
  std::size_t i = hash & (SlotCount - 1);
  while (FSlots[i]) i = (i + 1) & (SlotCount - 1);
  FSlots[i] = (hash & ~IndexBits) | FEntries.size();
  return FEntries.back().Line;
}

void TLineCache::Clear() {
  FEntries.clear();
  std::fill(FSlots.begin(), FSlots.end(), 0);
  FBytes = 0;
  FInkBytes = 0;
}

}  // namespace sc
