// Text drawing alone, as the demo window's controls draw it: list rows on an
// opaque brush, captions on a clear one, a word-wrapped paragraph, an
// embossed caption, a caption with an accelerator; all of them laid out
// before, as a repaint finds them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCount.h"
#include "platform/graphics/canvas/Canvas.h"

using namespace sc;

namespace {

const char* const Rows[] = {"Interviews", "Questionaires", "Brainstorming", "Comparison", "Criteria",
                            "Tools",      "Architecture",  "Platform",      "User interface", "Build screens"};
const char* const Paragraph =
    "This is some text to fill this line. This is some text to fill this line. This is some text to fill this line. ";

void DrawScene(TCanvas& canvas) {
  TRect row{4, 4, 200, 20};
  canvas.Brush.SetColor(clWindow);
  canvas.Font.SetColor(clWindowText);
  for (const char* text : Rows) {
    TRect r = row;
    DrawText(canvas.Handle(), text, -1, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
    OffsetRect(row, 0, 16);
  }
  canvas.Brush.SetStyle(bsClear);
  TRect caption{220, 4, 420, 40};
  for (const char* text : Rows) {
    TRect r = caption;
    DrawText(canvas.Handle(), text, -1, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    OffsetRect(caption, 0, 20);
  }
  TRect wrapped{440, 4, 600, 200};
  DrawText(canvas.Handle(), Paragraph, -1, wrapped, DT_WORDBREAK | DT_EXPANDTABS);
  TRect embossed{440, 220, 600, 240};
  DrawTextEmbossed(canvas.Handle(), "gather requirements", embossed, DT_SINGLELINE);
  TRect accelerator{440, 250, 600, 270};
  DrawText(canvas.Handle(), "&Next step", -1, accelerator, DT_SINGLELINE);
  canvas.Brush.SetStyle(bsSolid);
}

void BM_DrawText(benchmark::State& state) {
  TSurface surface(640, 480, 0xFFC0C0C0u);
  TCanvas canvas;
  canvas.Bind(&surface, {0, 0}, TRegion(surface.BoundsRect()));
  DrawScene(canvas);  // lays the lines out and renders their glyphs
  const std::uint64_t allocations = AllocationCount();
  for (auto _ : state) {
    DrawScene(canvas);
    benchmark::ClobberMemory();
  }
  state.counters["allocs"] =
      static_cast<double>(AllocationCount() - allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawText)->Unit(benchmark::kMicrosecond);

}  // namespace
