/*
 * Builds the class descriptions through which streaming reaches the test components by name, and
 * gives their setters effects that a test can observe. Each StaticClassInfo is a local static,
 * made on the first call, that names its parent class and ties property names to getters and
 * setters; the root's also ties handler and field names. SetCount and the Loaded methods append to
 * one shared Log, so their relative order can be checked. Some setters change a second property,
 * which makes the order of assignments matter: a font change clears ParentFont, and a new shape
 * clears Count.
 */
#include "Things.h"

#include <algorithm>

using namespace sc;

namespace things {

namespace {
// The names stand in enumerator order, so "shSquare" is entry 1 just as shSquare is 1. A new
// enumerator needs its name at the same position.
const TEnumInfo ShapeInfo{"TShape", {"shCircle", "shSquare", "shTriangle"}};
const TEnumInfo MarkInfo{"TMark", {"mkOne", "mkTwo", "mkThree"}};

struct TColorName {
  std::int32_t Value;
  const char* Name;
};
const TColorName ColorNames[] = {
    {0, "clBlack"}, {0xFF, "clRed"}, {static_cast<std::int32_t>(0x8000000Fu), "clBtnFace"}};

// Leaves value untouched when no name matches. The comma expression assigns first and then yields
// true.
bool ColorToInt(std::string_view ident, std::int32_t& value) {
  for (const auto& c : ColorNames)
    if (SameText(c.Name, ident)) return value = c.Value, true;
  return false;
}
// Null means the colour has no name: 0xFF gives "clRed", while -5 gives null and is written as a
// plain number.
const char* IntToColor(std::int32_t value) {
  for (const auto& c : ColorNames)
    if (c.Value == value) return c.Name;
  return nullptr;
}
const TIdentMap ColorMap{ColorToInt, IntToColor};

template <class T>
TClassInfo::TFactory FactoryOf() {
  return [](TComponent* owner) -> TComponent* { return TComponent::Create<T>(owner); };
}
}  // namespace

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

std::string StateText(const TComponent& c) {
  std::string s;
  if (c.ComponentState().Contains(csLoading)) s += 'L';
  if (c.ComponentState().Contains(csReading)) s += 'R';
  return s.empty() ? "-" : s;
}

// Runs on each set, even to the same value. Code that wants ParentFont on must therefore turn it
// on after its last font change.
void TThingFont::Changed() { FOwner->SetParentFont(false); }
void TThingFont::SetSize(int v) { FSize = v, Changed(); }
void TThingFont::SetStyle(TMarks v) { FStyle = v, Changed(); }
void TThingFont::SetName(const std::string& v) { FName = v, Changed(); }

// The defaults 8, empty set and "Sans" repeat the initializers in the class. Change them together,
// or an untouched font no longer counts as being at its defaults.
const TClassInfo& TThingFont::StaticClassInfo() {
  static const TClassInfo info(
      "TThingFont", &TPersistent::StaticClassInfo(), nullptr,
      {IntegerProp("Size", &TThingFont::GetSize, &TThingFont::SetSize, 8),
       SetProp<TMark>("Style", MarkInfo, &TThingFont::GetStyle, &TThingFont::SetStyle, TMarks{}),
       StringProp("Name", &TThingFont::GetName, &TThingFont::SetName, std::string("Sans"))});
  return info;
}

const TClassInfo& TThingBase::StaticClassInfo() {
  static const TClassInfo info("TThingBase", &TComponent::StaticClassInfo(), nullptr, {});
  return info;
}

// Unlinks both directions but deletes no child. A child that outlived this object with FParent
// still set would follow a dangling pointer in its own destructor.
TThingBase::~TThingBase() {
  SetParentComponent(nullptr);
  for (TComponent* child : FChildren) static_cast<TThingBase*>(child)->FParent = nullptr;
}

// Leaves the old parent before joining the new one, so setting the same parent again moves the
// object to the end of its siblings. Null only detaches. When the cast fails, the object is
// already detached and FParent is null.
void TThingBase::SetParentComponent(TComponent* Value) {
  if (FParent) {
    auto& siblings = FParent->FChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  FParent = dynamic_cast<TThingBase*>(Value);
  if (Value && !FParent) throw EInvalidOperation("a thing needs a thing as parent");
  if (FParent) FParent->FChildren.push_back(this);
}

// On a thing named A that is neither loading nor reading, SetCount(2) logs "Count A=2 -".
void TThing::SetCount(int v) {
  FCount = v;
  Log().push_back("Count " + GetName() + "=" + std::to_string(v) + " " + StateText(*this));
}

// Writes FCount directly, so this reset adds no line to the Log. Setting the current shape again
// keeps the count.
void TThing::SetShape(TShape v) {
  if (v != FShape) FCount = 0;
  FShape = v;
}

// FreeNotification makes v report its removal to this thing. An earlier buddy's later removal does
// no harm, since Notification compares with the current FBuddy.
void TThing::SetBuddy(TThing* v) {
  FBuddy = v;
  if (v) v->FreeNotification(this);
}

void TThing::Notification(TComponent* AComponent, TOperation Operation) {
  TThingBase::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FBuddy) FBuddy = nullptr;
}

// Logs before the inherited call, so the line shows the component state on entry.
void TThing::Loaded() {
  Log().push_back("Loaded " + GetName() + " buddy=" + (FBuddy ? FBuddy->GetName() : "-") + " " +
                  StateText(*this));
  TThingBase::Loaded();
}

// The writer follows the order of this list. Caption and Lines name no default, which is why the
// writer tests expect them even when empty.
const TClassInfo& TThing::StaticClassInfo() {
  static const TClassInfo info(
      "TThing", &TThingBase::StaticClassInfo(), FactoryOf<TThing>(),
      {IntegerProp("Count", &TThing::GetCount, &TThing::SetCount, 0),
       BooleanProp("Visible", &TThing::GetVisible, &TThing::SetVisible, true),
       EnumProp<TShape>("Shape", ShapeInfo, &TThing::GetShape, &TThing::SetShape, shCircle),
       SetProp<TMark>("Marks", MarkInfo, &TThing::GetMarks, &TThing::SetMarks, TMarks{}),
       IdentProp("Color", ColorMap, &TThing::GetColor, &TThing::SetColor, static_cast<std::int32_t>(0x8000000Fu)),
       StringProp("Caption", &TThing::GetCaption, &TThing::SetCaption),
       StringsProp("Lines", &TThing::GetLines, &TThing::SetLines),
       ClassProp("Font", &TThing::GetFont).StoredWhen([](const TPersistent& o) {
         // The font is written only while ParentFont is off, the state its own setters leave
         // behind.
         return !static_cast<const TThing&>(o).GetParentFont();
       }),
       BooleanProp("ParentFont", &TThing::GetParentFont, &TThing::SetParentFont, true),
       ComponentProp<TThing>("Buddy", &TThing::GetBuddy, &TThing::SetBuddy),
       EventProp("OnClick", &TThing::GetOnClick, &TThing::SetOnClick)});
  return info;
}

const TClassInfo& TGadget::StaticClassInfo() {
  static const TClassInfo info("TGadget", &TThingBase::StaticClassInfo(), FactoryOf<TGadget>(), {});
  return info;
}

void TThingRoot::Loaded() {
  Log().push_back("Loaded " + GetName() + " main=" + (FMain ? FMain->GetName() : "-") +
                  " field=" + (Thing1 ? Thing1->GetName() : "-") + " " + StateText(*this));
  TThingBase::Loaded();
}

void TThingRoot::Notification(TComponent* AComponent, TOperation Operation) {
  TThingBase::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FMain) FMain = nullptr;
}

