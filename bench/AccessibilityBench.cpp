// What one state change costs when assistive technology listens: a step
// label toggles, the form repaints it, and the bridge compares its states
// and sends the event. Against the same change with no bridge listening.
// The bridge needs a session bus: run under dbus-run-session (with
// at-spi2-core installed); without one the bridge case is skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ShownDemo.h"
#include "StepControls/StepLabel.h"
#include "platform/accessibility/AccessibilityBridge.h"

using namespace sc;

namespace {

void Toggle(TStepLabel& label) {
  label.SetChecked(!label.AccessibleStates().Contains(TAccessibleState::Checked));
  label.Invalidate();
  benchmark::DoNotOptimize(StepDemo->PaintPending());
}

void BM_StateChangeNoBridge(benchmark::State& state) {
  TShownDemo demo;
  auto& label = *static_cast<TStepLabel*>(StepDemo->FindComponent("StepLabel8"));
  for (auto _ : state) Toggle(label);
}
BENCHMARK(BM_StateChangeNoBridge)->Unit(benchmark::kMicrosecond);

void BM_StateChangeEventSent(benchmark::State& state) {
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") && !std::getenv("AT_SPI_BUS_ADDRESS")) {
    state.SkipWithError("no session bus: run under dbus-run-session");
    return;
  }
  setenv("STEP_ACCESSIBILITY", "1", 1);
  TShownDemo demo;
  TAccessibilityBridge bridge(demo.App, [] {});
  for (int i = 0; i < 500 && !bridge.Registered(); ++i) {
    bridge.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!bridge.Registered()) {
    state.SkipWithError("the bridge did not register");
    return;
  }
  auto& label = *static_cast<TStepLabel*>(StepDemo->FindComponent("StepLabel8"));
  for (auto _ : state) {
    Toggle(label);
    bridge.Pump();
  }
}
BENCHMARK(BM_StateChangeEventSent)->Unit(benchmark::kMicrosecond);

}  // namespace
