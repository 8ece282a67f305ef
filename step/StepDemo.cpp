/*
 * Builds the demo form from a text description and supplies the handlers that description can
 * name. InitComponent hands the text to ReadForm, and the tables in StaticClassInfo tie component
 * and handler names to the form's members and methods. After that, events drive the code:
 * activation switches on the global LayoutEnabled, and from then on each WM_SIZE ends in
 * ArrangePanels. Clicks on the arrow flip the panels, while clicks on a step check its panel and
 * recolour the labels.
 */
#include "step/StepDemo.h"

#include <string>
#include <vector>

#include "StepControls/StepArrow.h"
#include "StepControls/StepControls.h"
#include "StepControls/StepLabel.h"
#include "StepControls/StepListBox.h"
#include "StepControls/StepPanel.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/geometry/Numeric.h"
#include "platform/stock/Bevel.h"
#include "platform/stock/CheckListBox.h"
#include "platform/stock/ComboBox.h"
#include "platform/stock/Label.h"
#include "platform/stock/MainMenu.h"
#include "platform/stock/MenuItem.h"
#include "platform/stock/Panel.h"
#include "platform/stock/StockComponents.h"
#include "platform/streaming/Reader.h"

namespace sc {

TStepDemo* StepDemo = nullptr;
bool LayoutEnabled = false;

namespace {

// An array rather than a pointer, so that sizeof gives the length of the included text.
const char BuiltIn[] =
#include "StepDemoForm.inc"
    ;

// An empty FileName marks that no replacement was set, so Text counts only together with a
// non-empty name.
struct TDescription {
  std::string Text;
  std::string FileName;
};
TDescription& Override() {
  static TDescription d;
  return d;
}

// The setter returns false and leaves the member as it was when the component is null or of
// another class than the member's type.
template <class T>
TFieldInfo Field(const char* name, T* TStepDemo::*member) {
  return {name, [member](TComponent& root, TComponent* value) {
            T* typed = dynamic_cast<T*>(value);
            if (!typed) return false;
            static_cast<TStepDemo&>(root).*member = typed;
            return true;
          }};
}

// `needs` names the components the handler relies on without a null check of its own.
TMethodInfo Method(const char* name, void (TStepDemo::*handler)(TObject*), std::vector<std::string> needs = {}) {
  return {name, [handler](TComponent& root, TObject* sender) { (static_cast<TStepDemo&>(root).*handler)(sender); },
          std::move(needs)};
}

// The header row that the layout and the arrow's handler work on.
std::vector<std::string> Row(std::vector<std::string> more) {
  std::vector<std::string> names = {"StepPanel1", "StepPanel2", "StepPanel3", "StepPanel4", "StepPanel5"};
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

}  // namespace

TStepDemo::TStepDemo(TComponent* AOwner) : TForm(AOwner) {}

// One less than sizeof leaves out the literal's terminating zero, which is not part of the
// description.
std::string_view TStepDemo::BuiltInDescription() { return {BuiltIn, sizeof(BuiltIn) - 1}; }

void TStepDemo::SetDescription(std::string Text, std::string FileName) {
  Override() = {std::move(Text), std::move(FileName)};
}

void TStepDemo::InitComponent() {
  const TDescription& d = Override();
  if (d.FileName.empty())
    ReadForm(BuiltInDescription(), "StepDemo.form", *this);
  else
    ReadForm(d.Text, d.FileName, *this);
}

void TStepDemo::FormCreate(TObject*) { LayoutEnabled = false; }

void TStepDemo::FormActivate(TObject*) { LayoutEnabled = true; }

void TStepDemo::UseKeyboard() {
  for (TStepPanel* panel : {StepPanel1, StepPanel2, StepPanel3, StepPanel4, StepPanel5})
    if (panel) panel->SetTabStop(true);
}

// The base class handles the size message first, so that ArrangePanels works from the state it
// leaves behind.
void TStepDemo::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SIZE:
      TForm::Dispatch(Message);
      if (LayoutEnabled) ArrangePanels();
      break;
    default:
      TForm::Dispatch(Message);
  }
}

// One common width from the outer window width, each panel's point reaching
// into the next panel's notch, the arrow right after the last panel.
void TStepDemo::ArrangePanels() {
  // A width of 830 gives 166, and 833 (166.6) gives 167. A fifth of a whole number never ends in
  // exactly one half, so no tie can arise.
  int w = Round(static_cast<long double>(StepDemo->GetWidth()) / static_cast<long double>(5.0f));
  // StepPanel1 stands for the whole row here. With w = 166 and a width delta of 20, the collapsed
  // width is 147.
  if (!StepPanel1->GetExpanded()) w = w - StepPanel1->GetWidthDelta() + 1;
  // Order on screen, not by name: StepPanel5 is fourth and StepPanel4 last, which is why the arrow
  // is placed after StepPanel4.
  TStepPanel* row[] = {StepPanel1, StepPanel2, StepPanel3, StepPanel5, StepPanel4};
  row[0]->SetWidth(w);
  // Goes left to right because each position is computed from the previous panel's final Left and
  // Width; StepPanel1 keeps its Left and anchors the row. With a panel at 0, 166 wide and an arrow
  // offset of 10, the next starts at 157.
  for (int i = 1; i < 5; ++i) {
    const TStepPanel* prev = row[i - 1];
    row[i]->SetLeft(prev->GetLeft() + prev->GetWidth() - prev->GetArrowOffset() + 1);
    row[i]->SetWidth(w);
  }
  StepArrow1->SetLeft(StepPanel4->GetLeft() + StepPanel4->GetWidth());
}

