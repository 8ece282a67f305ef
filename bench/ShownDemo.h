#pragma once
#include "platform/controls/Application.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "step/StepDemo.h"

namespace sc {

// The demo window shown, active and painted once, in an application of its
// own without a host.
struct TShownDemo {
  TApplication App;
  TShownDemo() {
    SetMiddleEastEnabled(false);
    RegisterDemoClasses();
    App.CreateForm(StepDemo);
    StepDemo->Show();
    StepDemo->Engine().Activate(true);
    StepDemo->PaintPending();
  }
  ~TShownDemo() { StepDemo = nullptr; }
};

}  // namespace sc
