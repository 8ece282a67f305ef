#pragma once
#include "platform/controls/Application.h"
#include "step/StepDemo.h"

namespace sc {

// The demo window as a user finds it, for the programs that drive it with
// input (tests, the soak run, the script fuzzer): created in an application
// of its own without a host, shown and active. StepDemo points at it until
// the session ends.
class TDemoSession {
public:
  TDemoSession();
  ~TDemoSession();
  TDemoSession(const TDemoSession&) = delete;
  TDemoSession& operator=(const TDemoSession&) = delete;

  TApplication& App() { return FApp; }
  TStepDemo& Form() { return *StepDemo; }
  // How many of the row's step panels are checked; the row allows one.
  int CheckedPanels() const;

private:
  TApplication FApp;
};

}  // namespace sc
