// Cost of many sibling controls: the demo form with N extra panels is
// loaded, laid out, painted once and freed. The time per control
// must stay flat from 1k to 100k.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/controls/Application.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/stock/Panel.h"
#include "step/StepDemo.h"

using namespace sc;

namespace {

// `count` small panels added to the form, each with a name of its own, tiled
// over the client area. Built in code: a description holds at most
// 10,000 objects, and the cost measured is the controls', not the reader's.
void AddSiblings(TStepDemo& form, int count) {
  for (int i = 0; i < count; ++i) {
    auto* panel = TComponent::Create<TPanel>(&form);
    panel->SetName("Extra" + std::to_string(i));
    panel->SetBounds((i % 100) * 8, (i / 100) % 70 * 8, 8, 8);
    panel->SetParent(&form);
  }
}

void BM_SiblingsLoadPaintFree(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  SetMiddleEastEnabled(false);
  RegisterDemoClasses();
  for (auto _ : state) {
    TApplication app;
    app.CreateForm(StepDemo);
    AddSiblings(*StepDemo, count);
    StepDemo->Show();
    StepDemo->Engine().Activate(true);
    benchmark::DoNotOptimize(StepDemo->PaintPending());
    StepDemo = nullptr;
  }
  state.counters["us_per_control"] =
      benchmark::Counter(static_cast<double>(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_SiblingsLoadPaintFree)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiblingsLoadPaintFree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
