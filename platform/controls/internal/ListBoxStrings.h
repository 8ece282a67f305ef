#pragma once
#include <string>

#include "platform/controls/Strings.h"

namespace sc {

class TCustomListBox;

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// The items of a list box: every change goes through the list box's
// primitives, so descendants see each insertion and deletion.
class TListBoxStrings : public TStrings {
public:
  explicit TListBoxStrings(TCustomListBox& ListBox) : FListBox(ListBox) {}

  // Reading never restores recorded items: they are read where they wait.
  int GetCount() const override;
  const std::string& Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  int Add(const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;

private:
  TCustomListBox& FListBox;
};

#pragma GCC visibility pop

}  // namespace sc
