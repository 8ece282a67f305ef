#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Persistent.h"

namespace sc {

// A list of strings. The list itself is kept by the primitives below
// (GetCount, Get, Put, Add, Insert, Delete, Clear); a descendant that keeps
// its strings elsewhere (a list box) overrides them all and calls Changed.
// Descriptions write the list as `Items.Strings = ('a' 'b')`.
class TStrings : public TPersistent {
public:
  TStrings() = default;

  int Count() const { return GetCount(); }
  // Throws EListError "List index out of bounds (i)".
  const std::string& operator[](int Index) const { return Get(Index); }

  virtual int GetCount() const;
  virtual const std::string& Get(int Index) const;
  virtual void Put(int Index, const std::string& S);
  // Returns the index the string went to.
  virtual int Add(const std::string& S);
  // Index may be Count (appends).
  virtual void Insert(int Index, const std::string& S);
  virtual void Delete(int Index);
  virtual void Clear();

  // Compares without regard to ASCII case, as list lookups do; -1 when absent.
  int IndexOf(std::string_view S) const;

  std::vector<std::string> GetStrings() const;
  // Replaces the whole list; one OnChange.
  void SetStrings(const std::vector<std::string>& Lines);

  // Copies another TStrings; throws EConvertError for other classes.
  void Assign(const TPersistent& Source) override;

  // Between BeginUpdate and the matching EndUpdate changes are collected
  // into one OnChange at the end.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  TNotifyEvent OnChange;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  void Changed();
  // Throws EListError unless 0 <= Index < Limit.
  static void CheckIndex(int Index, int Limit);

private:
  std::vector<std::string> FList;
  int FUpdateCount = 0;
  bool FChangePending = false;
};

}  // namespace sc
