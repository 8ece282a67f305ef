/*
 * Keeps shaped lines in an entry list, indexed by an open-addressed hash table probed linearly.
 * Keep adds without looking for a duplicate, so callers try Find first. Entries leave only all
 * together, through Clear, so no probe chain gets a gap that would hide a later entry.
 */
#include "platform/graphics/text/internal/LineCache.h"

#include <algorithm>
#include <functional>

namespace sc {

static_assert(TLineCache::MaxLines < 0xFFFF, "entry indices fit below the hash bits of a slot");

std::uint64_t TLineCache::Hash(std::string_view text, const TLineOptions& options,
                               std::span<const std::size_t> marks) {
  std::uint64_t extra = static_cast<std::uint64_t>(options.TabStop) * 2 + options.RightToLeft;
  // Adding 1 makes a mark at 0 count: TabStop 8 right to left gives 17, then 17 * 31 + 0 + 1 =
  // 528.
  for (std::size_t m : marks) extra = extra * 31 + m + 1;
  return std::hash<std::string_view>()(text) ^ extra * 0x9E3779B97F4A7C15ull;
}

TTextLine* TLineCache::Find(std::string_view text, const TLineOptions& options, std::span<const std::size_t> marks) {
  if (FSlots.empty()) return nullptr;
  const std::uint64_t hash = Hash(text, options, marks);
  for (std::size_t i = hash & (SlotCount - 1);; i = (i + 1) & (SlotCount - 1)) {
    const std::uint64_t slot = FSlots[i];
    if (!slot) return nullptr;
    if ((slot & ~IndexBits) != (hash & ~IndexBits)) continue;
    TEntry& e = FEntries[(slot & IndexBits) - 1];
    if (e.Text == text && e.Options.RightToLeft == options.RightToLeft && e.Options.TabStop == options.TabStop &&
        std::equal(e.Marks.begin(), e.Marks.end(), marks.begin(), marks.end()))
      return &e.Line;
  }
}

TTextLine& TLineCache::Keep(std::string_view text, const TLineOptions& options, std::span<const std::size_t> marks,
                            TTextLine line) {
  // Clearing here ends the life of lines returned earlier.
  if (FEntries.size() >= MaxLines || FBytes + text.size() > MaxBytes) Clear();
  if (FSlots.empty()) FSlots.assign(SlotCount, 0);
  FBytes += text.size();
  ++FChanges;
  FEntries.push_back({std::string(text), options, {marks.begin(), marks.end()}, std::move(line)});
  const std::uint64_t hash = Hash(text, options, marks);
  std::size_t i = hash & (SlotCount - 1);
  while (FSlots[i]) i = (i + 1) & (SlotCount - 1);
  // The size after the push is index + 1, so the first entry stores 1 and zero still means an
  // empty slot.
  FSlots[i] = (hash & ~IndexBits) | FEntries.size();
  return FEntries.back().Line;
}

// FChanges keeps counting, so StoreLines still notices lines added after a clear.
void TLineCache::Clear() {
  FEntries.clear();
  std::fill(FSlots.begin(), FSlots.end(), 0);
  FBytes = 0;
  FInkBytes = 0;
}

}  // namespace sc
