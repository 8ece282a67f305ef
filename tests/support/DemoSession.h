#pragma once
#include <string>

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
  // Reads a dump as a new demo window and returns that window's dump (the
  // same text when the dump reads back as the window it came from); throws
  // what the reader throws. StepDemo keeps pointing at the session's form.
  static std::string ReadBack(const std::string& Dump);

private:
  TApplication FApp;
};

}  // namespace sc
