// Random input on the demo window for a long time, checking as it goes:
//   stepsoak [EVENTS] [SEED]   (100,000 events by default)
// Invariants: at most one checked step panel; every panel's Expanded equals
// the arrow's; after each resize (once the form has been activated) the row
// has its layout; no region handle is deleted twice, none is left behind;
// a handler's exception is shown and the loop goes on; memory in use does
// not grow after the first 10,000 events; the dump taken every 10,000
// events reads back as the same window. Prints events per second and
// memory; exits with status 1 at the first broken invariant.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "StepControls/StepArrow.h"
#include "StepControls/StepPanel.h"
#include "platform/graphics/geometry/Numeric.h"
#include "platform/graphics/geometry/RegionHandle.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/host/ScriptError.h"
#include "platform/host/ScriptPlayer.h"
#include "platform/stock/Label.h"
#include "platform/streaming/Writer.h"
#include "step/StepDemo.h"
#include "tests/support/DemoSession.h"

using namespace sc;

namespace {

constexpr long WarmUpEvents = 10000;
constexpr long CheckEvery = 1000;
// Heap growth tolerated between the warm-up and the end: caches settle, a
// leak of even a few bytes per event does not.
constexpr long long GrowthAllowed = 1 << 20;
// What the handler set on a label says when a click reaches it.
constexpr std::string_view HandlerError = "StepPanel1Click, the OnClick handler of Label1: Invalid class typecast";

[[noreturn]] void Broken(long event, const std::string& what, const std::string& line) {
  std::cerr << "stepsoak: event " << event << " ('" << line << "'): " << what << '\n';
  std::exit(1);
}

// Runs f with standard error (the descriptor: the toolkit writes there
// without a host) going to a file, and returns what was written. The
// handler errors the soak provokes are counted this way instead of shown.
class TErrorCapture {
public:
  TErrorCapture() : FFile(std::tmpfile()) {
    if (!FFile) throw std::runtime_error("stepsoak: no temporary file");
  }
  ~TErrorCapture() { std::fclose(FFile); }
  template <class F>
  std::string Run(F&& f) {
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(fileno(FFile), 2);
    struct TRestore {
      int Saved;
      ~TRestore() {
        std::fflush(stderr);
        dup2(Saved, 2);
        close(Saved);
      }
    } restore{saved};
    f();
    return Take();
  }

private:
  std::string Take() {
    std::fflush(stderr);
    std::string text;
    std::rewind(FFile);
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, FFile)) text.append(buffer, n);
    std::rewind(FFile);
    if (ftruncate(fileno(FFile), 0) != 0) throw std::runtime_error("stepsoak: cannot empty the capture file");
    return text;
  }
  std::FILE* FFile;
};

// What a call wrote besides the provoked handler error, which is expected.
std::string Unexpected(std::string_view written, std::string_view expected) {
  std::string rest;
  while (!written.empty()) {
    const std::size_t end = written.find('\n');
    const std::string_view line = written.substr(0, end == std::string_view::npos ? written.size() : end + 1);
    if (line.substr(0, line.size() - line.ends_with('\n')) != expected) rest += line;
    written.remove_prefix(line.size());
  }
  return rest;
}

