/*
 * Tests how components own, name and notify each other. TProbe appends each notification and its
 * own destruction to a log that the test supplies, so one comparison checks who was told, in which
 * order, and whether that came before or after the destructor ran. Create hands a new component to
 * its owner, Free takes it out and destroys it, and FreeNotification links two components that may
 * have different owners. A log must be declared before the probes that use it, because their
 * destructors still write to it. Further tests cover name rules, lookup, loading states and the
 * published Tag.
 */
#include "platform/core/Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"

using namespace sc;

namespace {

using TLog = std::vector<std::string>;

// Records what it hears and when it goes away.
class TProbe : public TComponent {
public:
  // The name is set in the constructor body, yet the insertion entry reads "Owner +B". So the
  // insertion is announced only after the object is fully built.
  TProbe(TComponent* AOwner, std::string name, TLog* log) : TComponent(AOwner), FLog(log) {
    SetName(name);
  }
  // The base part is still alive here, so name and owner can be read. The suffix tells whether the
  // owner link had already been cut at this point.
  ~TProbe() override {
    FLog->push_back("destroy " + GetName() + (GetOwner() ? " owned" : " unowned"));
  }
  // Logged before the base class acts on it. A trailing "!" marks a component that is already
  // being destroyed, as in "User -Menu!".
  void Notification(TComponent* AComponent, TOperation Operation) override {
    FLog->push_back(GetName() + (Operation == opInsert ? " +" : " -") + AComponent->GetName() +
                    (AComponent->ComponentState().Contains(csDestroying) ? "!" : ""));
    TComponent::Notification(AComponent, Operation);
  }
  using TComponent::Notification;

private:
  // Not owned; it must outlive the probe.
  TLog* FLog;
};

TEST(ComponentTest, CreateInsertsAndEveryOwnedComponentHearsIt) {
  TLog log;
  TProbe owner(nullptr, "Owner", &log);
  TProbe* a = TComponent::Create<TProbe>(&owner, "A", &log);
  log.clear();
  TProbe* b = TComponent::Create<TProbe>(&owner, "B", &log);
  // The owner hears first, then its components from last to first, the new one included.
  EXPECT_EQ(log, (TLog{"Owner +B", "B +B", "A +B"}));
  EXPECT_EQ(a->GetOwner(), &owner);
  EXPECT_EQ(b->GetOwner(), &owner);
  ASSERT_EQ(owner.ComponentCount(), 2);
  EXPECT_EQ(owner.Components(0), a);
  EXPECT_EQ(owner.Components(1), b);
}

TEST(ComponentTest, DestroyingTheOwnerFreesTheLastCreatedFirstWithoutNotifyingIt) {
  TLog log;
  {
    // Held in an inner block so that the owner dies while the log is still there to read.
    auto owner = std::make_unique<TProbe>(nullptr, "Owner", &log);
    TProbe* a = TComponent::Create<TProbe>(owner.get(), "A", &log);
    TComponent::Create<TProbe>(a, "A1", &log);
    TComponent::Create<TProbe>(owner.get(), "B", &log);
    TComponent::Create<TProbe>(owner.get(), "C", &log);
    log.clear();
  }
  // Each destructor logs before its base class frees the children, so Owner comes before C, B and
  // A, and A comes before A1. There are no "-" entries, since nobody is notified, and "unowned"
  // shows that the link to the owner is cut before each child is destroyed.
  EXPECT_EQ(log, (TLog{"destroy Owner unowned", "destroy C unowned", "destroy B unowned",
                       "destroy A unowned", "destroy A1 unowned"}));
}

TEST(ComponentTest, FreeNotifiesTheOwnerAndSiblingsThenDestroys) {
  TLog log;
  TProbe owner(nullptr, "Owner", &log);
  TComponent::Create<TProbe>(&owner, "A", &log);
  TProbe* b = TComponent::Create<TProbe>(&owner, "B", &log);
  TComponent::Create<TProbe>(&owner, "C", &log);
  log.clear();
  TComponent::Free(b);
  // B is still listed while the news goes round, so it hears of its own removal. The siblings are
  // told in reverse order, and destruction comes last.
  EXPECT_EQ(log, (TLog{"Owner -B", "C -B", "B -B", "A -B", "destroy B unowned"}));
  ASSERT_EQ(owner.ComponentCount(), 2);
  // C moved from index 2 to 1 to close the gap.
  EXPECT_EQ(owner.Components(1)->GetName(), "C");
  EXPECT_EQ(owner.FindComponent("B"), nullptr);
}

TEST(ComponentTest, FreeingAComponentWithoutOwnerIsAProgrammerError) {
  TComponent alone(nullptr);
  // Free needs an owner to take the component from. This one lives on the stack, so deleting it
  // would be wrong anyway.
  EXPECT_THROW(TComponent::Free(&alone), std::logic_error);
  // Null is ignored, as with delete.
  EXPECT_NO_THROW(TComponent::Free(nullptr));
}

TEST(ComponentTest, CreatingWithoutAnOwnerThrowsBeforeMakingAnything) {
  TLog log;
  try {
    TComponent::Create<TProbe>(nullptr, "A", &log);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("no owner"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(log.empty());  // nothing made, so nothing destroyed either
}

TEST(ComponentTest, DeletingAnOwnedComponentDirectlyLeavesNoDanglingEntry) {
  TLog log;
  TProbe owner(nullptr, "Owner", &log);
  TProbe* a = TComponent::Create<TProbe>(&owner, "A", &log);
  // The owner still lists the object while this pointer holds it too. Its destructor has to remove
  // the entry, or the owner would delete it again at the end of the test.
  std::unique_ptr<TComponent> taken(a);  // as if `delete` were called on it
  taken.reset();
  EXPECT_EQ(owner.ComponentCount(), 0);
}

// A menu on one form that a component of another form refers to.
class FreeNotificationTest : public ::testing::Test {
protected:
  // Members are destroyed in reverse order, so the log comes first to outlive both forms and the
  // components they own.
  TLog log;
  TProbe form1{nullptr, "Form1", &log};
  TProbe form2{nullptr, "Form2", &log};
  TProbe* menu = TComponent::Create<TProbe>(&form1, "Menu", &log);
  TProbe* user = TComponent::Create<TProbe>(&form2, "User", &log);
};

TEST_F(FreeNotificationTest, ThePartnerHearsOnceAcrossOwners) {
  user->FreeNotification(menu);
  user->FreeNotification(menu);  // no duplicate link
  log.clear();
  TComponent::Free(menu);
  // The partner hears it once, while the freed one is marked as destroying.
  EXPECT_EQ(log, (TLog{"Form1 -Menu", "Menu -Menu", "destroy Menu unowned", "User -Menu!"}));
  log.clear();
  TComponent::Free(user);  // the link is gone: nothing left to tell
  EXPECT_EQ(log, (TLog{"Form2 -User", "User -User", "destroy User unowned"}));
}

TEST_F(FreeNotificationTest, TheLinkIsMutual) {
  // Called on one side only, yet freeing that side tells the other.
  user->FreeNotification(menu);
  log.clear();
  TComponent::Free(user);
  EXPECT_EQ(log.back(), "Menu -User!");
  log.clear();
  TComponent::Free(menu);
  EXPECT_EQ(log, (TLog{"Form1 -Menu", "Menu -Menu", "destroy Menu unowned"}));
}

TEST(ComponentTest, RemoveFreeNotificationUnlinksBothSides) {
  TLog log;
  TProbe form(nullptr, "Form", &log);
  TProbe* a = TComponent::Create<TProbe>(&form, "A", &log);
  auto other = std::make_unique<TProbe>(nullptr, "Other", &log);
  a->FreeNotification(other.get());
  // The link was made from a's side and is undone from the other's. Other has no owner or
  // siblings, so a single log line proves that a heard nothing.
  other->RemoveFreeNotification(a);
  log.clear();
  other.reset();
  EXPECT_EQ(log, (TLog{"destroy Other unowned"}));
}

TEST(ComponentTest, SetNameAcceptsIdentifiersOnly) {
  struct TCase {
    const char* Name;
    bool Valid;
  };
  // An empty name is valid and means unnamed. A leading digit, punctuation, a space and a letter
  // outside ASCII are refused.
  const TCase cases[] = {{"Button1", true}, {"_x", true},  {"a_B9", true},  {"", true},
                         {"1abc", false},   {"a b", false}, {"a.b", false}, {"é", false},
                         {"a-b", false}};
  for (const TCase& c : cases) {
    TComponent comp(nullptr);
    if (c.Valid) {
      EXPECT_NO_THROW(comp.SetName(c.Name)) << c.Name;
      EXPECT_EQ(comp.GetName(), c.Name);
    } else {
      try {
        comp.SetName(c.Name);
        // ADD_FAILURE does not leave the function, so the remaining cases still run.
        ADD_FAILURE() << c.Name << " accepted";
      } catch (const EComponentError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + std::string(c.Name) + "' is not a valid component name");
      }
      // A refused name leaves the old one in place, here the empty one.
      EXPECT_EQ(comp.GetName(), "");
    }
  }
}

TEST(ComponentTest, SiblingNamesAreUniqueIgnoringCase) {
  TComponent owner(nullptr);
  TComponent* a = TComponent::Create<TComponent>(&owner);
  TComponent* b = TComponent::Create<TComponent>(&owner);
  a->SetName("Label1");
  try {
    b->SetName("LABEL1");
    ADD_FAILURE() << "duplicate accepted";
  } catch (const EComponentError& e) {
    // The message quotes the name that was asked for, not the spelling already in use.
    EXPECT_STREQ(e.what(), "A component named LABEL1 already exists");
  }
  EXPECT_EQ(b->GetName(), "");
  a->SetName("LABEL1");  // renaming itself is no clash
  EXPECT_EQ(a->GetName(), "LABEL1");
  // Empty names are exempt from the uniqueness rule: b and the component created next are both
  // unnamed.
  b->SetName("");
  EXPECT_NO_THROW(TComponent::Create<TComponent>(&owner)->SetName(""));
  TComponent other(nullptr);
  TComponent* elsewhere = TComponent::Create<TComponent>(&other);
  // Names need to be unique within one owner only.
  EXPECT_NO_THROW(elsewhere->SetName("Label1"));
}

TEST(ComponentTest, FindComponentIgnoresCaseAndComponentsChecksTheIndex) {
  TComponent owner(nullptr);
  TComponent* a = TComponent::Create<TComponent>(&owner);
  a->SetName("Panel1");
  EXPECT_EQ(owner.FindComponent("pANEL1"), a);
  EXPECT_EQ(owner.FindComponent("Panel2"), nullptr);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  // With one component, 1 is the first index past the end.
  for (int bad : {-1, 1}) {
    try {
      owner.Components(bad);
      ADD_FAILURE() << bad;
    } catch (const EListError& e) {
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(bad) + ")");
    }
  }
}

TEST(ComponentTest, FindComponentFollowsRenamesRemovalsAndDestruction) {
  TComponent owner(nullptr);
  TComponent* a = TComponent::Create<TComponent>(&owner);
  a->SetName("Old");
  a->SetName("New");
  EXPECT_EQ(owner.FindComponent("old"), nullptr);
  EXPECT_EQ(owner.FindComponent("NEW"), a);
  a->SetName("");
  EXPECT_EQ(owner.FindComponent("New"), nullptr);
  a->SetName("Again");
  // Ownership passes to taken, and the name must stop answering at once although the component
  // lives on.
  std::unique_ptr<TComponent> taken = owner.RemoveComponent(a);
  EXPECT_EQ(owner.FindComponent("Again"), nullptr);
  // Named while it belongs to no list: the new owner finds it on insertion.
  owner.InsertComponent(std::move(taken));
  EXPECT_EQ(owner.FindComponent("Again"), a);
  // The destructor must clear both the list entry and the name lookup; a stale lookup would return
  // a deleted object.
  delete a;  // deleted directly while owned
  EXPECT_EQ(owner.FindComponent("Again"), nullptr);
  EXPECT_EQ(owner.ComponentCount(), 0);
}

// Only InsertComponent can bring two components of one name together: the
// first in the list answers, and the other once the first has gone.
TEST(ComponentTest, WithClashingNamesTheFirstInOrderIsFound) {
  TComponent owner(nullptr), other(nullptr);
  TComponent* first = TComponent::Create<TComponent>(&owner);
  first->SetName("Twin");
  // Created under another owner because SetName would refuse TWIN next to Twin. InsertComponent
  // then brings them together without that check.
  TComponent* second = TComponent::Create<TComponent>(&other);
  second->SetName("TWIN");
  owner.InsertComponent(other.RemoveComponent(second));
  EXPECT_EQ(owner.FindComponent("twin"), first);
  TComponent::Free(first);
  EXPECT_EQ(owner.FindComponent("twin"), second);
}

// A component that only cares about partners it linked with FreeNotification.
class TLinkedOnly : public TProbe {
public:
  // Switched off in the constructor, so the component is already deaf to its siblings when the
  // tests start.
  TLinkedOnly(TComponent* AOwner, std::string name, TLog* log) : TProbe(AOwner, std::move(name), log) {
    SetHearsSiblings(false);
  }
  using TComponent::SetHearsSiblings;
};

TEST(ComponentTest, AComponentDeafToSiblingsStillHearsItsPartners) {
  TLog log;
  TProbe owner(nullptr, "Owner", &log);
  TProbe* a = TComponent::Create<TProbe>(&owner, "A", &log);
  TLinkedOnly* quiet = TComponent::Create<TLinkedOnly>(&owner, "Quiet", &log);
  TProbe* b = TComponent::Create<TProbe>(&owner, "B", &log);
  TProbe* c = TComponent::Create<TProbe>(&owner, "C", &log);
  quiet->FreeNotification(b);
  log.clear();
  TComponent::Free(c);
  // Quiet sits between A and B in the list but is left out.
  EXPECT_EQ(log, (TLog{"Owner -C", "C -C", "B -C", "A -C", "destroy C unowned"}));
  log.clear();
  TComponent::Free(b);
  // Quiet is passed over in the round of siblings and hears of B through its link alone, so its
  // entry comes last and carries the mark.
  EXPECT_EQ(log, (TLog{"Owner -B", "B -B", "A -B", "destroy B unowned", "Quiet -B!"}));
  // Listening again keeps the owner's order among the listeners.
  TProbe* d = TComponent::Create<TProbe>(&owner, "D", &log);
  quiet->SetHearsSiblings(true);
  log.clear();
  TComponent::Free(d);
  // Quiet rejoins at its old place between A and D. Had it been added at the end, its entry would
  // come before D's.
  EXPECT_EQ(log, (TLog{"Owner -D", "D -D", "Quiet -D", "A -D", "destroy D unowned"}));
  (void)a;
}

TEST(ComponentTest, LoadingStates) {
  TComponent c(nullptr);
  c.BeginLoading();
  EXPECT_EQ(c.ComponentState(), (TComponentState{csLoading, csReading}));
  // BeginLoading set both states. Reading is taken out by hand, and Loaded then removes the
  // loading state that is left.
  c.SetComponentState(csReading, false);
  c.Loaded();
  EXPECT_TRUE(c.ComponentState().Empty());
}

TEST(ComponentTest, ClassInfoPublishesTagButNotName) {
  const TClassInfo& info = TComponent::StaticClassInfo();
  EXPECT_EQ(info.Name(), "TComponent");
  EXPECT_EQ(info.Parent(), &TPersistent::StaticClassInfo());
  EXPECT_FALSE(info.CanCreate());
  // Tag is the single published property. Name is left out, so code that walks this list never
  // meets it.
  ASSERT_EQ(info.Properties().size(), 1u);
  const TPropInfo* tag = info.Properties()[0];
  EXPECT_EQ(tag->Name, "Tag");
  EXPECT_EQ(tag->Default, TValue::Integer(0));
  EXPECT_EQ(info.FindProperty("Name"), nullptr);
  TComponent c(nullptr);
  // Written through the property entry and read back both ways, so the entry and the plain getter
  // must reach the same field.
  tag->Set(c, TValue::Integer(-7));
  EXPECT_EQ(c.GetTag(), -7);
  EXPECT_EQ(tag->Get(c), TValue::Integer(-7));
  EXPECT_EQ(c.ClassName(), "TComponent");
}

}  // namespace
