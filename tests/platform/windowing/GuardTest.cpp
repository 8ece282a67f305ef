#include "platform/windowing/Guard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Exceptions.h"

using namespace sc;

namespace {

// A handler's error is shown and the loop goes on; running out of memory ends it.
TEST(Guard, ShowsWhatAHandlerThrowsButPassesOutOfMemoryOn) {
  std::string shown;
  auto show = [&](const std::exception& e) { shown = e.what(); };
  RunGuarded([] { throw EInvalidCast(); }, show);
  EXPECT_EQ(shown, "Invalid class typecast");
  RunGuarded([] { throw 7; }, show);
  EXPECT_EQ(shown, "Unknown exception");
  shown.clear();
  EXPECT_THROW(RunGuarded([] { throw EOutOfMemory("not enough memory"); }, show), EOutOfMemory);
  EXPECT_EQ(shown, "");
}

}  // namespace
