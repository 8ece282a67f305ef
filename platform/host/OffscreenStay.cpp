// The headless window kept alive for assistive technology (--stay).
#include <csignal>
#include <condition_variable>
#include <mutex>

#include "platform/accessibility/AccessibilityBridge.h"
#include "platform/controls/Application.h"
#include "platform/host/OffscreenHost.h"

namespace sc {

namespace {
volatile std::sig_atomic_t Stopped = 0;
void Stop(int) { Stopped = 1; }
}  // namespace

void TOffscreenHost::Stay(TApplication& Application) {
  std::mutex mutex;
  std::condition_variable woken;
  bool wake = false;
  TAccessibilityBridge bridge(Application, [&] {
    {
      const std::lock_guard lock(mutex);
      wake = true;
    }
    woken.notify_one();
  });
  Stopped = 0;
  std::signal(SIGTERM, Stop);
  std::signal(SIGINT, Stop);
  while (!Stopped && !Application.Terminated()) {
    {
      // A signal cannot notify the condition: the wait is short instead.
      std::unique_lock lock(mutex);
      woken.wait_for(lock, std::chrono::milliseconds(50), [&] { return wake; });
      wake = false;
    }
    Application.Guard([&] {
      bridge.Pump();
      Application.Idle();
      bridge.Pump();
    });
  }
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace sc
