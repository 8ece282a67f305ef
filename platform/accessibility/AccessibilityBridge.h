#pragma once
#include <functional>
#include <memory>

#include "platform/controls/AccessibleObserver.h"

namespace sc {

// Speaks the desktop's accessibility protocol (AT-SPI over D-Bus) for the
// application's forms, once assistive technology asks for it or
// STEP_ACCESSIBILITY=1 forces it (=0 keeps it off). A host owns one: a thread
// of its own waits and watches the bus and calls Wake; the host loop then
// calls Pump on the UI thread, which answers and sends events without
// blocking. Without libsystemd or a session bus it stays silent.
class TAccessibilityBridge final : public TAccessibleObserver {
public:
  explicit TAccessibilityBridge(TApplication& App, std::function<void()> Wake);
  ~TAccessibilityBridge() override;
  TAccessibilityBridge(const TAccessibilityBridge&) = delete;
  TAccessibilityBridge& operator=(const TAccessibilityBridge&) = delete;

  // Answers what the bus asked and sends what changed. Never blocks.
  void Pump();
  // Registered with the desktop's registry.
  bool Registered() const;

  void AccessibleChanged(TControl& Control) override;
  void AccessibleChildrenChanged(TWinControl& Parent) override;
  void AccessibleDestroyed(TControl& Control) override;

private:
  class TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace sc
