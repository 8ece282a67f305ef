/*
 * Checks the runtime description of classes: property lists, lookup by name, inheritance,
 * factories and the class registry. TBase publishes one property and holds two more in a second,
 * protected list; TDerived builds on it by adding a property, publishing an inherited one and
 * redeclaring another with a new default. The tests then query both descriptions and set values on
 * real objects through them. The last tests cover moving a description, registering by name and
 * the case folding used for names.
 */
#include "platform/core/ClassInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"

using namespace sc;

namespace {

class TBase : public TComponent {
public:
  using TComponent::TComponent;
  int GetLeft() const { return FLeft; }
  void SetLeft(int v) { FLeft = v; }
  int GetColor() const { return FColor; }
  void SetColor(int v) { FColor = v; }
  int GetHidden() const { return FHidden; }
  void SetHidden(int v) { FHidden = v; }

  // Built on first use. Naming the parent's StaticClassInfo() in the constructor call makes sure
  // the parent is built first, and being static keeps the pointer to it valid for descendants.
  static const TClassInfo& StaticClassInfo() {
    // The null third argument means no factory, so CanCreate() is false. The first list is
    // published, the second protected; Hidden is given no default.
    static const TClassInfo info(
        "TBase", &TComponent::StaticClassInfo(), nullptr,
        {IntegerProp("Left", &TBase::GetLeft, &TBase::SetLeft, 0)},
        {IntegerProp("Color", &TBase::GetColor, &TBase::SetColor, 5),
         IntegerProp("Hidden", &TBase::GetHidden, &TBase::SetHidden)});
    return info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

private:
  int FLeft = 0, FColor = 5, FHidden = 0;
};

class TDerived : public TBase {
public:
  using TBase::TBase;
  int GetStep() const { return FStep; }
  void SetStep(int v) { FStep = v; }

