// Plays arbitrary bytes as an input script on the demo form. A script either
// plays or stops at a bad line with an EScriptError; nothing else escapes,
// and afterwards the row still has at most one checked panel and every
// region handle has been released with the form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/graphics/geometry/RegionHandle.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/host/ScriptError.h"
#include "platform/host/ScriptPlayer.h"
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetMiddleEastEnabled(false);
  RegisterDemoClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string script =
      WithoutFileLines(std::string_view(reinterpret_cast<const char*>(data), size));
  const TRegionHandleStats before = RegionHandleStats();
  {
    TDemoSession session;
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
