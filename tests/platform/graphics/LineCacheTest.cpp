/*
 * Tests TLineCache on its own, with lines that hold nothing but a width to tell them apart. A line
 * is found only by the same text, options and marks together, and a miss gives null. A line that
 * would go past either limit empties the cache first and is then kept itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/text/internal/LineCache.h"

using namespace sc;

namespace {

// Callers use widths from 1 up, which leaves 0 free to mean a miss in the table below.
TTextLine LineOfWidth(int width) {
  TTextLine line;
  line.Width = width;
  return line;
}

}  // namespace

TEST(LineCache, FindsWhatItKeptByTextOptionsAndMarks) {
  TLineCache cache;
  // The second array is as long as the first but differs in value, and is never kept: finding it
  // would mean marks are compared by count alone. The table's spans point into these arrays.
  const std::size_t first[] = {0}, second[] = {1}, both[] = {0, 1};
  EXPECT_EQ(cache.Find("abc", {}), nullptr);
  cache.Keep("abc", {}, {}, LineOfWidth(1));
  cache.Keep("abc", {true, 0}, {}, LineOfWidth(2));
  cache.Keep("abc", {false, 8}, {}, LineOfWidth(3));
  cache.Keep("", {}, {}, LineOfWidth(4));
  cache.Keep("abc", {}, first, LineOfWidth(5));
  cache.Keep("abc", {}, both, LineOfWidth(6));
  const struct {
    std::string_view Text;
    TLineOptions Options;
    std::span<const std::size_t> Marks;
    int Width;  // 0: not kept
  } cases[] = {{"abc", {}, {}, 1},     {"abc", {true, 0}, {}, 2}, {"abc", {false, 8}, {}, 3}, {"", {}, {}, 4},
               {"abc", {}, first, 5},  {"abc", {}, both, 6},      {"abc", {}, second, 0},     {"ab", {}, {}, 0},
               {"abcd", {}, {}, 0},    {"abc", {true, 8}, {}, 0}};
  for (const auto& c : cases) {
    const TTextLine* found = cache.Find(c.Text, c.Options, c.Marks);
    EXPECT_EQ(found ? found->Width : 0, c.Width) << c.Text << " " << c.Options.RightToLeft << c.Options.TabStop << " "
                                                 << c.Marks.size();
  }
}

TEST(LineCache, StartsOverWhenFullByCountOrBytes) {
  TLineCache cache;
  for (std::size_t i = 0; i < TLineCache::MaxLines; ++i) cache.Keep(std::to_string(i), {}, {}, LineOfWidth(static_cast<int>(i) + 1));
  // Exactly MaxLines lines fit; the next one is what clears them.
  for (std::size_t i = 0; i < TLineCache::MaxLines; ++i) ASSERT_NE(cache.Find(std::to_string(i), {}), nullptr) << i;
  cache.Keep("one more", {}, {}, LineOfWidth(7));
  EXPECT_EQ(cache.Find("0", {}), nullptr);
  EXPECT_EQ(cache.Find("one more", {})->Width, 7);

  // Each long text is one byte over half the limit, so one fits beside "one more" but two do not:
  // with a limit of 1000, 8 + 501 stays under and another 501 makes 1010.
  const std::string half(TLineCache::MaxBytes / 2, 'x');
  cache.Keep(half + "a", {}, {}, LineOfWidth(1));
  EXPECT_NE(cache.Find("one more", {}), nullptr);
  cache.Keep(half + "b", {}, {}, LineOfWidth(2));
  EXPECT_EQ(cache.Find("one more", {}), nullptr);
  EXPECT_EQ(cache.Find(half + "a", {}), nullptr);
  EXPECT_EQ(cache.Find(half + "b", {})->Width, 2);
}
