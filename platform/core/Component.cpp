/*
 * Implements ownership, naming and notification among components. InsertComponent enters a
 * component in FComponents, the name index and the listeners before announcing it, while
 * RemoveComponent announces first and takes it out afterwards. FOwner is set from construction on,
 * but FInOwnerList tells whether the owner's lists really hold the component. Links made by
 * FreeNotification are stored on both sides, so whichever partner goes first can tell the other.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"

namespace sc {

namespace {
// Letters and underscore may come first, digits only later: Edit1 passes, 1Edit and the empty
// string fail.
bool IsValidIdent(const std::string& s) {
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (s.empty() || !alpha(s[0])) return false;
  return std::all_of(s.begin() + 1, s.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

void Unlink(std::vector<TComponent*>& list, TComponent* c) {
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

// Folds the same ASCII letters as SameText, so names that compare equal share one index key.
std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

// The last inserted are the likeliest to go: search from the back.
template <class List, class Pred>
auto FindLast(List& list, Pred pred) {
  // The base of a reverse iterator lies one past its element, hence the step forward before
  // converting.
  auto it = std::find_if(list.rbegin(), list.rend(), pred);
  return it == list.rend() ? list.end() : std::next(it).base();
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
    // The partner must leave the list here, or the loop would meet it again and not end.
    Unlink(FFreeNotifies, partner);
  }
  DestroyComponents();
  // Deleted directly while still owned: the owner must not free it again.
  if (FOwner && FInOwnerList) {
    // RemoveComponent and DestroyComponents clear FOwner beforehand, so a component freed through
    // them skips this step.
    auto& siblings = FOwner->FComponents;
    auto it = FindLast(siblings, [&](const auto& p) { return p.get() == this; });
    if (it != siblings.end()) {
      (void)it->release();
      siblings.erase(it);
    }
    FOwner->Detach(this);
  }
}

void TComponent::NoOwner() {
  throw std::invalid_argument("TComponent::Create: no owner (nullptr); a component needs one to free it");
}

void TComponent::Free(TComponent* component) {
  if (!component) return;
  if (!component->FOwner) throw std::logic_error("TComponent::Free needs an owned component");
  // The component is destroyed when this pointer goes out of scope, after the removal was
  // announced and FOwner cleared.
  std::unique_ptr<TComponent> owned = component->FOwner->RemoveComponent(component);
}

void TComponent::SetName(const std::string& NewName) {
  if (NewName == FName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  if (!NewName.empty() && FOwner) {
    // The search ignores case, so edit1 clashes with a sibling Edit1, yet a component may change
    // the case of its own name. The exceptions come before any change, so a refused name leaves
    // the old one in force.
    TComponent* same = FOwner->FindComponent(NewName);
    if (same && same != this) throw EComponentError("A component named " + NewName + " already exists");
  }
  // The index key is derived from FName, so the old entry has to go before the name changes.
  if (FOwner && FInOwnerList) FOwner->UnindexName(this);
  FName = NewName;
  if (FOwner && FInOwnerList) FOwner->IndexName(this);
}

void TComponent::IndexName(TComponent* component) {
  if (component->FName.empty()) return;
  auto [it, added] = FNameIndex.try_emplace(Folded(component->FName), component);
  // The earlier component keeps the entry. The flag stays set from then on and makes UnindexName
  // look for a namesake.
  if (!added && it->second != component) FNamesClash = true;
}

void TComponent::UnindexName(TComponent* component) {
  if (component->FName.empty()) return;
  auto it = FNameIndex.find(Folded(component->FName));
  // A component hidden behind a namesake has no entry, and the namesake's must stay.
  if (it == FNameIndex.end() || it->second != component) return;
  FNameIndex.erase(it);
  if (!FNamesClash) return;
  // Another one of that name may be left: the first in order now answers.
  for (const auto& c : FComponents)
    if (c.get() != component && SameText(c->FName, component->FName)) {
      FNameIndex.emplace(Folded(c->FName), c.get());
      break;
    }
}

// Forgets an owned component that is leaving the list.
void TComponent::Detach(TComponent* component) {
  UnindexName(component);
  if (component->FHearsSiblings) {
    auto it = FindLast(FListeners, [&](TComponent* c) { return c == component; });
    if (it != FListeners.end()) FListeners.erase(it);
  }
  component->FInOwnerList = false;
}

void TComponent::SetHearsSiblings(bool Value) {
  if (Value == FHearsSiblings) return;
  FHearsSiblings = Value;
  // Before insertion only the flag is set; InsertComponent reads it when it fills FListeners.
  if (!FOwner || !FInOwnerList) return;
  auto& listeners = FOwner->FListeners;
  if (!Value) {
    Unlink(listeners, this);
    return;
  }
  // Keep the owner's order: after the listeners that precede this one.
  auto pos = listeners.begin();
  // With components A, B, C and listeners A, C, enabling B passes A, stops at B and inserts before
  // C.
  for (const auto& c : FOwner->FComponents) {
    if (c.get() == this) break;
    if (pos != listeners.end() && *pos == c.get()) ++pos;
  }
  listeners.insert(pos, this);
}

void ListIndexError(int Index) { throw EListError("List index out of bounds (" + std::to_string(Index) + ")"); }

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    ListIndexError(Index);
  return FComponents[static_cast<std::size_t>(Index)].get();
}

TComponent* TComponent::FindComponent(std::string_view Name) const {
  if (Name.empty()) return nullptr;
  auto it = FNameIndex.find(Folded(Name));
  return it == FNameIndex.end() ? nullptr : it->second;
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
  c->FInOwnerList = true;
  // Indexed and listed before the announcement, so handlers can find the component by name and it
  // hears of its own insertion unless it opted out.
  IndexName(c);
  if (c->FHearsSiblings) FListeners.push_back(c);
  Notification(c, opInsert);
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* component) {
  // Announced while the component is still complete and owned. The search comes afterwards because
  // a handler may change FComponents; a component no longer found there yields nullptr.
  Notification(component, opRemove);
  auto it = FindLast(FComponents, [&](const auto& p) { return p.get() == component; });
  if (it == FComponents.end()) return nullptr;
  std::unique_ptr<TComponent> owned = std::move(*it);
  FComponents.erase(it);
  Detach(owned.get());
  owned->FOwner = nullptr;
  return owned;
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
    FFreeNotifies.push_back(component);
  // The link is entered on both sides, once each, so that either destructor finds the other
  // partner.
  auto& theirs = component->FFreeNotifies;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  Unlink(FFreeNotifies, component);
  Unlink(component->FFreeNotifies, this);
}

std::vector<TComponent*> TComponent::GetChildren(TComponent* Root) const { return {}; }

// Clears csLoading only; csReading, also set by BeginLoading, remains.
void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::BeginLoading() {
  FComponentState.Include(csLoading);
  FComponentState.Include(csReading);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  // A handler may free owned components: keep the index inside the list.
  for (int i = static_cast<int>(FListeners.size()) - 1; i >= 0; --i) {
    // If a handler at index 4 shrinks the list to two entries, the loop arrives with 3 and
    // continues at 1.
    if (i >= static_cast<int>(FListeners.size())) i = static_cast<int>(FListeners.size()) - 1;
    if (i < 0) break;
    FListeners[static_cast<std::size_t>(i)]->Notification(AComponent, Operation);
  }
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    // Taken off the list and detached before it is destroyed at the end of this turn, so its
    // destructor does not reach back to the owner. Siblings get no opRemove from this loop;
    // partners linked by FreeNotification still do. Testing for empty each time allows for a
    // destructor that frees further siblings.
    std::unique_ptr<TComponent> last = std::move(FComponents.back());
    FComponents.pop_back();
    Detach(last.get());
    last->FOwner = nullptr;
  }
}

const TClassInfo& TComponent::StaticClassInfo() {
  // The nullptr factory makes CanCreate return false for this class.
  static const TClassInfo info("TComponent", &TPersistent::StaticClassInfo(), nullptr,
                               {IntegerProp("Tag", &TComponent::GetTag, &TComponent::SetTag, 0)});
  return info;
}

}  // namespace sc
