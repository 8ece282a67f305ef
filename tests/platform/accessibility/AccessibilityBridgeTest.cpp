#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/accessibility/AccessibilityBridge.h"
#include "platform/controls/Application.h"

using namespace sc;

namespace {

// Sets an environment variable for the test's lifetime.
class TEnvironment {
public:
  TEnvironment(const char* Name, const char* Value) : FName(Name) {
    if (const char* old = std::getenv(Name)) FOld = old, FHad = true;
    if (Value)
      setenv(Name, Value, 1);
    else
      unsetenv(Name);
  }
  ~TEnvironment() {
    if (FHad)
      setenv(FName.c_str(), FOld.c_str(), 1);
    else
      unsetenv(FName.c_str());
  }

private:
  std::string FName, FOld;
  bool FHad = false;
};

// Without assistive technology the bridge listens to the controls but never
// connects, wakes nobody and ends at once, whatever the session offers.
TEST(AccessibilityBridgeTest, StaysSilentWhenNothingAsks) {
  const struct {
    const char* Forced;
    const char* Session;
  } cases[] = {{"0", nullptr}, {nullptr, "unix:path=/nonexistent/bus"}, {"1", "unix:path=/nonexistent/bus"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Forced ? c.Forced : "-") + " " + (c.Session ? c.Session : "-"));
    const TEnvironment forced("STEP_ACCESSIBILITY", c.Forced);
    const TEnvironment session("DBUS_SESSION_BUS_ADDRESS", c.Session);
    const TEnvironment direct("AT_SPI_BUS_ADDRESS", nullptr);
    TApplication app;
    std::atomic<int> wakes{0};
    {
      TAccessibilityBridge bridge(app, [&] { ++wakes; });
      EXPECT_EQ(TAccessibleObserver::Current(), &bridge);
      bridge.Pump();
      EXPECT_FALSE(bridge.Registered());
    }
    EXPECT_EQ(TAccessibleObserver::Current(), nullptr);
    EXPECT_EQ(wakes, 0);
  }
}

}  // namespace
