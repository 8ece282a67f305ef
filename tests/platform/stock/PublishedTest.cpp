/*
 * Pins down the published property tables of the stock classes: which names a class lists and in
 * what order, whether it can be found by name, whether the values of a form description go in and
 * come back unchanged, and whether a fresh component still holds its declared defaults. The tests
 * take a class's TClassInfo, walk its TPropInfo entries and call Get and Set on an instance. The
 * expected lists are written out by hand, so adding, removing or moving a published property of a
 * class listed here means changing its list too.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/controls/Form.h"
#include "platform/core/ClassInfo.h"
#include "platform/stock/Bevel.h"
#include "platform/stock/CheckListBox.h"
#include "platform/stock/ComboBox.h"
#include "platform/stock/Label.h"
#include "platform/stock/MainMenu.h"
#include "platform/stock/MenuItem.h"
#include "platform/stock/Panel.h"
#include "platform/stock/StockComponents.h"
#include "tests/platform/stock/StockFixture.h"

using namespace sc;

// Readable values in failure messages.
void PrintTo(const TValue& v, std::ostream* os) {
  switch (v.Kind) {
    case TValue::TKind::Integer: *os << v.Int; break;
    // The quotes tell a string from an identifier with the same text: Str("all") prints as 'all',
    // Id("all") as all.
    case TValue::TKind::String: *os << "'" << v.Text << "'"; break;
    case TValue::TKind::Ident: *os << v.Text; break;
    // Each name is followed by a space, so two members print as [akLeft akTop ] and an empty set
    // as [].
    case TValue::TKind::Set:
      *os << "[";
      for (const auto& n : v.Names) *os << n << " ";
      *os << "]";
      break;
    // The size stands in for the content, which keeps a long list to one short phrase: 24 strings
    // print as (24 items).
    case TValue::TKind::List: *os << "(" << v.Items.size() << " items)"; break;
  }
}

namespace {

using Names = std::vector<std::string>;

// Keeps the order of Properties() and sorts nothing, because the order is what the tests compare.
Names Published(const TClassInfo& info) {
  Names names;
  for (const TPropInfo* p : info.Properties()) names.push_back(p->Name);
  return names;
}

// The class's own section: what follows the properties every control publishes.
Names OwnSection(const TClassInfo& info, const Names& common) {
  // Needs at least common.size() published names, because the comparison and the slice both step
  // that far into the list. For TMenuItem the common part is Tag alone, so the result starts at
  // index 1 with Caption; for TMainMenu nothing is left and the result is empty.
  Names all = Published(info);
  // An EXPECT, because gtest's ASSERT macros need a function that returns void.
  EXPECT_TRUE(std::equal(common.begin(), common.end(), all.begin())) << info.Name();
  return {all.begin() + static_cast<std::ptrdiff_t>(common.size()), all.end()};
}

// Compared position by position, so the order counts here too. With these seven names in front, a
// control's own section starts at index 7.
const Names ControlCommon = {"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint"};

struct OrderCase {
  // Bound to the object that StaticClassInfo() returns by reference, so a case copies just its
  // name lists.
  const TClassInfo& Info;
  Names Common;
  Names Own;
};

TEST(StockPublished, EachClassPublishesItsPropertiesInOrder) {
  const OrderCase cases[] = {
      {TPanel::StaticClassInfo(), ControlCommon,
       {"Align", "Alignment", "Anchors", "AutoSize", "BevelInner", "BevelOuter", "BevelWidth", "BiDiMode",
        "BorderWidth", "BorderStyle", "Caption", "Color", "Constraints", "Ctl3D", "UseDockManager", "DockSite",
        "DragCursor", "DragKind", "DragMode", "Enabled", "FullRepaint", "Font", "Locked", "ParentBiDiMode",
        "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder",
        "TabStop", "Visible", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnResize"}},
      {TLabel::StaticClassInfo(), ControlCommon,
       {"Align", "Alignment", "Anchors", "AutoSize", "BiDiMode", "Caption", "Color", "Constraints", "DragCursor",
        "DragKind", "DragMode", "Enabled", "FocusControl", "Font", "ParentBiDiMode", "ParentColor", "ParentFont",
        "ParentShowHint", "PopupMenu", "ShowAccelChar", "ShowHint", "Transparent", "Layout", "Visible",
        "WordWrap", "OnClick", "OnDblClick"}},
      {TBevel::StaticClassInfo(), ControlCommon,
       {"Align", "Anchors", "Constraints", "ParentShowHint", "Shape", "ShowHint", "Style", "Visible"}},
      {TCheckListBox::StaticClassInfo(), ControlCommon,
       {"Align", "Anchors", "BiDiMode", "Columns", "Constraints", "Color", "Enabled", "Font", "ItemHeight", "Items",
        "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "ShowHint", "Sorted", "Style", "TabOrder",
        "TabStop", "TabWidth", "Visible", "OnClick", "OnClickCheck", "OnDblClick", "OnEnter", "OnExit"}},
      {TComboBox::StaticClassInfo(), ControlCommon,
       {"Style", "Anchors", "BiDiMode", "Color", "Constraints", "Enabled", "Font", "ItemHeight", "Items",
        "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Text",
        "Visible", "OnChange", "OnClick", "OnDblClick", "OnEnter", "OnExit"}},
      {TMenuItem::StaticClassInfo(), {"Tag"}, {"Caption", "Checked", "Enabled", "Visible", "OnClick"}},
      {TMainMenu::StaticClassInfo(), {"Tag"}, {}},
  };
  // Both checks are EXPECTs, so one wrong class does not hide the others, and the trace adds the
  // class name to their messages.
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.Info.Name());
    EXPECT_EQ(OwnSection(c.Info, c.Common), c.Own);
    EXPECT_TRUE(c.Info.CanCreate());
  }
}

TEST(StockPublished, RegistersEveryStockClassAndTheForm) {
  RegisterStockComponents();
  for (const char* name : {"TForm", "TPanel", "TLabel", "TBevel", "TCheckListBox", "TComboBox", "TMainMenu",
                           "TMenuItem"}) {
    const TClassInfo* info = FindClass(name);
    // An ASSERT, because the next line reads through the pointer and must not be reached with
    // null.
    ASSERT_NE(info, nullptr) << name;
    EXPECT_EQ(info->Name(), name);
  }
}

// What a description sets: a dotted property path and its value, in file order.
struct Stored {
  // Each dot is a step into a sub-object, as in Font.Style; the part before the first dot is a
  // name the component itself publishes.
  std::string Path;
  TValue Value;
};

// Walks the path to the object that holds its last name, sets the value there and reads it back.
// For "Font.Color" the loop finds Font on the component, moves target to the font object and
// leaves "Color" in rest. A failed ASSERT returns from this function alone, so the calling test
// goes on with its next stored value.
void SetPath(TPersistent& Object, const std::string& Path, const TValue& Value) {
  TPersistent* target = &Object;
  std::string rest = Path;
  // The condition both stores the dot's place and tests it; a path without a dot skips the loop
  // and is looked up on Object itself.
  for (std::size_t dot; (dot = rest.find('.')) != std::string::npos; rest = rest.substr(dot + 1)) {
    const TPropInfo* p = target->ClassInfo()->FindProperty(rest.substr(0, dot));
    ASSERT_NE(p, nullptr) << Path;
    // Checked before p->Object is called, because the step down needs a property that holds an
    // object.
    ASSERT_EQ(p->Kind, TPropKind::Class) << Path;
    target = p->Object(*target);
  }
  const TPropInfo* p = target->ClassInfo()->FindProperty(rest);
  ASSERT_NE(p, nullptr) << Path;
  p->Set(*target, Value);
  // What comes back has to match in kind as well as content, so a boolean such as ParentFont is
  // given as the identifier False.
  EXPECT_EQ(p->Get(*target), Value) << Path;
}

// The demo's stored values of one component, in the order its description
// lists them: each must be published, and in that order.
struct DemoCase {
  const TClassInfo& Info;
  std::vector<Stored> Values;
};

TValue Str(const char* s) { return TValue::String(s); }
TValue Id(const char* s) { return TValue::Ident(s); }
TValue Int(int v) { return TValue::Integer(v); }

// Adds nothing to StockTest; it gives the test a suite name of its own and keeps the fixture's
// shown Form.
class StockDemoValues : public StockTest {};

TEST_F(StockDemoValues, TheDemoSettingsArePublishedInTheirStoredOrder) {
  std::vector<TValue> items;
  // Four rounds of six give 24 strings in which each text occurs four times, so Items.Strings is
  // tried with repeated entries.
  for (int round = 0; round < 4; ++round)
    for (int i = 1; i <= 6; ++i) items.push_back(Str(("CheckList Item " + std::to_string(i)).c_str()));
  const DemoCase cases[] = {
      {TPanel::StaticClassInfo(),
       {{"Left", Int(0)}, {"Top", Int(0)}, {"Width", Int(822)}, {"Height", Int(567)}, {"Align", Id("alClient")},
        {"BevelOuter", Id("bvLowered")}, {"BevelWidth", Int(2)}, {"Caption", Str("Panel2")}, {"TabOrder", Int(0)}}},
      {TLabel::StaticClassInfo(),
       {{"Left", Int(16)}, {"Top", Int(16)}, {"Width", Int(34)}, {"Height", Int(16)}, {"Caption", Str("Files:")},
        {"Font.Charset", Id("DEFAULT_CHARSET")}, {"Font.Color", Id("clWindowText")}, {"Font.Height", Int(-13)},
        {"Font.Name", Str("Arial")}, {"Font.Style", TValue::Set({"fsBold"})}, {"ParentFont", Id("False")}}},
      {TBevel::StaticClassInfo(),
       {{"Left", Int(16)}, {"Top", Int(32)}, {"Width", Int(596)}, {"Height", Int(9)},
        {"Anchors", TValue::Set({"akLeft", "akTop", "akRight"})}, {"Shape", Id("bsBottomLine")}}},
      {TCheckListBox::StaticClassInfo(),
       {{"Left", Int(16)}, {"Top", Int(80)}, {"Width", Int(596)}, {"Height", Int(353)},
        {"Anchors", TValue::Set({"akLeft", "akTop", "akRight", "akBottom"})}, {"Columns", Int(2)},
        {"Font.Charset", Id("DEFAULT_CHARSET")}, {"Font.Color", Id("clBlack")}, {"Font.Height", Int(-11)},
        {"Font.Name", Str("MS Sans Serif")}, {"ItemHeight", Int(13)}, {"Items.Strings", TValue::List(items)},
        {"ParentFont", Id("False")}, {"TabOrder", Int(0)}, {"TabWidth", Int(10)}}},
      {TComboBox::StaticClassInfo(),
       {{"Left", Int(72)}, {"Top", Int(12)}, {"Width", Int(113)}, {"Height", Int(21)}, {"ItemHeight", Int(13)},
        {"TabOrder", Int(0)}, {"Text", Str("all")}}},
      {TMenuItem::StaticClassInfo(), {{"Caption", Str("File")}}},
  };
  for (const DemoCase& c : cases) {
    SCOPED_TRACE(c.Info.Name());
    TComponent* component = c.Info.Create(Form);
    // Loading begins before the first value is set. csReading and then csLoading are cleared after
    // the last one, and Loaded runs at the end, so the setters run on a component that is still
    // loading.
    component->BeginLoading();
    // A component that is not a TControl skips this and has the form just as its owner.
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetParentComponent(Form);
    std::size_t last = 0;
    Names order = Published(c.Info);
    for (const Stored& s : c.Values) {
      // Without a dot, find returns npos and substr yields the whole path, so "Left" stays "Left"
      // while "Font.Color" gives "Font".
      std::string head = s.Path.substr(0, s.Path.find('.'));
      auto at = std::find(order.begin(), order.end(), head);
      ASSERT_NE(at, order.end()) << head;
      auto position = static_cast<std::size_t>(at - order.begin());
      // Equal positions are allowed because Font.Charset and Font.Color share the head Font. For
      // TComboBox, ItemHeight stands at 14, TabOrder at 21 and Text at 23, so the positions rise
      // as they should.
      EXPECT_GE(position, last) << head << " is published before an earlier stored property";
      last = position;
      SetPath(*component, s.Path, s.Value);
    }
    component->SetComponentState(csReading, false);
    component->SetComponentState(csLoading, false);
    component->Loaded();
    TComponent::Free(component);  // each case alone on the form
  }
}

TEST(StockPublished, StoredDefaultsLeaveUntouchedComponentsUnwritten) {
  TForm form(nullptr);
  const TClassInfo* infos[] = {&TPanel::StaticClassInfo(), &TBevel::StaticClassInfo(),
                               &TCheckListBox::StaticClassInfo(), &TComboBox::StaticClassInfo(),
                               &TMenuItem::StaticClassInfo()};
  // Properties a fresh component always writes: bounds, tab order, text.
  const Names always = {"Left", "Top", "Width", "Height", "TabOrder", "Text"};
  for (const TClassInfo* info : infos) {
    SCOPED_TRACE(info->Name());
    TComponent* component = info->Create(&form);
    for (const TPropInfo* p : info->Properties()) {
      if (std::find(always.begin(), always.end(), p->Name) != always.end()) continue;
      // These kinds stand for an object, a handler or another component, not for a plain value to
      // compare with a default.
      if (p->Kind == TPropKind::Class || p->Kind == TPropKind::Event || p->Kind == TPropKind::Component) continue;
      // A property that reports itself as not stored needs no default. For the others the fresh
      // value must equal the default, so changing a constructor's initial value without the
      // matching default fails here.
      if (!p->IsStored(*component)) continue;
      ASSERT_TRUE(p->Default.has_value()) << p->Name << " has no stored default";
      EXPECT_EQ(p->Get(*component), *p->Default) << p->Name;
    }
  }
}

}  // namespace
