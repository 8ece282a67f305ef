#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Persistent.h"
#include "platform/core/Set.h"

namespace sc {

enum TOperation { opInsert, opRemove };
enum TComponentStateFlag { csLoading, csReading, csWriting, csDestroying, csDesigning, csUpdating };
using TComponentState = TSet<TComponentStateFlag>;

// Owns the components created with it as owner and frees them when it is
// freed (the last created first). Every owned component hears of every
// insertion and removal among its owner's components (Notification),
// unless it opted out with SetHearsSiblings(false).
class TComponent : public TPersistent {
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  // Creates a T owned by AOwner and returns it; the owner frees it.
  // Without an owner nothing would keep it: std::invalid_argument.
  template <class T, class... Args>
  static T* Create(TComponent* AOwner, Args&&... args) {
    if (!AOwner) NoOwner();
    auto owned = std::make_unique<T>(AOwner, std::forward<Args>(args)...);
    T* result = owned.get();
    AOwner->InsertComponent(std::move(owned));
    return result;
  }
  // Frees a component: through its owner when it has one.
  static void Free(TComponent* component);

  TComponent* GetOwner() const { return FOwner; }
  const std::string& GetName() const { return FName; }
  virtual void SetName(const std::string& NewName);
  int GetTag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const;
  TComponent* FindComponent(std::string_view Name) const;

  TComponentState ComponentState() const { return FComponentState; }
  void SetComponentState(TComponentStateFlag flag, bool on);

  // Takes ownership of a component whose owner is this one.
  void InsertComponent(std::unique_ptr<TComponent> component);
  // Gives up ownership (the caller frees it).
  std::unique_ptr<TComponent> RemoveComponent(TComponent* component);

  // Asks to be told when `component` goes away, also across owners.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // The parent in a description's nesting (a control's parent, a menu item's menu).
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* Value) {}
  virtual bool HasParent() const { return false; }
  // The components written nested inside this one, in order.
  virtual std::vector<TComponent*> GetChildren(TComponent* Root) const;

  // Called once after a description has set all properties of the whole tree.
  virtual void Loaded();
  void BeginLoading();  // sets csLoading and csReading

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // A component that only reacts to partners linked with FreeNotification
  // need not hear each insertion and removal among its siblings: without
  // it, making and freeing n siblings costs O(n), not O(n^2).
  void SetHearsSiblings(bool Value);
  // Frees every owned component, the last created first.
  void DestroyComponents();

private:
  [[noreturn]] static void NoOwner();
  TComponent* FOwner;
  std::string FName;
  int FTag = 0;
  TComponentState FComponentState;
  std::vector<std::unique_ptr<TComponent>> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  // The owned components that hear Notification, in the order they were inserted.
  std::vector<TComponent*> FListeners;
  // Owned components by name folded to lower case: the first in FComponents
  // order when names clash (possible only through InsertComponent).
  std::unordered_map<std::string, TComponent*> FNameIndex;
  bool FNamesClash = false;
  bool FInOwnerList = false;
  bool FHearsSiblings = true;

  void IndexName(TComponent* component);
  void UnindexName(TComponent* component);
  void Detach(TComponent* component);
};

}  // namespace sc