const TClassInfo& TThingRoot::StaticClassInfo() {
  // The lambda runs once and fills in Methods and Fields before the description becomes const.
  static const TClassInfo info = [] {
    TClassInfo c("TThingRoot", &TThingBase::StaticClassInfo(), nullptr,
                 {StringProp("Caption", &TThingRoot::GetCaption, &TThingRoot::SetCaption, std::string()),
                  ComponentProp<TThing>("Main", &TThingRoot::GetMain, &TThingRoot::SetMain)});
    // The handler keeps the bare pointer, so name must be a string literal or live as long. A
    // click from A through ThingClick records "ThingClick A"; the sender has to be a component.
    auto click = [](const char* name) {
      return TMethodInfo{name, [name](TComponent& root, TObject* sender) {
                           static_cast<TThingRoot&>(root).Clicks.push_back(
                               std::string(name) + " " + static_cast<TComponent*>(sender)->GetName());
                         },
                         {}};
    };
    c.Methods = {click("ThingClick"), click("OtherClick")};
    // Refuses a component that is not a TThing, such as a TGadget, and leaves the member as it
    // was. Null is accepted and clears the member.
    auto field = [](const char* name, TThing* TThingRoot::*member) {
      return TFieldInfo{name, [member](TComponent& root, TComponent* value) {
                          auto* thing = dynamic_cast<TThing*>(value);
                          if (value && !thing) return false;
                          static_cast<TThingRoot&>(root).*member = thing;
                          return true;
                        }};
    };
    c.Fields = {field("Thing1", &TThingRoot::Thing1), field("Odd", &TThingRoot::Odd)};
    return c;
  }();
  return info;
}

void RegisterThings() {
  RegisterClass(TThing::StaticClassInfo());
  RegisterClass(TGadget::StaticClassInfo());
  RegisterClass(TThingBase::StaticClassInfo());
}

}  // namespace things