long long HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long long>(m.uordblks + m.hblkhd);
}

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class TSoak {
public:
  TSoak(unsigned seed) : FRng(seed) {}

  std::string RandomLine() {
    static const char* const keys[] = {"space", "tab", "shift+tab", "up", "down", "left", "right", "home", "end",
                                       "pgup", "pgdn", "return", "escape", "backspace", "a", "Z", "7", "%"};
    static const char* const buttons[] = {"left", "right", "middle"};
    // Values the row's invariants hold under, then values that must be refused.
    static const char* const sets[] = {
        "StepPanel2.Caption 'Two'", "StepLabel5.CheckBox False", "StepLabel5.CheckBox True",
        "StepLabel9.Layout tlBottom", "StepLabel9.Layout tlTop", "Panel1.Color clRed", "Panel1.Color clBtnFace",
        "StepLabel6.Enabled False", "StepLabel6.Enabled True", "StepPanel3.Font.Size 12", "Label2.Caption 'x'",
        "StepPanel1.Width 99999", "StepPanel1.Expanded Maybe", "Nobody.Color clRed", "StepPanel1.Left 'far'",
        "StepLabel5.Font.Height 5000", "StepPanel2.Nothing 1", "Panel1.Color", "StepLabel9.Layout tlSideways"};
    std::ostringstream s;
    const int x = Pick(-200, 4200), y = Pick(-60, 4200);
    switch (Pick(0, 15)) {
      case 0: case 1: case 2: s << "move " << x << ' ' << y; break;
      case 3: s << "move " << Pick(-32768, 32767) << ' ' << Pick(-32768, 32767); break;
      case 4: s << "down " << x << ' ' << y << ' ' << buttons[Pick(0, 2)]; break;
      case 5: s << "up " << x << ' ' << y << ' ' << buttons[Pick(0, 2)]; break;
      case 6: s << "click " << Pick(-20, 840) << ' ' << Pick(-40, 620) << ' ' << buttons[Pick(0, 2)]; break;
      case 7: s << "dblclick " << Pick(-20, 840) << ' ' << Pick(-40, 620); break;
      case 8: s << "key " << keys[Pick(0, 17)]; break;
      case 9: s << "type step " << Pick(0, 99); break;
      case 10: s << "resize " << Pick(0, 4000) << ' ' << Pick(0, 4000); break;
      case 11: s << (Pick(0, 1) ? "activate" : "deactivate"); break;
      case 12: s << "leave"; break;
      default: s << "set " << sets[Pick(0, 18)]; break;
    }
    return s.str();
  }

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRng); }

private:
  std::mt19937 FRng;
};

TStepPanel* const* Row() {
  static TStepPanel* row[5];
  row[0] = StepDemo->StepPanel1, row[1] = StepDemo->StepPanel2, row[2] = StepDemo->StepPanel3;
  row[3] = StepDemo->StepPanel5, row[4] = StepDemo->StepPanel4;
  return row;
}

// What the row must look like after a resize of an activated form.
std::string LayoutFault() {
  TStepPanel* const* row = Row();
  int w = Round(static_cast<long double>(StepDemo->GetWidth()) / 5.0L);
  if (!row[0]->GetExpanded()) w = w - row[0]->GetWidthDelta() + 1;
  for (int i = 0; i < 5; ++i) {
    if (row[i]->GetWidth() != w) return "panel " + std::to_string(i + 1) + " is not " + std::to_string(w) + " wide";
    if (i > 0 && row[i]->GetLeft() != row[i - 1]->GetLeft() + w - row[i - 1]->GetArrowOffset() + 1)
      return "panel " + std::to_string(i + 1) + " does not reach into its neighbour's notch";
  }
  if (StepDemo->StepArrow1->GetLeft() != row[4]->GetLeft() + w) return "the arrow is not after the last panel";
  return {};
}

