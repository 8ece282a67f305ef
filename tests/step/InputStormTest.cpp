// Random input storms on the demo window: whatever arrives, in whatever
// order, nothing escapes the message loop, no region handle is deleted twice,
// and the row keeps its invariants.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "platform/graphics/geometry/RegionHandle.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/host/ScriptPlayer.h"
#include "platform/streaming/Writer.h"
#include "step/StepDemo.h"
#include "tests/support/DemoSession.h"

using namespace sc;

namespace {

// Script lines drawn from the commands a user (or a careless caller) can give.
std::string RandomScript(std::mt19937& rng, int lines) {
  // The draw below uses the fixed range 0 to 15, so it must change together with the number of
  // keys here. The `set` table is measured with std::size and can grow freely.
  static const char* const keys[] = {"space", "tab", "shift+tab", "up", "down", "left", "right", "home",
                                     "end", "pgup", "pgdn", "return", "escape", "backspace", "a", "7"};
  // Each entry is the rest of a `set` line. Zero, negative and 32767 sizes are mixed with ordinary
  // changes so that input also meets degenerate layouts.
  static const char* const sets[] = {
      "StepPanel1.Expanded False", "StepPanel1.Expanded True", "StepPanel2.ArrowOffset 29",
      "StepPanel3.Style StEnd",    "StepLabel5.CheckBox False", "StepArrow1.Expanded False",
      "StepPanel1.Enabled False",  "StepPanel1.Enabled True",   "StepPanel1.Height 0",
      "StepPanel1.Width -5",       "GroupBox1.Height 1",        "StepPanel1.CollapsedHeight 0",
      "StepPanel1.TextGutter -500", "Panel1.Visible False",     "Panel1.Visible True",
      "StepLabel9.Layout tlBottom", "StepLabel9.Style stBoxLeft", "StepPanel4.Align alClient",
      "StepPanel2.FlickerFree False", "StepLabel6.Enabled False",
      "Panel1.BevelWidth 32767",   "CheckListBox1.Columns 32767", "StepPanel3.TextGutter 32767",
      "StepListBox1.ItemHeight 32767"};
  // Both ends are inclusive. Every draw comes from the caller's generator, so the seed fixes the
  // whole script.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::ostringstream s;
  for (int i = 0; i < lines; ++i) {
    // Points may be negative or lie beyond a window that an earlier `resize` made as small as 100
    // by 100. Both are drawn for every line, even one that does not use them.
    const int x = pick(-40, 900), y = pick(-40, 650);
    switch (pick(0, 11)) {
      case 0: s << "move " << x << ' ' << y; break;
      case 1: s << "click " << x << ' ' << y; break;
      case 2: s << "dblclick " << x << ' ' << y; break;
      // Presses and releases are drawn independently, so a button may go down twice or come up
      // without a press.
      case 3: s << "down " << x << ' ' << y << (pick(0, 1) ? " right" : ""); break;
      case 4: s << "up " << x << ' ' << y; break;
      case 5: s << "key " << keys[pick(0, 15)]; break;
      case 6: s << "type all of it"; break;
      case 7: s << "resize " << pick(100, 1400) << ' ' << pick(100, 1000); break;
      case 8: s << (pick(0, 1) ? "activate" : "deactivate"); break;
      case 9: s << "leave"; break;
      // Takes both 10 and 11, which makes `set` twice as likely as any other command.
      default: s << "set " << sets[pick(0, static_cast<int>(std::size(sets)) - 1)]; break;
    }
    s << '\n';
  }
  return s.str();
}

// The parameter is the seed of the random script.
class InputStormTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(InputStormTest, NothingEscapesAndTheRowStaysSound) {
  SetMiddleEastEnabled(false);
  RegisterDemoClasses();
  // The totals outlive a session, so the test compares them with their values from before it. The
  // inner block ends the session first; otherwise its live regions would still be counted.
  const TRegionHandleStats before = RegionHandleStats();
  {
    TDemoSession session;
    std::ostringstream out;
    TScriptPlayer player(session.App(), session.Form(), out);
    std::mt19937 rng(GetParam());
    EXPECT_NO_THROW(player.Play(RandomScript(rng, 2000), "storm"));
    EXPECT_LE(session.CheckedPanels(), 1);
    const std::string dump = WriteComponent(session.Form());
    // A failed read is recorded as a failure here, so that the region checks below still run.
    try {
      EXPECT_EQ(TDemoSession::ReadBack(dump), dump) << "the dump reads back as the same window";
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the dump does not read back: " << e.what();
    }
  }
  EXPECT_EQ(RegionHandleStats().FailedDeletes, before.FailedDeletes);
  EXPECT_EQ(RegionHandleStats().LiveRegions, before.LiveRegions) << "every region released with its owner";
}

INSTANTIATE_TEST_SUITE_P(Seeds, InputStormTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
