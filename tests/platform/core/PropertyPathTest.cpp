/*
 * Resolves dotted property paths against a small object tree and checks either the property and
 * object reached, or the error text and offset. TTree offers an integer and three class properties
 * whose getters give a leaf, give null or throw, so one table covers success and the ways a walk
 * can stop. Names match without regard to case, and an error names the class where the walk
 * stopped.
 */
#include "platform/core/PropertyPath.h"

#include <gtest/gtest.h>

#include "platform/core/ClassInfo.h"
#include "platform/core/Persistent.h"

using namespace sc;

namespace {

class TLeaf : public TPersistent {
public:
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info("TLeaf", &TPersistent::StaticClassInfo(), {},
                                 {IntegerProp("Size", &TLeaf::GetSize, &TLeaf::SetSize, 0)});
    return info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
  int GetSize() const { return 0; }
  void SetSize(int) {}
};

class TTree : public TPersistent {
public:
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info("TTree", &TPersistent::StaticClassInfo(), {},
                                 {IntegerProp("Count", &TTree::GetCount, &TTree::SetCount, 0),
                                  ClassProp("Leaf", &TTree::GetLeaf), ClassProp("Missing", &TTree::GetMissing),
                                  ClassProp("Broken", &TTree::GetBroken)});
    return info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
  int GetCount() const { return 0; }
  void SetCount(int) {}
  TLeaf* GetLeaf() const { return &FLeaf; }
  TLeaf* GetMissing() const { return nullptr; }
  // The path walk has to catch this and return its text as the Error, since the test calls it with
  // no try block.
  TLeaf* GetBroken() const { throw EInvalidOperation("no leaf yet"); }

  mutable TLeaf FLeaf;
};

// Offset is where the offending name starts in Path: in "Leaf.Nme" the name after the dot starts
// at 5.
struct TPathCase {
  const char* Path;
  const char* Prop;  // nullptr: refused
  const char* Error;
  std::size_t Offset;
};

TEST(PropertyPathTest, WalksClassPropertiesToTheLastName) {
  const TPathCase cases[] = {
      {"Count", "Count", "", 0},
      {"leaf.SIZE", "Size", "", 0},
      {"Colour", nullptr, "unknown property 'Colour' of TTree", 0},
      {"Leaf.Nme", nullptr, "unknown property 'Nme' of TLeaf", 5},
      {"Leaf.C\xC3\xA4", nullptr, "unknown property 'C\\xC3\\xA4' of TLeaf", 5},
      {"Leaf..Size", nullptr, "unknown property '' of TLeaf", 5},
      {"Count.X", nullptr, "property 'Count' of TTree has no sub-properties", 0},
      {"Leaf.Size.X", nullptr, "property 'Size' of TLeaf has no sub-properties", 5},
      {"Missing.Size", nullptr, "property 'Missing' of TTree is not assigned", 0},
      {"Broken.Size", nullptr, "no leaf yet", 0},
  };
  TTree tree;
  for (const TPathCase& c : cases) {
    SCOPED_TRACE(c.Path);
    const TPropertyPath found = FindPropertyPath(tree, c.Path);
    if (c.Prop) {
      ASSERT_NE(found.Prop, nullptr) << found.Error;
      EXPECT_EQ(found.Prop->Name, c.Prop);
      // The lower-case 'l' marks "leaf.SIZE", the one successful path that ends on the leaf; a new
      // success case has to keep to this.
      EXPECT_EQ(found.Object, c.Path[0] == 'l' ? static_cast<TPersistent*>(&tree.FLeaf) : &tree);
    } else {
      EXPECT_EQ(found.Prop, nullptr);
      EXPECT_EQ(found.Error, c.Error);
      EXPECT_EQ(found.ErrorOffset, c.Offset);
    }
  }
}

}  // namespace
