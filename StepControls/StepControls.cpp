/*
 * Hands the class information of four step controls to the class registry; call it before loading
 * a form description that names one of them.
 */
#include "StepControls/StepControls.h"

#include "StepControls/StepArrow.h"
#include "StepControls/StepLabel.h"
#include "StepControls/StepListBox.h"
#include "StepControls/StepPanel.h"
#include "platform/core/ClassInfo.h"

namespace sc {

void RegisterStepControls() {
  RegisterClass(TStepPanel::StaticClassInfo());
  RegisterClass(TStepLabel::StaticClassInfo());
  RegisterClass(TStepListBox::StaticClassInfo());
  RegisterClass(TStepArrow::StaticClassInfo());
}

}  // namespace sc