  static const TClassInfo& StaticClassInfo() {
    // A lambda builds the object because Methods and Fields are filled in after construction,
    // while info itself stays const.
    static const TClassInfo info = [] {
      TClassInfo c("TDerived", &TBase::StaticClassInfo(),
                   [](TComponent* owner) -> TComponent* { return TComponent::Create<TDerived>(owner); },
                   {IntegerProp("Step", &TDerived::GetStep, &TDerived::SetStep, 1),
                    Inherited(TBase::StaticClassInfo(), "color"),
                    // Published again with another default: keeps its place.
                    IntegerProp("Left", &TBase::GetLeft, &TBase::SetLeft, 10)});
      // The handlers are stubs: the tests look these entries up by name and never call them.
      c.Methods = {{"ButtonClick", [](TComponent&, TObject*) {}}};
      c.Fields = {{"Button1", [](TComponent&, TComponent*) { return true; }}};
      return c;
    }();
    return info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

private:
  int FStep = 1;
};

std::vector<std::string> NamesOf(const TClassInfo& info) {
  std::vector<std::string> names;
  for (const TPropInfo* p : info.Properties()) names.push_back(p->Name);
  return names;
}

// For TDerived the order is Tag from TComponent, Left from TBase, then its own Step and Color.
// Left is declared last there but stays second and only takes the new default of 10; the entry in
// TBase keeps 0.
TEST(ClassInfoTest, PropertiesListTheAncestorsFirstThenTheOwnSection) {
  EXPECT_EQ(NamesOf(TBase::StaticClassInfo()), (std::vector<std::string>{"Tag", "Left"}));
  const TClassInfo& derived = TDerived::StaticClassInfo();
  EXPECT_EQ(NamesOf(derived), (std::vector<std::string>{"Tag", "Left", "Step", "Color"}));
  EXPECT_EQ(derived.FindProperty("LEFT")->Default, TValue::Integer(10));
  EXPECT_EQ(TBase::StaticClassInfo().FindProperty("Left")->Default, TValue::Integer(0));
}

TEST(ClassInfoTest, InheritedCopiesTheAncestorsProtectedProperty) {
  const TPropInfo* color = TDerived::StaticClassInfo().FindProperty("color");
  ASSERT_NE(color, nullptr);
  // The copy carries the ancestor's spelling, not the lower-case one used to ask for it.
  EXPECT_EQ(color->Name, "Color");
  EXPECT_EQ(color->Default, TValue::Integer(5));
  TDerived d(nullptr);
  // The copied entry still works through the accessors of TBase, here on a TDerived object.
  color->Set(d, TValue::Integer(42));
  EXPECT_EQ(d.GetColor(), 42);
  EXPECT_THROW(Inherited(TBase::StaticClassInfo(), "Nowhere"), std::logic_error);
}

TEST(ClassInfoTest, FindPropertySeesPublishedOnlyAndFindAvailableSeesProtectedToo) {
  const TClassInfo& base = TBase::StaticClassInfo();
  EXPECT_EQ(base.FindProperty("Hidden"), nullptr);
  EXPECT_EQ(base.FindProperty("tag")->Name, "Tag");
  ASSERT_NE(base.FindAvailable("hidden"), nullptr);
  EXPECT_EQ(base.FindAvailable("hidden")->Name, "Hidden");
  const TClassInfo& derived = TDerived::StaticClassInfo();
  EXPECT_EQ(derived.FindProperty("Hidden"), nullptr);
  // Pointers are compared, so this must be the ancestor's own entry and not a copy with equal
  // content.
  EXPECT_EQ(derived.FindAvailable("Hidden"), base.FindAvailable("Hidden"));
  EXPECT_EQ(derived.FindAvailable("Tag"), TComponent::StaticClassInfo().FindProperty("Tag"));
  // The own published section wins over the ancestor's entry of the same name.
  EXPECT_EQ(derived.FindAvailable("Left")->Default, TValue::Integer(10));
  EXPECT_EQ(derived.FindAvailable("Missing"), nullptr);
}

TEST(ClassInfoTest, InheritanceAndFactory) {
  const TClassInfo& derived = TDerived::StaticClassInfo();
  EXPECT_TRUE(derived.InheritsFrom(TComponent::StaticClassInfo()));
  // A class counts as inheriting from itself.
  EXPECT_TRUE(derived.InheritsFrom(derived));
  EXPECT_FALSE(TBase::StaticClassInfo().InheritsFrom(derived));
  EXPECT_FALSE(TBase::StaticClassInfo().CanCreate());
  ASSERT_TRUE(derived.CanCreate());
  TComponent owner(nullptr);
  // The factory passes the owner on to TComponent::Create, so made belongs to owner and is freed
  // with it.
  TComponent* made = derived.Create(&owner);
  EXPECT_NE(dynamic_cast<TDerived*>(made), nullptr);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(made->GetOwner(), &owner);
  EXPECT_EQ(made->ClassName(), "TDerived");
}

TEST(ClassInfoTest, MethodsAndFieldsIgnoreCase) {
  const TClassInfo& derived = TDerived::StaticClassInfo();
  EXPECT_EQ(derived.FindMethod("buttonclick")->Name, "ButtonClick");
  EXPECT_EQ(derived.FindMethod("Other"), nullptr);
  EXPECT_EQ(derived.FindField("BUTTON1")->Name, "Button1");
  EXPECT_EQ(derived.FindField("Button2"), nullptr);
}

TEST(ClassInfoTest, AMovedClassInfoKeepsItsPropertyOrder) {
  // Held by pointer so that the source can be destroyed before the moved object is read. A
  // property list still pointing into the old object would then dangle.
  auto original = std::make_unique<TClassInfo>(
      "TMoved", &TBase::StaticClassInfo(), nullptr,
      std::vector<TPropInfo>{IntegerProp("Step", &TDerived::GetStep, &TDerived::SetStep, 1)});
  TClassInfo moved = std::move(*original);
  original.reset();
  EXPECT_EQ(NamesOf(moved), (std::vector<std::string>{"Tag", "Left", "Step"}));
  EXPECT_EQ(moved.FindProperty("Step")->Default, TValue::Integer(1));
}

TEST(ClassInfoTest, RegistryFindsByNameIgnoringCaseAndReplacesOnReRegistration) {
  // Static because the registry hands back the address it was given, so both must outlive the
  // test. The same name with different addresses shows which registration answers.
  static const TClassInfo first("TRegistryProbe", nullptr, nullptr, {});
  static const TClassInfo second("TRegistryProbe", nullptr, nullptr, {});
  // Relies on nothing having registered this name earlier in the process.
  EXPECT_EQ(FindClass("TRegistryProbe"), nullptr);
  RegisterClass(first);
  EXPECT_EQ(FindClass("tregistryprobe"), &first);
  RegisterClass(second);
  EXPECT_EQ(FindClass("TRegistryProbe"), &second);
  EXPECT_EQ(FindClass("TRegistryProb"), nullptr);
}

TEST(ClassInfoTest, SameTextFoldsAsciiOnly) {
  struct TCase {
    const char* A;
    const char* B;
    bool Same;
  };
  // In ASCII, '[' and '{' differ by 0x20, just as 'A' and 'a' do, yet they are not letters and
  // must not match. The two-byte pair also differs by 0x20 in its last byte and must stay distinct
  // too.
  const TCase cases[] = {{"Caption", "CAPTION", true}, {"", "", true},       {"a", "", false},
                         {"a_1", "A_1", true},         {"ab", "abc", false}, {"\xC3\xA9", "\xC3\x89", false},
                         {"[", "{", false}};
  for (const TCase& c : cases) EXPECT_EQ(SameText(c.A, c.B), c.Same) << c.A << " / " << c.B;
}

}  // namespace
