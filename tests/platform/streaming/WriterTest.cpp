/*
 * Checks the text that WriteComponent makes of a component tree. One expected text, Described,
 * serves twice: a tree built by hand must produce it, and reading it must give a tree that writes
 * it again. The other tests cover what is left out, references into another form, and the quoting
 * of strings, which the parser must be able to undo.
 */
#include "platform/streaming/Writer.h"

#include <gtest/gtest.h>

#include <string>

#include "Things.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/internal/Parser.h"

using namespace sc;

using namespace things;

namespace {

// A has no Visible or Shape line because both are at their defaults. B still shows an empty
// Caption and Lines, which have no default to compare with.
const char* const Described =
    "object F: TThingRoot\n"
    "  Caption = 'Form'\n"
    "  Main = A\n"
    "  object A: TThing\n"
    "    Count = 2\n"
    "    Marks = [mkOne, mkThree]\n"
    "    Color = clRed\n"
    "    Caption = 'x'#13#10'y'\n"
    "    Lines = (\n"
    "      'l1'\n"
    "      'it''s')\n"
    "    Font.Size = 10\n"
    "    Font.Name = 'Serif'\n"
    "    ParentFont = False\n"
    "    Buddy = B\n"
    "    OnClick = ThingClick\n"
    "    object A1: TGadget\n"
    "      Tag = 5\n"
    "    end\n"
    "    object TGadget\n"
    "    end\n"
    "  end\n"
    "  object B: TThing\n"
    "    Visible = False\n"
    "    Color = -5\n"
    "    Caption = ''\n"
    "    Lines = ()\n"
    "  end\n"
    "end\n";

class WriterTest : public ::testing::Test {
protected:
  void SetUp() override { RegisterThings(); }
  // Has no owner and no name at first, so a test that expects "object F" must set the name or read
  // it.
  TThingRoot root{nullptr};
};

TEST_F(WriterTest, WritesWhatDiffersFromTheDefaultsInDeclarationOrder) {
  root.SetName("F");
  root.SetCaption("Form");
  auto* a = TComponent::Create<TThing>(&root);
  a->SetName("A");
  a->SetParentComponent(&root);
  auto* b = TComponent::Create<TThing>(&root);
  b->SetName("B");
  b->SetParentComponent(&root);
  auto* a1 = TComponent::Create<TGadget>(&root);
  a1->SetName("A1");
  a1->SetTag(5);
  a1->SetParentComponent(a);
  // Stays unnamed on purpose, which gives the line "object TGadget" without a name or colon.
  TComponent::Create<TGadget>(&root)->SetParentComponent(a);
  // Set in another order than declared: the writer follows the declaration.
  a->SetOnClick(TNotifyEvent([](TObject*) {}, "ThingClick"));
  a->SetBuddy(b);
  // Also turns ParentFont off through the font's Changed. That is where "ParentFont = False" comes
  // from, and why the font is written at all.
  a->GetFont()->SetName("Serif");
  a->GetFont()->SetSize(10);
  a->SetLines({"l1", "it's"});
  a->SetCaption("x\r\ny");
  // 0xFF is in the colour table and comes out as clRed; the -5 given to b is not and stays a
  // number.
  a->SetColor(0xFF);
  // Given in reverse, yet written in enumerator order as [mkOne, mkThree].
  a->SetMarks({mkThree, mkOne});
  a->SetCount(2);
  b->SetColor(-5);
  b->SetVisible(false);
  root.SetMain(a);
  EXPECT_EQ(WriteComponent(root), Described);
}

// Neither root is named here, so the F in the output can only come from the text. The second pass
// starts from a fresh root, so nothing left over from the first can hide a loss.
TEST_F(WriterTest, ReadingWhatWasWrittenWritesTheSameText) {
  ReadForm(Described, "", root);
  std::string first = WriteComponent(root);
  EXPECT_EQ(first, Described);
  TThingRoot again(nullptr);
  ReadForm(first, "", again);
  EXPECT_EQ(WriteComponent(again), first);
}

TEST_F(WriterTest, SkipsWhatIsNotStoredOrNotBoundByName) {
  auto* a = TComponent::Create<TThing>(&root);
  a->SetName("A");
  a->SetParentComponent(&root);
  a->SetCaption("c");
  a->GetFont()->SetSize(30);
  a->SetParentFont(true);                       // the font is not stored then
  a->SetOnClick(TNotifyEvent([](TObject*) {}));  // bound in code: no name to write
  EXPECT_EQ(WriteComponent(root),
            "object TThingRoot\n"
            "  object A: TThing\n"
            "    Caption = 'c'\n"
            "    Lines = ()\n"
            "  end\n"
            "end\n");
}

TEST_F(WriterTest, ReferencesToAnotherFormAreQualified) {
  TThingRoot other(nullptr);
  other.SetName("Other");
  // Owned by other but given no parent: the prefix in Other.Far comes from the owner.
  auto* far = TComponent::Create<TThing>(&other);
  far->SetName("Far");
  root.SetName("F");
  root.SetMain(far);
  EXPECT_EQ(WriteComponent(root), "object F: TThingRoot\n  Main = Other.Far\nend\n");
  // The local other is destroyed before the fixture's root, so the reference is dropped while far
  // still exists.
  root.SetMain(nullptr);
}

TEST(QuoteStringTest, SpellsEveryStringSoThatItReadsBack) {
  struct TCase {
    std::string Text;
    const char* Spelled;
  };
  // Bytes below 32 become #n outside the quotes, so 0x1F gives #31, while 0x7F and higher bytes
  // stay inside as they are. The string with a zero byte passes its length, 3, or it would end
  // after "a".
  const TCase cases[] = {
      {"", "''"},
      {"abc", "'abc'"},
      {"it's", "'it''s'"},
      {"'", "''''"},
      {"a\r\nb", "'a'#13#10'b'"},
      {"\t", "#9"},
      {"\tx\n", "#9'x'#10"},
      {std::string("a\0b", 3), "'a'#0'b'"},
      {"caf\xC3\xA9", "'caf\xC3\xA9'"},
      {"\xFF", "'\xFF'"},
      {"\x1F ~\x7F", "#31' ~\x7F'"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(QuoteString(c.Text), c.Spelled);
    // Parses the expected spelling rather than QuoteString's result, so a fault in the parser
    // shows apart from one in the writer.
    EXPECT_EQ(TParser(c.Spelled).ParseValueText().Value, TValue::String(c.Text)) << c.Spelled;
  }
}

}  // namespace
