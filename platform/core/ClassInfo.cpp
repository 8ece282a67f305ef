/*
 * Builds class descriptions and keeps the registry that finds them by name. The constructor merges
 * the ancestor's property list with the class's own section, and the Inherited functions copy
 * ancestor properties for use in such a section. FProperties and the registry hold plain pointers,
 * so an ancestor's description must outlive its descendants' and a registered one must outlive its
 * use.
 */
#include "platform/core/ClassInfo.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace sc {

// Folds only ASCII letters, so the result does not depend on the locale; other bytes must match
// exactly.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent, TFactory factory,
                       std::vector<TPropInfo> published, std::vector<TPropInfo> available)
    : FName(std::move(name)),
      FParent(parent),
      FFactory(std::move(factory)),
      FOwn(std::move(published)),
      FAvailable(std::move(available)) {
  if (FParent) FProperties = FParent->Properties();
  // A property that an ancestor already publishes keeps its place in the
  // order and takes the descendant's description (a new default, say).
  for (const TPropInfo& own : FOwn) {
    // If the ancestor publishes A and B and this class B and C, the list becomes A, own B, C.
    auto same = std::find_if(FProperties.begin(), FProperties.end(),
                             [&](const TPropInfo* p) { return SameText(p->Name, own.Name); });
    if (same != FProperties.end())
      *same = &own;
    else
      FProperties.push_back(&own);
  }
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  // The walk begins at the class itself, so a class inherits from itself.
  for (const TClassInfo* c = this; c; c = c->FParent)
    if (c == &other) return true;
  return false;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
  for (const TPropInfo* p : FProperties)
    if (SameText(p->Name, name)) return p;
  return nullptr;
}

const TPropInfo* TClassInfo::FindAvailable(std::string_view name) const {
  // The nearest class wins: its own sections are searched, published before protected, before the
  // parent is asked.
  for (const std::vector<TPropInfo>* section : {&FOwn, &FAvailable})
    for (const TPropInfo& p : *section)
      if (SameText(p.Name, name)) return &p;
  return FParent ? FParent->FindAvailable(name) : nullptr;
}

// Searches this class only; the parent's handlers are not consulted.
const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
  for (const TMethodInfo& m : Methods)
    if (SameText(m.Name, name)) return &m;
  return nullptr;
}

const TFieldInfo* TClassInfo::FindField(std::string_view name) const {
  for (const TFieldInfo& f : Fields)
    if (SameText(f.Name, name)) return &f;
  return nullptr;
}

TPropInfo Inherited(const TClassInfo& ancestor, std::string_view name) {
  const TPropInfo* p = ancestor.FindAvailable(name);
  if (!p)
    throw std::logic_error(ancestor.Name() + " has no property " + std::string(name) +
                           " to publish");
  return *p;
}

std::vector<TPropInfo> InheritedAll(const TClassInfo& ancestor, std::initializer_list<std::string_view> names) {
  std::vector<TPropInfo> props;
  props.reserve(names.size());
  for (std::string_view name : names) props.push_back(Inherited(ancestor, name));
  return props;
}

TPropInfo InheritedWithDefault(const TClassInfo& ancestor, std::string_view name, TValue stored) {
  TPropInfo p = Inherited(ancestor, name);
  // Only the copy gets the new default; the ancestor's description keeps its own.
  p.Default = std::move(stored);
  return p;
}

namespace {
std::vector<const TClassInfo*>& Registry() {
  // Created on first use, so classes can be registered during static initialization of other
  // source files.
  static std::vector<const TClassInfo*> classes;
  return classes;
}
}  // namespace

void RegisterClass(const TClassInfo& info) {
  auto& classes = Registry();
  // Registering the same name again replaces the entry in place. The match is exact here but
  // ignores case in FindClass, so of two names differing only in case the earlier entry is found.
  for (const TClassInfo*& c : classes)
    if (c->Name() == info.Name()) {
      c = &info;
      return;
    }
  classes.push_back(&info);
}

std::vector<std::string_view> RegisteredClassNames() {
  std::vector<std::string_view> names;
  // The views point into the descriptions' names and are valid only as long as those are.
  for (const TClassInfo* c : Registry()) names.push_back(c->Name());
  return names;
}

const TClassInfo* FindClass(std::string_view name) {
  for (const TClassInfo* c : Registry())
    if (SameText(c->Name(), name)) return c;
  return nullptr;
}

}  // namespace sc
