#include "platform/core/Component.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"

namespace sc {

namespace {
bool IsValidIdent(const std::string& s) {
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (s.empty() || !alpha(s[0])) return false;
  return std::all_of(s.begin() + 1, s.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

void Unlink(std::vector<TComponent*>& list, TComponent* c) {
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
}  // namespace

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {}

TComponent::~TComponent() {
  FComponentState.Include(csDestroying);
  while (!FFreeNotifies.empty()) {
    TComponent* partner = FFreeNotifies.back();
    partner->Notification(this, opRemove);
    // An override may not have called the inherited Notification.
    Unlink(partner->FFreeNotifies, this);
    Unlink(FFreeNotifies, partner);
  }
  DestroyComponents();
  // Deleted directly while still owned: the owner must not free it again.
  if (FOwner) {
    auto& siblings = FOwner->FComponents;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    if (it != siblings.end()) {
      (void)it->release();
      siblings.erase(it);
    }
  }
}

void TComponent::Free(TComponent* component) {
  if (!component) return;
  if (!component->FOwner) throw std::logic_error("TComponent::Free needs an owned component");
  std::unique_ptr<TComponent> owned = component->FOwner->RemoveComponent(component);
}

void TComponent::SetName(const std::string& NewName) {
  if (NewName == FName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  if (!NewName.empty() && FOwner) {
    TComponent* same = FOwner->FindComponent(NewName);
    if (same && same != this) throw EComponentError("A component named " + NewName + " already exists");
  }
  FName = NewName;
}

void ListIndexError(int Index) { throw EListError("List index out of bounds (" + std::to_string(Index) + ")"); }

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    ListIndexError(Index);
  return FComponents[static_cast<std::size_t>(Index)].get();
}

TComponent* TComponent::FindComponent(std::string_view Name) const {
  if (Name.empty()) return nullptr;
  for (const auto& c : FComponents)
    if (SameText(c->FName, Name)) return c.get();
  return nullptr;
}

void TComponent::SetComponentState(TComponentStateFlag flag, bool on) {
  if (on)
    FComponentState.Include(flag);
  else
    FComponentState.Exclude(flag);
}

void TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  TComponent* c = component.get();
  c->FOwner = this;
  FComponents.push_back(std::move(component));
  Notification(c, opInsert);
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* component) {
  Notification(component, opRemove);
  auto it = std::find_if(FComponents.begin(), FComponents.end(),
                         [&](const auto& p) { return p.get() == component; });
  if (it == FComponents.end()) return nullptr;
  std::unique_ptr<TComponent> owned = std::move(*it);
  FComponents.erase(it);
  owned->FOwner = nullptr;
  return owned;
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
    FFreeNotifies.push_back(component);
  auto& theirs = component->FFreeNotifies;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  Unlink(FFreeNotifies, component);
  Unlink(component->FFreeNotifies, this);
}

std::vector<TComponent*> TComponent::GetChildren(TComponent* Root) const { return {}; }

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::BeginLoading() {
  FComponentState.Include(csLoading);
  FComponentState.Include(csReading);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  // A handler may free owned components: keep the index inside the list.
  for (int i = ComponentCount() - 1; i >= 0; --i) {
    if (i >= ComponentCount()) i = ComponentCount() - 1;
    if (i < 0) break;
    FComponents[static_cast<std::size_t>(i)]->Notification(AComponent, Operation);
  }
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    std::unique_ptr<TComponent> last = std::move(FComponents.back());
    FComponents.pop_back();
    last->FOwner = nullptr;
  }
}

const TClassInfo& TComponent::StaticClassInfo() {
  static const TClassInfo info("TComponent", &TPersistent::StaticClassInfo(), nullptr,
                               {IntegerProp("Tag", &TComponent::GetTag, &TComponent::SetTag, 0)});
  return info;
}

}  // namespace sc
