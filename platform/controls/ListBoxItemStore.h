#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sc {

// The items of a list box's window: each one's text, its pointer-sized data
// slot and a tag for descendants. When the window goes, what it held waits
// in a recording for the next window; reading the items meanwhile reads the
// recording, so that reading never brings them back.
class TListBoxItemStore {
public:
  struct TItem {
    std::string Text;
    std::intptr_t Data = 0;
    int Tag = 0;
  };
  // What a window held when it went.
  struct TRecording {
    std::vector<TItem> Items;  // Data as GetItemData gave it
    int TopIndex = 0;
    int ItemIndex = -1;
  };

  // The window's list; callers check indexes with Holds.
  int LiveCount() const { return static_cast<int>(FLive.size()); }
  bool Holds(int Index) const { return Index >= 0 && Index < LiveCount(); }
  TItem& Item(int Index) { return FLive[static_cast<std::size_t>(Index)]; }
  const TItem& Item(int Index) const { return FLive[static_cast<std::size_t>(Index)]; }
  void Insert(int Index, const std::string& Text);
  void Erase(int Index);
  void Clear() { FLive.clear(); }
  // Sorted order is case-insensitive; equal texts keep the order they came in.
  // SortedPosition is where Text goes: after the items equal to it.
  int SortedPosition(const std::string& Text) const;
  void Sort();

  // The items as a reader sees them: the recording's while there is one.
  int Count() const;
  const std::string& Text(int Index) const;  // Index within Count

  bool Recorded() const { return FRecording != nullptr; }
  void Record(TRecording Recording);
  // Hands the recording over and forgets it; only while Recorded.
  TRecording TakeRecording();

private:
  std::vector<TItem> FLive;
  std::unique_ptr<TRecording> FRecording;
};

}  // namespace sc
