#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/PropInfo.h"

namespace sc {

class TComponent;
class TObject;

// A handler of the root form that a description binds by name (OnClick = X).
struct TMethodInfo {
  std::string Name;
  std::function<void(TComponent& root, TObject* sender)> Call;
  // Components of the root, by name, that the handler works on: binding it
  // in a description that lacks one is an error at the binding.
  std::vector<std::string> Needs;
};

// A field of the root form that the reader fills with the component of that
// name; a read that fails clears it again with nullptr.
struct TFieldInfo {
  std::string Name;
  std::function<bool(TComponent& root, TComponent* value)> Assign;  // false: wrong class
};

// The published description of a class: its streamed properties in order
// (those its ancestors publish first, then its own section), the protected
// properties a descendant may publish by name, and, for forms, the handlers
// and fields a description binds by name.
class TClassInfo {
public:
  using TFactory = std::function<TComponent*(TComponent* owner)>;

  TClassInfo(std::string name, const TClassInfo* parent, TFactory factory,
             std::vector<TPropInfo> published, std::vector<TPropInfo> available = {});
  // The order list points into the sections: moving keeps them, copying would not.
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;
  TClassInfo(TClassInfo&&) = default;

  const std::string& Name() const { return FName; }
  const TClassInfo* Parent() const { return FParent; }
  bool InheritsFrom(const TClassInfo& other) const;
  bool CanCreate() const { return static_cast<bool>(FFactory); }
  // Creates an instance owned by `owner` (which must not be null).
  TComponent* Create(TComponent* owner) const { return FFactory(owner); }

  const std::vector<const TPropInfo*>& Properties() const { return FProperties; }
  const TPropInfo* FindProperty(std::string_view name) const;  // published, case-insensitive
  // A published or protected property of this class or an ancestor.
  const TPropInfo* FindAvailable(std::string_view name) const;

  std::vector<TMethodInfo> Methods;
  std::vector<TFieldInfo> Fields;
  const TMethodInfo* FindMethod(std::string_view name) const;
  const TFieldInfo* FindField(std::string_view name) const;

private:
  std::string FName;
  const TClassInfo* FParent;
  TFactory FFactory;
  std::vector<TPropInfo> FOwn;
  std::vector<TPropInfo> FAvailable;
  std::vector<const TPropInfo*> FProperties;
};

// In a published section: a property that an ancestor keeps protected (or
// publishes), published again at this place of the order.
TPropInfo Inherited(const TClassInfo& ancestor, std::string_view name);
// Several of them, in the order given.
std::vector<TPropInfo> InheritedAll(const TClassInfo& ancestor, std::initializer_list<std::string_view> names);
// One of them with another stored default.
TPropInfo InheritedWithDefault(const TClassInfo& ancestor, std::string_view name, TValue stored);

// Registry of the classes a description may name.
void RegisterClass(const TClassInfo& info);
const TClassInfo* FindClass(std::string_view name);
// The names of the registered classes, for messages.
std::vector<std::string_view> RegisteredClassNames();

bool SameText(std::string_view a, std::string_view b);

}  // namespace sc
