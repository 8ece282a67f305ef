/*
 * Creates the demo form in the session's application and reads dumps back through a second,
 * temporary one; both go through the shared StepDemo pointer.
 */
#include "tests/support/DemoSession.h"

#include "StepControls/StepPanel.h"
#include "platform/streaming/Writer.h"
#include "platform/windowing/FormEngine.h"

namespace sc {

TDemoSession::TDemoSession() {
  FApp.CreateForm(StepDemo);
  StepDemo->Show();
  StepDemo->Engine().Activate(true);
}

// The application frees the form after this body; nothing may reach it then.
TDemoSession::~TDemoSession() { StepDemo = nullptr; }

std::string TDemoSession::ReadBack(const std::string& Dump) {
  // Declared before app, so destroyed after it: the temporary form is gone before StepDemo points
  // back at the session's form, even when reading throws.
  struct TRestore {
    TStepDemo* Live;
    ~TRestore() {
      StepDemo = Live;
      TStepDemo::SetDescription("", "");
    }
  } restore{StepDemo};
  TStepDemo::SetDescription(Dump, "dump.form");
  TApplication app;
  app.CreateForm(StepDemo);
  return WriteComponent(*StepDemo);
}

int TDemoSession::CheckedPanels() const {
  int checked = 0;
  // A null panel pointer counts as unchecked.
  for (TStepPanel* p : {StepDemo->StepPanel1, StepDemo->StepPanel2, StepDemo->StepPanel3, StepDemo->StepPanel4,
                        StepDemo->StepPanel5})
    checked += p && p->GetChecked();
  return checked;
}

}  // namespace sc
