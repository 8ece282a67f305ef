/*
 * Keeps list items in a live vector and, while the window is gone, in a recording. The editing and
 * sorting methods work on the live vector alone, whereas Count and Text read the recording as long
 * as one exists. Record starts that time and TakeRecording ends it; neither touches the live
 * items.
 */
#include "platform/controls/ListBoxItemStore.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace sc {

namespace {

// Bytes go through unsigned char because tolower is undefined for most negative values; a text
// that is a prefix of the other sorts first.
int CompareText(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int x = std::tolower(static_cast<unsigned char>(a[i]));
    int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

void TListBoxItemStore::Insert(int Index, const std::string& Text) {
  FLive.insert(FLive.begin() + Index, TItem{Text});
}

void TListBoxItemStore::Erase(int Index) { FLive.erase(FLive.begin() + Index); }

// The binary search needs a list already sorted: in a, B, b, c the text B gets index 3.
int TListBoxItemStore::SortedPosition(const std::string& Text) const {
  auto at = std::upper_bound(FLive.begin(), FLive.end(), Text,
                             [](const std::string& s, const TItem& item) { return CompareText(s, item.Text) < 0; });
  return static_cast<int>(at - FLive.begin());
}

void TListBoxItemStore::Sort() {
  std::stable_sort(FLive.begin(), FLive.end(),
                   [](const TItem& a, const TItem& b) { return CompareText(a.Text, b.Text) < 0; });
}

int TListBoxItemStore::Count() const {
  return static_cast<int>(FRecording ? FRecording->Items.size() : FLive.size());
}

const std::string& TListBoxItemStore::Text(int Index) const {
  const auto& items = FRecording ? FRecording->Items : FLive;
  return items[static_cast<std::size_t>(Index)].Text;
}

void TListBoxItemStore::Record(TRecording Recording) {
  FRecording = std::make_unique<TRecording>(std::move(Recording));
}

// Dereferences the recording, so Recorded must hold; afterwards Count and Text read the live items
// again.
TListBoxItemStore::TRecording TListBoxItemStore::TakeRecording() {
  TRecording recording = std::move(*FRecording);
  FRecording.reset();
  return recording;
}

}  // namespace sc
