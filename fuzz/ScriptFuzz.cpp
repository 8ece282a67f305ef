// Plays arbitrary bytes as an input script on the demo form, or, when the
// input starts with '@', on a small description made from the bytes up to
// the first newline that binds the demo's handlers to whatever it holds (the
// rest is the script). A description is read or refused with an EReadError;
// a script either plays or stops at a bad line with an EScriptError; nothing
// else escapes, and afterwards the row still has at most one checked panel
// and every region handle has been released with the form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/graphics/geometry/RegionHandle.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/host/ScriptError.h"
#include "platform/host/ScriptPlayer.h"
#include "platform/streaming/ReadError.h"
#include "step/StepDemo.h"
#include "tests/support/DemoSession.h"

using namespace sc;

namespace {

// Lines that write files are left out: the fuzzer must not litter the disk.
std::string WithoutFileLines(std::string_view script) {
  std::string out;
  std::size_t start = 0;
  while (start <= script.size()) {
    std::size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    std::string_view line = script.substr(start, end - start);
    std::size_t first = line.find_first_not_of(" \t");
    std::string_view word = first == std::string_view::npos ? std::string_view{} : line.substr(first);
    if (word.substr(0, 10) == "screenshot" || word.substr(0, 4) == "dump") line = {};
    out.append(line);
    if (end < script.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

// A description of the demo's class from a few bytes: each byte adds an
// object (a header panel, a step panel, a step label, the arrow) or closes
// the innermost open one, and binds one of the demo's handlers or none.
std::string DescriptionOf(std::string_view genes) {
  static const char* const Handlers[] = {"StepPanel1Click",  "CheckBox1Click",  "FormActivate",
                                         "FormCreate",       "StepPanel1Expand", "StepArrow1Click"};
  std::string text = "object StepDemo: TStepDemo\n  Width = 830\n  Height = 300\n";
  const unsigned char first = genes.empty() ? 0 : static_cast<unsigned char>(genes[0]);
  if (first & 1) text += "  OnCreate = FormCreate\n";
  if (first & 2) text += "  OnActivate = FormActivate\n";
  int open = 0, panels = 0, labels = 0, others = 0;
  bool header = false, arrow = false;
  for (std::size_t i = 1; i < genes.size() && i < 24; ++i) {
    const unsigned char b = static_cast<unsigned char>(genes[i]);
    const std::string indent(2 * static_cast<std::size_t>(open + 1), ' ');
    std::string name, cls, event;
    switch (b % 5) {
      case 0:
        cls = "TPanel";
        name = header ? "Panel" + std::to_string(++others) : "GroupBox1";
        header = true;
        break;
      case 1:
        cls = "TStepPanel";
        name = panels < 5 ? "StepPanel" + std::to_string(++panels) : "Extra" + std::to_string(++others);
        event = b & 8 ? "OnExpand" : "OnClick";
        break;
      case 2:
        cls = "TStepLabel";
        name = "StepLabel" + std::to_string(5 + labels++);
        event = "OnClick";
        break;
      case 3:
        cls = "TStepArrow";
        name = arrow ? "Arrow" + std::to_string(++others) : "StepArrow1";
        arrow = true;
        event = "OnClick";
        break;
      default:
        if (open > 0) {
          --open;
          text += std::string(2 * static_cast<std::size_t>(open + 1), ' ') + "end\n";
        }
        continue;
    }
    text += indent + "object " + name + ": " + cls + "\n";
    text += indent + "  Left = " + std::to_string(b % 7 * 20) + "\n" + indent + "  Top = 4\n";
    if (cls == "TStepPanel") text += indent + "  Width = 150\n" + indent + "  Height = 99\n";
    if (!event.empty() && (b & 16)) text += indent + "  " + event + " = " + Handlers[b / 32 % 6] + "\n";
    // Step controls and plain panels hold others; the arrow and labels do not.
    if (cls == "TPanel" || cls == "TStepPanel") {
      ++open;
    } else {
      text += indent + "end\n";
    }
  }
  while (open > 0) {
    --open;
    text += std::string(2 * static_cast<std::size_t>(open + 1), ' ') + "end\n";
  }
  return text + "end\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetMiddleEastEnabled(false);
  RegisterDemoClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const bool described = !input.empty() && input[0] == '@';
  if (described) {
    const std::size_t end = input.find('\n');
    const std::string_view genes = input.substr(1, end == std::string_view::npos ? end : end - 1);
    TStepDemo::SetDescription(DescriptionOf(genes), "fuzz.form");
    input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
  } else {
    TStepDemo::SetDescription("", "");
  }
  const std::string script = WithoutFileLines(input);
  const TRegionHandleStats before = RegionHandleStats();
  {
    // As in a new program: the layout waits for the first activation.
    LayoutEnabled = false;
    std::unique_ptr<TDemoSession> made;
    try {
      made = std::make_unique<TDemoSession>();
    } catch (const EReadError&) {
      if (!described) std::abort();
      return 0;
    }
    TDemoSession& session = *made;
    std::ostringstream out;
    TScriptPlayer player(session.App(), session.Form(), out);
    try {
      player.Play(script, "fuzz.script");
    } catch (const EScriptError&) {
    }
    if (session.CheckedPanels() > 1) std::abort();
  }
  const TRegionHandleStats after = RegionHandleStats();
  if (after.FailedDeletes != before.FailedDeletes || after.LiveRegions != before.LiveRegions) std::abort();
  return 0;
}
