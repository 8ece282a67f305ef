/*
 * Exercises a string list through its edits, searches, index checks, update nesting, assignment
 * and published property. The fixture counts change notifications, so the tests can check both the
 * contents and how often a change was reported. Where the setup itself reports a change, the
 * counter is set back to zero before the part under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Strings.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/text/Font.h"

using namespace sc;

namespace {

using Lines = std::vector<std::string>;

class StringsTest : public ::testing::Test {
protected:
  StringsTest() {
    List.OnChange = TNotifyEvent([this](TObject* Sender) {
      EXPECT_EQ(Sender, &List);
      ++Changes;
    });
  }
  TStrings List;
  int Changes = 0;
};

TEST_F(StringsTest, EditsKeepOrderAndReportEachChange) {
  EXPECT_EQ(List.Add("b"), 0);
  EXPECT_EQ(List.Add("d"), 1);
  List.Insert(0, "a");
  List.Insert(2, "c");
  // Index 4 equals the count here, which is allowed and appends.
  List.Insert(4, "e");
  EXPECT_EQ(List.GetStrings(), (Lines{"a", "b", "c", "d", "e"}));
  List.Put(1, "B");
  List.Delete(3);
  EXPECT_EQ(List.GetStrings(), (Lines{"a", "B", "c", "e"}));
  EXPECT_EQ(List.Count(), 4);
  EXPECT_EQ(List[3], "e");
  // Five additions, one Put and one Delete make seven reports.
  EXPECT_EQ(Changes, 7);
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(Changes, 8);
  List.Clear();
  EXPECT_EQ(Changes, 8) << "clearing an empty list changes nothing";
}

TEST_F(StringsTest, IndexOfIgnoresCaseAndFindsTheFirst) {
  List.SetStrings({"Alpha", "beta", "ALPHA", ""});
  EXPECT_EQ(List.IndexOf("alpha"), 0);
  EXPECT_EQ(List.IndexOf("BETA"), 1);
  EXPECT_EQ(List.IndexOf(""), 3);
  // Whole strings are compared, so a mere prefix is not found.
  EXPECT_EQ(List.IndexOf("alph"), -1);
}

// One faulty call, with the index that the exception's message must name.
struct BadIndex {
  const char* Name;
  std::function<void(TStrings&)> Call;
  int Index;
};

TEST_F(StringsTest, BadIndexesThrowListErrorsAndChangeNothing) {
  const BadIndex cases[] = {
      {"read -1", [](TStrings& s) { (void)s[-1]; }, -1},
      {"read Count", [](TStrings& s) { (void)s[3]; }, 3},
      {"put Count", [](TStrings& s) { s.Put(3, "x"); }, 3},
      {"delete -1", [](TStrings& s) { s.Delete(-1); }, -1},
      {"delete Count", [](TStrings& s) { s.Delete(3); }, 3},
      {"insert past Count", [](TStrings& s) { s.Insert(4, "x"); }, 4},
      {"insert -1", [](TStrings& s) { s.Insert(-1, "x"); }, -1},
  };
  // With three strings, 3 is the first bad index for reading, Put and Delete, but for Insert it is
  // 4, since inserting at 3 would append.
  List.SetStrings({"a", "b", "c"});
  Changes = 0;
  for (const BadIndex& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      c.Call(List);
      // This failure does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "no exception";
    } catch (const EListError& e) {
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(c.Index) + ")");
    }
    EXPECT_EQ(List.GetStrings(), (Lines{"a", "b", "c"}));
  }
  EXPECT_EQ(Changes, 0);
}

TEST_F(StringsTest, UpdatesCollapseIntoOneChange) {
  List.BeginUpdate();
  List.Add("a");
  // Updates nest: the inner EndUpdate reports nothing, and the outer one reports both additions as
  // a single change.
  List.BeginUpdate();
  List.Add("b");
  List.EndUpdate();
  EXPECT_EQ(Changes, 0) << "still inside the outer update";
  List.EndUpdate();
  EXPECT_EQ(Changes, 1);
  List.BeginUpdate();
  List.EndUpdate();
  EXPECT_EQ(Changes, 1) << "an update without changes reports none";
  List.SetStrings({"x", "y", "z"});
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(List.GetStrings(), (Lines{"x", "y", "z"}));
}

TEST_F(StringsTest, AssignCopiesOtherListsOnly) {
  TStrings source;
  source.SetStrings({"one", "two"});
  List.Add("old");
  Changes = 0;
  List.Assign(source);
  EXPECT_EQ(List.GetStrings(), (Lines{"one", "two"}));
  EXPECT_EQ(Changes, 1);
  // Assigning a list to itself must keep its contents, which clearing the target before copying
  // would lose.
  List.Assign(List);
  EXPECT_EQ(List.GetStrings(), (Lines{"one", "two"}));
  TFont font;
  // A font is no string list, so the assignment throws and the old contents stay.
  EXPECT_THROW(List.Assign(font), EConvertError);
  EXPECT_EQ(List.GetStrings(), (Lines{"one", "two"}));
}

TEST_F(StringsTest, PublishesTheListAsStringsStoredWhenNotEmpty) {
  const TPropInfo* p = List.ClassInfo()->FindProperty("Strings");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Kind, TPropKind::Strings);
  EXPECT_FALSE(p->IsStored(List));
  // The doubled quote is plain data at this level: it is stored and read back with both
  // characters, not reduced to one.
  p->Set(List, TValue::List({TValue::String("first"), TValue::String("it''s")}));
  EXPECT_EQ(List.GetStrings(), (Lines{"first", "it''s"}));
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(p->IsStored(List));
  EXPECT_EQ(p->Get(List), TValue::List({TValue::String("first"), TValue::String("it''s")}));
  // Both the value and its elements are checked: a bare integer is refused, and so is a list
  // holding one.
  EXPECT_THROW(p->Set(List, TValue::Integer(3)), EConvertError);
  EXPECT_THROW(p->Set(List, TValue::List({TValue::Integer(3)})), EConvertError);
}

}  // namespace
