/*
 * Tests copying between persistent objects and the class names they report. Assign on a target
 * that does not know the source turns to the source's AssignTo; if that cannot help either, an
 * EConvertError names both classes.
 */
#include "platform/core/Persistent.h"

#include <gtest/gtest.h>

#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"

using namespace sc;

namespace coretest {

class TPlain : public TPersistent {
public:
  // Null stands for a class without a description, which forces the fallback to the C++ name.
  const TClassInfo* ClassInfo() const override { return nullptr; }
};

class TColorBox : public TPersistent {
public:
  int FValue = 0;
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info("TColorBox", &TPersistent::StaticClassInfo(), nullptr, {});
    return info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
};

// Knows how to copy itself into a TColorBox, as a source that the target does not know.
class TPaint : public TPersistent {
public:
  int FValue = 0;
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info("TPaint", &TPersistent::StaticClassInfo(), nullptr, {});
    return info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  // Returns true once the copy is done. Other targets go to the base class.
  bool AssignTo(TPersistent& Dest) const override {
    if (auto* box = dynamic_cast<TColorBox*>(&Dest)) {
      box->FValue = FValue;
      return true;
    }
    return TPersistent::AssignTo(Dest);
  }
};

TEST(PersistentTest, AssignAsksTheSourceAndOtherwiseFails) {
  TPaint paint;
  paint.FValue = 7;
  TColorBox box;
  box.Assign(paint);
  EXPECT_EQ(box.FValue, 7);
  try {
    // The reverse direction fails: TColorBox has no AssignTo of its own.
    paint.Assign(box);
    ADD_FAILURE() << "assigned";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TColorBox to a TPaint");
  }
  EXPECT_EQ(paint.FValue, 7);
}

TEST(PersistentTest, ClassNameFallsBackToTheCxxName) {
  // The fallback includes the namespace, which is why these classes sit in a named one.
  EXPECT_EQ(TPlain().ClassName(), "coretest::TPlain");
  EXPECT_EQ(TColorBox().ClassName(), "TColorBox");
  EXPECT_EQ(TPersistent().ClassName(), "TPersistent");
}

}  // namespace coretest