// Each panel inverts its own state instead of copying the arrow's, so they stay in step only if
// they started equal.
void TStepDemo::StepArrow1Click(TObject*) {
  // By name, so the last panel of the row (step 5) toggles before the fourth.
  for (TStepPanel* p : {StepPanel1, StepPanel2, StepPanel3, StepPanel4, StepPanel5}) p->SetExpanded(!p->GetExpanded());
  // Read after the toggling, so that the box fits the height StepPanel1 has now.
  GroupBox1->SetHeight(StepPanel1->GetHeight() + 10);
}

// The change is relative: size 8 becomes 15 on expanding and 8 again on collapsing. Expanding and
// collapsing must therefore alternate, since two expansions in a row would give 22.
void TStepDemo::StepPanel1Expand(TObject* Sender) {
  TStepPanel* panel = As<TStepPanel>(Sender);
  TFont* font = panel->GetStepFont();
  font->SetSize(panel->GetExpanded() ? font->GetSize() + 7 : font->GetSize() - 7);
}

// Treats a click on the panel as a click on its first child, which must be a TStepLabel. A sender
// that is not a TStepPanel makes the cast throw, before anything is changed.
void TStepDemo::StepPanel1Click(TObject* Sender) {
  TStepPanel* panel = As<TStepPanel>(Sender);
  CheckBox1Click(panel->Controls(0));
}

void TStepDemo::CheckBox1Click(TObject* Sender) {
  TStepLabel* clicked = As<TStepLabel>(Sender);
  As<TStepPanel>(clicked->GetParent())->SetChecked(true);
  // Blackens the labels of every step panel in the box, the clicked one included, so the white has
  // to be set after this loop. Children of other classes are passed over, but each step panel must
  // have step labels as its first three children.
  for (int i = 0; i < GroupBox1->ControlCount(); ++i) {
    auto* panel = dynamic_cast<TStepPanel*>(GroupBox1->Controls(i));
    if (!panel) continue;
    for (int j = 0; j < 3; ++j) {
      TStepLabel* label = As<TStepLabel>(panel->Controls(j));
      label->GetFont()->SetColor(clBlack);
      label->SetColorRollOver(clBlack);
    }
  }
  clicked->GetFont()->SetColor(clWhite);
  clicked->SetColorRollOver(clWhite);
}

const TClassInfo& TStepDemo::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo i("TStepDemo", &TForm::StaticClassInfo(), nullptr, {});
    // Names must match those the description uses. FormActivate itself touches no component, yet
    // lists the row and the arrow because the layout it enables dereferences them.
    i.Methods = {Method("StepPanel1Click", &TStepDemo::StepPanel1Click, {"GroupBox1"}),
                 Method("CheckBox1Click", &TStepDemo::CheckBox1Click, {"GroupBox1"}),
                 // Activation turns on the layout of the row at every size change.
                 Method("FormActivate", &TStepDemo::FormActivate, Row({"StepArrow1"})),
                 Method("FormCreate", &TStepDemo::FormCreate),
                 Method("StepPanel1Expand", &TStepDemo::StepPanel1Expand),
                 Method("StepArrow1Click", &TStepDemo::StepArrow1Click, Row({"GroupBox1"}))};
    i.Fields = {Field("MainMenu1", &TStepDemo::MainMenu1),     Field("File1", &TStepDemo::File1),
                Field("Edit1", &TStepDemo::Edit1),             Field("Tools1", &TStepDemo::Tools1),
                Field("Help1", &TStepDemo::Help1),             Field("Panel1", &TStepDemo::Panel1),
                Field("Panel2", &TStepDemo::Panel2),           Field("CheckListBox1", &TStepDemo::CheckListBox1),
                Field("GroupBox1", &TStepDemo::GroupBox1),     Field("StepArrow1", &TStepDemo::StepArrow1),
                Field("StepPanel1", &TStepDemo::StepPanel1),   Field("StepLabel5", &TStepDemo::StepLabel5),
                Field("StepLabel6", &TStepDemo::StepLabel6),   Field("StepLabel7", &TStepDemo::StepLabel7),
                Field("StepPanel2", &TStepDemo::StepPanel2),   Field("StepLabel8", &TStepDemo::StepLabel8),
                Field("StepLabel9", &TStepDemo::StepLabel9),   Field("StepLabel10", &TStepDemo::StepLabel10),
                Field("StepPanel3", &TStepDemo::StepPanel3),   Field("StepLabel11", &TStepDemo::StepLabel11),
                Field("StepLabel12", &TStepDemo::StepLabel12), Field("StepLabel13", &TStepDemo::StepLabel13),
                Field("StepPanel5", &TStepDemo::StepPanel5),   Field("StepLabel14", &TStepDemo::StepLabel14),
                Field("StepLabel15", &TStepDemo::StepLabel15), Field("StepLabel16", &TStepDemo::StepLabel16),
                Field("StepPanel4", &TStepDemo::StepPanel4),   Field("StepLabel17", &TStepDemo::StepLabel17),
                Field("StepLabel18", &TStepDemo::StepLabel18), Field("StepLabel19", &TStepDemo::StepLabel19),
                Field("Panel3", &TStepDemo::Panel3),           Field("StepListBox1", &TStepDemo::StepListBox1),
                Field("ComboBox1", &TStepDemo::ComboBox1),
                Field("Label1", &TStepDemo::Label1),           Field("Label2", &TStepDemo::Label2),
                Field("Bevel1", &TStepDemo::Bevel1),           Field("Label3", &TStepDemo::Label3)};
    return i;
  }();
  return info;
}

// Belongs before the first form is created, since reading the description depends on these classes
// being known.
void RegisterDemoClasses() {
  RegisterStockComponents();
  RegisterStepControls();
}

}  // namespace sc
