/*
 * Holds a string list and announces its changes through OnChange. Put, Insert and Delete check the
 * index, change the vector and then call Changed, which fires at once or, inside an update block,
 * marks a change as pending until the outermost EndUpdate. SetStrings, Assign and IndexOf go
 * through the virtual primitives, so they also work for a descendant that stores its strings
 * elsewhere.
 */
#include "platform/controls/Strings.h"

#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"

namespace sc {

void TStrings::CheckIndex(int Index, int Limit) {
  if (Index < 0 || Index >= Limit) ListIndexError(Index);
}

int TStrings::GetCount() const { return static_cast<int>(FList.size()); }

const std::string& TStrings::Get(int Index) const {
  CheckIndex(Index, GetCount());
  return FList[static_cast<std::size_t>(Index)];
}

void TStrings::Put(int Index, const std::string& S) {
  CheckIndex(Index, GetCount());
  FList[static_cast<std::size_t>(Index)] = S;
  Changed();
}

int TStrings::Add(const std::string& S) {
  int index = GetCount();
  Insert(index, S);
  return index;
}

void TStrings::Insert(int Index, const std::string& S) {
  // The limit is one past the count: with 3 strings, index 3 appends and index 4 throws.
  CheckIndex(Index, GetCount() + 1);
  FList.insert(FList.begin() + Index, S);
  Changed();
}

void TStrings::Delete(int Index) {
  CheckIndex(Index, GetCount());
  FList.erase(FList.begin() + Index);
  Changed();
}

void TStrings::Clear() {
  if (FList.empty()) return;
  FList.clear();
  Changed();
}

int TStrings::IndexOf(std::string_view S) const {
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (SameText(Get(i), S)) return i;
  return -1;
}

std::vector<std::string> TStrings::GetStrings() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(GetCount()));
  for (int i = 0, n = GetCount(); i < n; ++i) lines.push_back(Get(i));
  return lines;
}

void TStrings::SetStrings(const std::vector<std::string>& Lines) {
  BeginUpdate();
  try {
    Clear();
    for (const std::string& line : Lines) Add(line);
  } catch (...) {
    // Closes the block on failure too; otherwise the count would stay above 0 and later changes
    // would never be reported.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::Assign(const TPersistent& Source) {
  if (const auto* source = dynamic_cast<const TStrings*>(&Source)) {
    if (source != this) SetStrings(source->GetStrings());
    return;
  }
  TPersistent::Assign(Source);
}

void TStrings::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FChangePending) {
    // Cleared before the call, so an empty BeginUpdate and EndUpdate pair inside the handler does
    // not fire it again.
    FChangePending = false;
    if (OnChange) OnChange(this);
  }
}

void TStrings::Changed() {
  if (FUpdateCount > 0) {
    FChangePending = true;
    return;
  }
  if (OnChange) OnChange(this);
}

const TClassInfo& TStrings::StaticClassInfo() {
  static const TClassInfo info(
      "TStrings", &TPersistent::StaticClassInfo(), nullptr,
      {StringsProp("Strings", &TStrings::GetStrings, &TStrings::SetStrings)
           .StoredWhen([](const TPersistent& o) { return static_cast<const TStrings&>(o).Count() > 0; })});
  return info;
}

}  // namespace sc
