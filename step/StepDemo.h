#pragma once
#include <string>
#include <string_view>

#include "StepControls/Forward.h"
#include "platform/controls/Form.h"
#include "platform/stock/Forward.h"

namespace sc {

// The demo window: a header row of five step panels with their labels and
// the collapse arrow, a left column and a right area with stock controls.
// Its layout and values come from its description (StepDemo.form).
class TStepDemo : public TForm {
public:
  explicit TStepDemo(TComponent* AOwner);

  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* Edit1 = nullptr;
  TMenuItem* Tools1 = nullptr;
  TMenuItem* Help1 = nullptr;
  TPanel* Panel1 = nullptr;
  TPanel* Panel2 = nullptr;
  TCheckListBox* CheckListBox1 = nullptr;
  TPanel* GroupBox1 = nullptr;
  TStepArrow* StepArrow1 = nullptr;
  TStepPanel* StepPanel1 = nullptr;
  TStepLabel* StepLabel5 = nullptr;
  TStepLabel* StepLabel6 = nullptr;
  TStepLabel* StepLabel7 = nullptr;
  TStepPanel* StepPanel2 = nullptr;
  TStepLabel* StepLabel8 = nullptr;
  TStepLabel* StepLabel9 = nullptr;
  TStepLabel* StepLabel10 = nullptr;
  TStepPanel* StepPanel3 = nullptr;
  TStepLabel* StepLabel11 = nullptr;
  TStepLabel* StepLabel12 = nullptr;
  TStepLabel* StepLabel13 = nullptr;
  TStepPanel* StepPanel5 = nullptr;
  TStepLabel* StepLabel14 = nullptr;
  TStepLabel* StepLabel15 = nullptr;
  TStepLabel* StepLabel16 = nullptr;
  TStepPanel* StepPanel4 = nullptr;
  TStepLabel* StepLabel17 = nullptr;
  TStepLabel* StepLabel18 = nullptr;
  TStepLabel* StepLabel19 = nullptr;
  TPanel* Panel3 = nullptr;
  TStepListBox* StepListBox1 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TBevel* Bevel1 = nullptr;
  TLabel* Label3 = nullptr;

  // Reads the description: the built-in one, or the one set with SetDescription.
  void InitComponent() override;

  void StepPanel1Click(TObject* Sender);
  void CheckBox1Click(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormCreate(TObject* Sender);
  void StepPanel1Expand(TObject* Sender);
  void StepArrow1Click(TObject* Sender);

  void Dispatch(TMessage& Message) override;

  // Keyboard access to the steps (`--keyboard`): TabStop on for the step
  // panels of the live form; the description keeps its own values.
  void UseKeyboard();

  // Replaces the built-in description for forms created from now on
  // (`--form FILE`); FileName is used in error messages.
  static void SetDescription(std::string Text, std::string FileName);
  static std::string_view BuiltInDescription();

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

private:
  void ArrangePanels();
};

// The demo form, set while it is being created.
extern TStepDemo* StepDemo;
// Whether size changes lay out the header: off until the first activation.
extern bool LayoutEnabled;

// Makes every class the demo's description names known (stock and step
// controls); calling it again changes nothing.
void RegisterDemoClasses();

}  // namespace sc
