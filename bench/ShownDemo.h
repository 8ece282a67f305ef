#pragma once
#include "platform/controls/Application.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "step/StepDemo.h"

namespace sc {

// The demo window shown, active and painted once, in an application of its
// own without a host, at the given screen scale.
struct TShownDemo {
  TApplication App;
  explicit TShownDemo(double Scale = 1) {
    SetMiddleEastEnabled(false);
    RegisterDemoClasses();
    App.CreateForm(StepDemo);
    if (Scale != 1) StepDemo->SetScale(Scale);
    StepDemo->Show();
    StepDemo->Engine().Activate(true);
    StepDemo->PaintPending();
  }
  ~TShownDemo() { StepDemo = nullptr; }
};

}  // namespace sc
