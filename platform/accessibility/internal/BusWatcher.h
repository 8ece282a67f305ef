#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/accessibility/internal/SdBus.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// The bridge's own thread. It waits until assistive technology asks for
// accessibility (org.a11y.Status, watched for changes) or STEP_ACCESSIBILITY=1
// forces it, then opens the accessibility bus and hands it to the UI thread.
// From then on it only watches the bus's socket and wakes the UI thread,
// which does all sd-bus work without blocking: the two never use the bus at
// once.
class TBusWatcher {
public:
  // Wake is called on this thread; it must make the UI thread call Take or
  // Processed soon.
  TBusWatcher(const TSdBus& Sd, std::function<void()> Wake);
  ~TBusWatcher();  // stops the thread; the bus, if taken, is the taker's
  // The bus once it is open, exactly once; nullptr before.
  sd_bus* Take();
  // The UI thread has read everything: watch the socket again.
  void Processed();

private:
  void Run();
  bool WaitUntilEnabled(sd_bus* Session);
  sd_bus* OpenAccessibilityBus(sd_bus* Session);
  void WatchSocket(int Fd);
  const TSdBus& FSd;
  std::function<void()> FWake;
  std::mutex FMutex;
  std::condition_variable FChanged;
  sd_bus* FOpened = nullptr;
  bool FTaken = false;
  bool FBusy = false;  // the UI thread has been woken and not yet processed
  int FStopFd = -1;
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

#pragma GCC visibility pop

}  // namespace sc
