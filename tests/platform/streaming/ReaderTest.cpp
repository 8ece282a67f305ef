/*
 * Tests reading a whole description into live components, and setting single properties from text.
 * ReadForm fills a root the caller has made: it creates the nested components, runs their setters
 * in file order, connects references, event handlers and the root's fields, and finally calls
 * Loaded. SetPropertyByText does the same for one property of an existing component. The tests
 * look at the finished objects and, for the order of events, at the shared log the test classes
 * write to.
 */
#include "platform/streaming/Reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Things.h"
#include "platform/streaming/ReadError.h"

using namespace sc;

using namespace things;

namespace {

using TLines = std::vector<std::string>;

class ReaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterThings();
    // The log is shared between tests, so what an earlier one wrote has to go before a test
    // compares the whole of it.
    Log().clear();
  }
  // Gives null both for a name that is not there and for a component of another class, such as a
  // TGadget.
  TThing* Thing(const char* name) { return dynamic_cast<TThing*>(root.FindComponent(name)); }

  // gtest makes a new fixture object for each test, so each starts with an empty root.
  TThingRoot root{nullptr};
};

TEST_F(ReaderTest, EveryKindOfProperty) {
  ReadForm(
      "object Main: TThingRoot\n"
      "  Caption = 'Form'\n"
      "  object Thing1: TThing\n"
      "    Tag = -3\n"
      "    Shape = SHTRIANGLE\n"
      "    Count = 7\n"
      "    Visible = false\n"
      "    Marks = [mkThree, mkOne]\n"
      "    Color = clRed\n"
      "    Caption = 'it''s'#9'here'\n"
      "    Lines = (\n"
      "      'a'\n"
      "      ''\n"
      "      'c')\n"
      "  end\n"
      "  object Thing2: TThing\n"
      "    Color = $8000000F\n"
      "    Font.Size = 12\n"
      "    font.style = [mkTwo]\n"
      "  end\n"
      "end\n",
      "Things.form", root);
  // The root takes its name from the text, although the caller made it before reading.
  EXPECT_EQ(root.GetName(), "Main");
  EXPECT_EQ(root.GetCaption(), "Form");
  TThing* t1 = Thing("Thing1");
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t1->GetTag(), -3);
  EXPECT_EQ(t1->GetCount(), 7);
  EXPECT_FALSE(t1->GetVisible());
  // Written as SHTRIANGLE in the text: the names of enum values ignore case.
  EXPECT_EQ(t1->GetShape(), shTriangle);
  // The text lists mkThree first; the set compares equal whatever the order of its members.
  EXPECT_EQ(t1->GetMarks(), (TMarks{mkOne, mkThree}));
  EXPECT_EQ(t1->GetColor(), 0xFF);
  EXPECT_EQ(t1->GetCaption(), "it's\there");
  EXPECT_EQ(t1->GetLines(), (TLines{"a", "", "c"}));
  EXPECT_TRUE(t1->GetParentFont());
  TThing* t2 = Thing("Thing2");
  ASSERT_NE(t2, nullptr);
  // The value has the top bit set and is held as a negative int, so the expected constant needs
  // the same conversion.
  EXPECT_EQ(t2->GetColor(), static_cast<int>(0x8000000Fu));
  EXPECT_EQ(t2->GetFont()->GetSize(), 12);
  EXPECT_EQ(t2->GetFont()->GetStyle(), TMarks{mkTwo});
  EXPECT_FALSE(t2->GetParentFont());  // the sub-object's setter ran
}

