/*
 * Checks that an event can hold a handler that takes the sender as its own class instead of as
 * TObject*. The event converts the sender on each call and passes the other arguments through
 * unchanged.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"

using namespace sc;

namespace {

class TThing : public TComponent {
public:
  using TComponent::TComponent;
  std::string Said;
};
class TOther : public TComponent {
public:
  using TComponent::TComponent;
};

using TKeyLikeEvent = TEvent<TObject*, int&, bool>;

TEST(EventTest, AHandlerOfTheSendersOwnTypeGetsTheSender) {
  TComponent owner(nullptr);
  TThing* thing = TComponent::Create<TThing>(&owner);
  TNotifyEvent event = [](TThing& t) { t.Said = "typed"; };
  event(thing);
  EXPECT_EQ(thing->Said, "typed");

  TNotifyEvent plain = [](TObject* sender) { static_cast<TThing*>(sender)->Said = "plain"; };
  plain(thing);
  EXPECT_EQ(thing->Said, "plain");
}

TEST(EventTest, ATypedHandlerKeepsTheOtherArgumentsAndTheName) {
  TComponent owner(nullptr);
  TThing* thing = TComponent::Create<TThing>(&owner);
  // The int& must reach the handler as a reference, or the key set to 2 would be lost.
  TKeyLikeEvent event([](TThing& t, int& key, bool shift) { key = shift ? 2 : 1; }, "OnKey");
  int key = 0;
  event(thing, key, true);
  EXPECT_EQ(key, 2);
  EXPECT_EQ(event.Name(), "OnKey");

  // A plain function pointer is adapted just as a lambda is.
  void (*function)(TThing&) = [](TThing& t) { t.Said = "function"; };
  TNotifyEvent fromFunction = function;
  fromFunction(thing);
  EXPECT_EQ(thing->Said, "function");
}

TEST(EventTest, ASenderOfAnotherTypeOrNoneIsAnInvalidCast) {
  TComponent owner(nullptr);
  TOther* other = TComponent::Create<TOther>(&owner);
  bool called = false;
  // The handler takes a reference, so a null sender cannot be passed on either. Both calls throw
  // before the handler runs.
  TNotifyEvent event = [&](TThing&) { called = true; };
  EXPECT_THROW(event(other), EInvalidCast);
  EXPECT_THROW(event(nullptr), EInvalidCast);
  EXPECT_FALSE(called);
}

}  // namespace
