// Repaint and start-up costs of the demo window on no display, each put in
// relation to a memset of the same surface measured in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "AllocationCount.h"
#include "ShownDemo.h"
#include "StepControls/StepPanel.h"
#include "platform/controls/Application.h"
#include "platform/graphics/pixels/Png.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "step/StepDemo.h"

using namespace sc;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsPerMemset(TSurface& surface) {
  const std::size_t bytes = static_cast<std::size_t>(surface.Width()) * surface.Height() * 4;
  const int rounds = 200;
  auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    std::memset(surface.Data(), i & 0xFF, bytes);
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / rounds;
}

// Runs `body` per iteration and reports its time as a multiple of a memset,
// and the heap allocations it makes.
void MeasureAgainstMemset(benchmark::State& state, TSurface& surface, const std::function<void()>& body) {
  const double memset = SecondsPerMemset(surface);
  double total = 0;
  const std::uint64_t allocations = AllocationCount();
  for (auto _ : state) {
    auto start = Clock::now();
    body();
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["memset_us"] = memset * 1e6;
  state.counters["x_memset"] = total / iterations / memset;
  state.counters["allocs"] = static_cast<double>(AllocationCount() - allocations) / iterations;
}

// Every window of the form marked for repainting, as the window system does
// when the window is uncovered (erase) or as the controls do themselves.
void InvalidateAll(TWinControl& control, bool erase) {
  if (erase)
    control.InvalidateRect(nullptr, true);
  else
    control.Invalidate();
  for (int i = 0; i < control.ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(control.Controls(i))) InvalidateAll(*child, erase);
}

void Repaint(benchmark::State& state, bool erase, double scale = 1) {
  TShownDemo demo(scale);
  TSurface& surface = StepDemo->Surface();
  MeasureAgainstMemset(state, surface, [&] {
    InvalidateAll(*StepDemo, erase);
    StepDemo->InvalidateMenu();
    benchmark::DoNotOptimize(StepDemo->PaintPending());
  });
}

void BM_FullRepaint(benchmark::State& state) { Repaint(state, false); }
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

void BM_ExposeRepaint(benchmark::State& state) { Repaint(state, true); }
BENCHMARK(BM_ExposeRepaint)->Unit(benchmark::kMicrosecond);

// The same at scale 2: four times the device pixels, set against a memset of
// that larger surface, with text laid out at twice the height.
void BM_FullRepaintScale2(benchmark::State& state) { Repaint(state, false, 2); }
BENCHMARK(BM_FullRepaintScale2)->Unit(benchmark::kMicrosecond);

// The rollover look of the first step panel goes on and off: two hover
// changes, each repainting only what it invalidated.
std::int64_t Area(const TRegion& region) {
  std::int64_t area = 0;
  for (const TRect& r : region.Rects()) area += static_cast<std::int64_t>(r.Width()) * r.Height();
  return area;
}

void BM_HoverRepaint(benchmark::State& state) {
  TShownDemo demo;
  TSurface& surface = StepDemo->Surface();
  TStepPanel* panel = StepDemo->StepPanel1;
  std::int64_t painted = 0, changes = 0;
  MeasureAgainstMemset(state, surface, [&] {
    panel->Perform(CM_MOUSEENTER);
    painted += Area(StepDemo->PaintPending());
    panel->Perform(CM_MOUSELEAVE);
    painted += Area(StepDemo->PaintPending());
    changes += 2;
  });
  state.counters["painted_px_per_change"] = static_cast<double>(painted) / static_cast<double>(changes);
  state.counters["surface_px"] = static_cast<double>(surface.Width()) * surface.Height();
}
BENCHMARK(BM_HoverRepaint)->Unit(benchmark::kMicrosecond);

// The demo window written as a PNG file, as --screenshot does.
void BM_WriteScreenshot(benchmark::State& state) {
  TShownDemo demo;
  const std::string path = "/tmp/stepbench-" + std::to_string(getpid()) + ".png";
  MeasureAgainstMemset(state, StepDemo->Surface(), [&] { WritePng(StepDemo->Surface(), path); });
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteScreenshot)->Unit(benchmark::kMillisecond);

void BM_StartUpToFirstFrame(benchmark::State& state) {
  TSurface reference(822, 586);
  MeasureAgainstMemset(state, reference, [&] { TShownDemo demo; });
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
