// Cost of many sibling controls: the demo form's description with N extra
// panels is loaded, laid out, painted once and freed. The time per control
// must stay flat from 1k to 100k.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/controls/Application.h"
#include "platform/graphics/SystemMetrics.h"
#include "step/StepDemo.h"

using namespace sc;

namespace {

// The demo description with `count` small panels added to the form, each
// with a name of its own, tiled over the client area.
std::string DescriptionWithSiblings(int count) {
  std::string text(TStepDemo::BuiltInDescription());
  std::string extra;
  extra.reserve(static_cast<std::size_t>(count) * 110);
  for (int i = 0; i < count; ++i) {
    const int left = (i % 100) * 8, top = (i / 100) % 70 * 8;
    extra += "  object Extra" + std::to_string(i) + ": TPanel\n    Left = " + std::to_string(left) +
             "\n    Top = " + std::to_string(top) + "\n    Width = 8\n    Height = 8\n  end\n";
  }
  // The last line closes the form.
  const std::size_t end = text.rfind("end");
  text.insert(end, extra);
  return text;
}

void BM_SiblingsLoadPaintFree(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TStepDemo::SetDescription(DescriptionWithSiblings(count), "siblings.form");
  SetMiddleEastEnabled(false);
  RegisterDemoClasses();
  for (auto _ : state) {
    TApplication app;
    app.CreateForm(StepDemo);
    StepDemo->Show();
    StepDemo->Engine().Activate(true);
    benchmark::DoNotOptimize(StepDemo->PaintPending());
    StepDemo = nullptr;
  }
  TStepDemo::SetDescription({}, {});
  state.counters["us_per_control"] =
      benchmark::Counter(static_cast<double>(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_SiblingsLoadPaintFree)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiblingsLoadPaintFree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