TEST_F(ReaderTest, PropertiesAreSetInFileOrderThroughTheSetters) {
  struct TCase {
    const char* Body;
    int Count;
  };
  // Changing the shape starts the count again.
  const TCase cases[] = {{"Count = 3\n Shape = shSquare\n", 0}, {"Shape = shSquare\n Count = 3\n", 3}};
  // A local root is used because each case creates a component named A again.
  for (const TCase& c : cases) {
    TThingRoot form(nullptr);
    ReadForm(std::string("object F: TThingRoot\n object A: TThing\n") + c.Body + " end\nend", "", form);
    auto* a = dynamic_cast<TThing*>(form.FindComponent("A"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetCount(), c.Count) << c.Body;
  }
}

TEST_F(ReaderTest, NestingGivesParentsAndTheRootOwnsEverything) {
  ReadForm(
      "object F: TThingRoot\n"
      "  object A: TThing\n"
      "    object A1: TGadget\n"
      "      object A11: TThing\n"
      "      end\n"
      "    end\n"
      "    object A2: TThing\n"
      "    end\n"
      "  end\n"
      "  object B: TThing\n"
      "  end\n"
      "end\n",
      "", root);
  ASSERT_EQ(root.ComponentCount(), 5);
  TLines order;
  for (int i = 0; i < root.ComponentCount(); ++i) {
    order.push_back(root.Components(i)->GetName());
    EXPECT_EQ(root.Components(i)->GetOwner(), &root);
  }
  // Creation order is depth first, as in the text: A1 and its child A11 come before A2.
  EXPECT_EQ(order, (TLines{"A", "A1", "A11", "A2", "B"}));
  EXPECT_EQ(root.FindComponent("A11")->GetParentComponent(), root.FindComponent("A1"));
  EXPECT_EQ(root.FindComponent("A2")->GetParentComponent(), root.FindComponent("A"));
  EXPECT_EQ(root.FindComponent("B")->GetParentComponent(), &root);
  // Asks for direct children, so A1, A11 and A2 are missing although the root owns them.
  EXPECT_EQ(root.GetChildren(&root), (std::vector<TComponent*>{root.FindComponent("A"), root.FindComponent("B")}));
}

TEST_F(ReaderTest, ReferencesResolveAfterTheWholeTreeIncludingForwardOnes) {
  // Main and Thing1's Buddy name a component that comes further down, so they can't be looked up
  // at the moment they are read. Main also writes it as thing2, because component names ignore
  // case.
  ReadForm(
      "object F: TThingRoot\n"
      "  Main = thing2\n"
      "  object Thing1: TThing\n"
      "    Buddy = Thing2\n"
      "  end\n"
      "  object Thing2: TThing\n"
      "    Buddy = Thing1\n"
      "  end\n"
      "  object Thing3: TThing\n"
      "    Buddy = nil\n"
      "  end\n"
      "end\n",
      "", root);
  EXPECT_EQ(root.GetMain(), Thing("Thing2"));
  EXPECT_EQ(Thing("Thing1")->GetBuddy(), Thing("Thing2"));
  EXPECT_EQ(Thing("Thing2")->GetBuddy(), Thing("Thing1"));
  EXPECT_EQ(Thing("Thing3")->GetBuddy(), nullptr);
  // The field is filled because a component has its name; no property in the text sets it. Odd has
  // no such component and stays null.
  EXPECT_EQ(root.Thing1, Thing("Thing1"));  // the form's field
  EXPECT_EQ(root.Odd, nullptr);
}

TEST_F(ReaderTest, EventsBindToTheRootsHandlers) {
  ReadForm(
      "object F: TThingRoot\n"
      "  object A: TThing\n"
      "    OnClick = thingclick\n"
      "  end\n"
      "  object B: TThing\n"
      "    OnClick = OtherClick\n"
      "  end\n"
      "end\n",
      "", root);
  TThing* a = Thing("A");
  TThing* b = Thing("B");
  // An ASSERT, because the handler is called below and has to be bound.
  ASSERT_TRUE(a->GetOnClick());
  // The text says thingclick, but the bound handler gives the name as it was declared.
  EXPECT_EQ(a->GetOnClick().Name(), "ThingClick");
  // The argument is the sender, whose name the handler adds to Clicks, so the entries show which
  // handler ran for which component.
  a->GetOnClick()(a);
  b->GetOnClick()(b);
  EXPECT_EQ(root.Clicks, (TLines{"ThingClick A", "OtherClick B"}));
}

// The log shows the stages of a read. The three Count setters run first, with both L and R in
// their entries; the Loaded entries follow with L alone. A's entry already has buddy=B, though B
// comes later in the text, and the root's shows main=A and field=Thing1. Thing1 has no Count entry
// because its text sets none.
TEST_F(ReaderTest, LoadingStatesAndLoadedOrder) {
  ReadForm(
      "object F: TThingRoot\n"
      "  Main = A\n"
      "  object A: TThing\n"
      "    Count = 1\n"
      "    Buddy = B\n"
      "    object A1: TThing\n"
      "      Count = 2\n"
      "    end\n"
      "  end\n"
      "  object B: TThing\n"
      "    Count = 3\n"
      "  end\n"
      "  object Thing1: TThing\n"
      "  end\n"
      "end\n",
      "", root);
  // Loaded runs once every reference and field is set: the root first, then
  // in creation order; each has left csReading already and leaves csLoading.
  EXPECT_EQ(Log(), (TLines{"Count A=1 LR", "Count A1=2 LR", "Count B=3 LR", "Loaded F main=A field=Thing1 L",
                           "Loaded A buddy=B L", "Loaded A1 buddy=- L", "Loaded B buddy=- L",
                           "Loaded Thing1 buddy=- L"}));
  for (int i = 0; i < root.ComponentCount(); ++i) EXPECT_TRUE(root.Components(i)->ComponentState().Empty());
  EXPECT_TRUE(root.ComponentState().Empty());
}

TEST_F(ReaderTest, SetPropertyByTextAssignsOneValueLikeTheReader) {
  TThing* a = TComponent::Create<TThing>(&root);
  // The names matter: the Buddy and Main values below are looked up by them.
  a->SetName("A");
  TThing* b = TComponent::Create<TThing>(&root);
  b->SetName("B");
  SetPropertyByText(root, *a, "Count", "-5");
  SetPropertyByText(root, *a, "Font.Style", "[mkOne, mkTwo]");
  SetPropertyByText(root, *a, "Buddy", "B");
  SetPropertyByText(root, *a, "OnClick", "ThingClick");
  SetPropertyByText(root, *a, "Caption", "'x' + #10");
  // The root can be the target as well as the place where names are looked up.
  SetPropertyByText(root, root, "Main", "A");
  EXPECT_EQ(a->GetCount(), -5);
  EXPECT_EQ(a->GetFont()->GetStyle(), (TMarks{mkOne, mkTwo}));
  // Read straight after the calls: with a single value, no later step is needed to connect the
  // reference.
  EXPECT_EQ(a->GetBuddy(), b);
  EXPECT_EQ(a->GetCaption(), "x\n");
  EXPECT_EQ(root.GetMain(), a);
  a->GetOnClick()(a);
  EXPECT_EQ(root.Clicks, (TLines{"ThingClick A"}));
}

TEST_F(ReaderTest, SetPropertyByTextErrorsPointIntoTheValue) {
  TThing* a = TComponent::Create<TThing>(&root);
  struct TCase {
    const char* Path;
    const char* Value;
    int Line, Column;
    const char* Message;
  };
  const TCase cases[] = {
      {"Count", "  'x'", 1, 3, "wrong value for 'Count': expected an integer"},
      {"Count", "1 2", 1, 3, "expected end of text but found '2'"},
      {"Count", "", 1, 1, "expected a value but found end of file"},
      {"Buddy", " Nobody", 1, 2, "unknown component 'Nobody'"},
      {"OnClick", "Nope", 1, 1, "unknown handler 'Nope'"},
      {"Lines", "(\n 'a'\n 'b'", 3, 5, "expected ')' but found end of file"},
      {"Font.Weight", "1", 1, 6, "unknown property 'Weight' of TThingFont"},
      {"Colour", "clRed", 1, 1, "unknown property 'Colour' of TThing; did you mean 'Color'?"},
  };
  for (const TCase& c : cases) {
    try {
      SetPropertyByText(root, *a, c.Path, c.Value);
      ADD_FAILURE() << c.Path << " = " << c.Value << ": accepted";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.Message) << c.Value;
      EXPECT_EQ(e.Line(), c.Line) << c.Value;
      EXPECT_EQ(e.Column(), c.Column) << c.Value;
    }
  }
  // The text "1 2" begins with a usable number, yet Count must stay 0: a value is assigned after
  // its whole text has been accepted.
  EXPECT_EQ(a->GetCount(), 0);
}

}  // namespace
