/*
 * Builds the suggestion that ends an error message about an unknown name. DidYouMean measures each
 * candidate with Distance, keeps the nearest within a limit that grows with the word, and gives
 * nothing when two different names are equally near.
 */
#include "platform/core/DidYouMean.h"

#include <algorithm>
#include <cctype>

namespace sc {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits between a and b, a swap of two neighbours counting as one; stops
// counting past Limit.
std::size_t Distance(std::string_view a, std::string_view b, std::size_t Limit) {
  const std::size_t n = a.size(), m = b.size();
  // Each edit changes the length by at most one, so the difference in length is a lower bound.
  if ((n > m ? n - m : m - n) > Limit) return Limit + 1;
  std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
  for (std::size_t j = 0; j <= m; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    current[0] = i;
    std::size_t rowBest = current[0];
    for (std::size_t j = 1; j <= m; ++j) {
      const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      // The swap extends the row two back: "ab" against "ba" costs before[0] + 1 = 1, not 2.
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
        current[j] = std::min(current[j], before[j - 2] + 1);
      rowBest = std::min(rowBest, current[j]);
    }
    if (rowBest > Limit) return Limit + 1;
    // The three rows rotate without copying; current receives the oldest row, which the next pass
    // overwrites.
    before.swap(previous);
    previous.swap(current);
  }
  return previous[m];
}

}  // namespace

std::string DidYouMean(std::string_view Word, const std::vector<std::string_view>& Names) {
  // Eight letters allow two edits; words under eight letters allow one.
  const std::size_t limit = std::max<std::size_t>(1, Word.size() / 4);
  std::string_view best;
  std::size_t bestDistance = limit + 1;
  bool tie = false;
  for (std::string_view name : Names) {
    const std::size_t d = Distance(Word, name, limit);
    if (d == 0 || d > limit) continue;  // the same word in another case is no misspelling to point at
    if (d < bestDistance) {
      best = name;
      bestDistance = d;
      // A strictly nearer name cancels an earlier tie.
      tie = false;
    } else if (d == bestDistance && name != best) {
      tie = true;
    }
  }
  if (best.empty() || tie) return {};
  return "; did you mean '" + std::string(best) + "'?";
}

}  // namespace sc