std::string RowFault(const TDemoSession& session) {
  for (TStepPanel* p : {StepDemo->StepPanel1, StepDemo->StepPanel2, StepDemo->StepPanel3, StepDemo->StepPanel4,
                        StepDemo->StepPanel5})
    if (p->GetExpanded() != StepDemo->StepArrow1->GetExpanded())
      return p->GetName() + ".Expanded differs from the arrow's";
  if (const int checked = session.CheckedPanels(); checked > 1) return std::to_string(checked) + " panels checked";
  if (RegionHandleStats().FailedDeletes != 0) return "a region handle was deleted twice";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const long events = argc > 1 ? std::atol(argv[1]) : 100000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
  if (events <= 0) {
    std::cerr << "usage: stepsoak [EVENTS] [SEED]\n";
    return 2;
  }
  // Handler errors go to standard error; they are counted here instead.
  TErrorCapture errors;
  SetMiddleEastEnabled(false);
  RegisterDemoClasses();
  const TRegionHandleStats before = RegionHandleStats();
  const long startRss = PeakRssKiB();
  long long warmHeap = 0, warmRegions = 0, endHeap = 0;
  long refused = 0;
  double seconds = 0;
  {
    TDemoSession session;
    std::ostringstream out;
    TScriptPlayer player(session.App(), session.Form(), out);
    TSoak soak(seed);
    // Plays a line; whether it showed the provoked handler error.
    auto play = [&](long event, const std::string& line) {
      const int width = StepDemo->GetWidth(), height = StepDemo->GetHeight();
      const std::string written = errors.Run([&] {
        try {
          player.Play(line, "soak");
        } catch (const EScriptError&) {
          ++refused;
        }
      });
      const std::string unexpected = Unexpected(written, HandlerError);
      std::fwrite(unexpected.data(), 1, unexpected.size(), stderr);
      if (std::string fault = RowFault(session); !fault.empty()) Broken(event, fault, line);
      // The row is laid out when the size changes (a resize to the same size does nothing).
      const bool resized = StepDemo->GetWidth() != width || StepDemo->GetHeight() != height;
      if (line.rfind("resize", 0) == 0 && resized && LayoutEnabled)
        if (std::string fault = LayoutFault(); !fault.empty()) Broken(event, fault, line);
      return written.size() > unexpected.size();
    };
    // A handler that throws, on a control that is not part of the row.
    player.Play("set Label1.OnClick StepPanel1Click", "soak");

    const auto start = std::chrono::steady_clock::now();
    for (long event = 1; event <= events; ++event) {
      play(event, soak.RandomLine());
      if (event % CheckEvery != 0) continue;
      // A known state: a normal size, the pointer away, the form active, the
      // typed text cleared (a text that only grows makes every repaint slower).
      play(event, "resize 831 633");
      play(event, "resize 830 632");
      play(event, "activate");
      play(event, "up 0 0 left");
      play(event, "up 0 0 right");
      play(event, "up 0 0 middle");
      play(event, "leave");
      play(event, "set ComboBox1.Text ''");
      const TPoint at = StepDemo->Label1->GetParent()->ClientOrigin();
      const std::string click = "click " + std::to_string(at.x + StepDemo->Label1->GetLeft() + 2) + ' ' +
                                std::to_string(at.y + StepDemo->Label1->GetTop() + 2);
      if (!play(event, click)) Broken(event, "the handler's error was not shown", click);
      // Every dump the soak writes must read back as the window it came from.
      if (event % WarmUpEvents == 0) {
        const std::string dump = WriteComponent(session.Form());
        try {
          if (TDemoSession::ReadBack(dump) != dump) Broken(event, "the dump reads back as another window", "dump");
        } catch (const std::exception& e) {
          Broken(event, std::string("the dump does not read back: ") + e.what(), "dump");
        }
      }
      if (event % WarmUpEvents == 0)
        std::cout << "stepsoak: " << event << " events, heap in use " << HeapInUse() / 1024 << " KiB, "
                  << RegionHandleStats().LiveRegions << " region handles" << std::endl;
      if (event == WarmUpEvents) {
        warmHeap = HeapInUse();
        warmRegions = RegionHandleStats().LiveRegions;
      } else if (event > WarmUpEvents) {
        if (RegionHandleStats().LiveRegions > warmRegions) Broken(event, "region handles left behind", click);
        endHeap = HeapInUse();
      }
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const TRegionHandleStats after = RegionHandleStats();
  if (after.LiveRegions != before.LiveRegions) Broken(events, "region handles left after the form is gone", "");
  if (warmHeap && endHeap > warmHeap + GrowthAllowed)
    Broken(events, "memory in use grew from " + std::to_string(warmHeap) + " to " + std::to_string(endHeap) + " bytes",
           "");

  char summary[256];
  std::snprintf(summary, sizeof summary,
                "stepsoak: %ld events in %.1f s: %.0f events/s, %ld lines refused; peak RSS %ld KiB at start, "
                "%ld KiB at the end",
                events, seconds, events / seconds, refused, startRss, PeakRssKiB());
  std::cout << summary;
  if (warmHeap)
    std::cout << "; heap in use " << warmHeap / 1024 << " KiB after " << WarmUpEvents << " events, "
              << endHeap / 1024 << " KiB at the end";
  std::cout << '\n';
  return 0;
}
