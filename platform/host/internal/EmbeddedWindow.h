#pragma once
#include <functional>
#include <string>

#include "platform/controls/Host.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// A form's window inside a caller's window: presents go to whoever listens
// (the TEmbeddedForm showing the form); the caller decides the size, so the
// form's own bounds are only remembered.
class TEmbeddedWindow : public TFormWindow {
public:
  TEmbeddedWindow() = default;
  ~TEmbeddedWindow() override {
    if (FOnGone) FOnGone();
  }
  TEmbeddedWindow(const TEmbeddedWindow&) = delete;
  TEmbeddedWindow& operator=(const TEmbeddedWindow&) = delete;

  void Present(const TSurface& Surface, const TRegion& Dirty) override {
    if (FOnPresent) FOnPresent(Surface, Dirty);
  }
  void SetCaption(const std::string&) override {}
  void SetBounds(int, int, int, int) override {}
  void SetMinSize(int, int) override {}

  void Listen(std::function<void(const TSurface&, const TRegion&)> OnPresent, std::function<void()> OnGone) {
    FOnPresent = std::move(OnPresent);
    FOnGone = std::move(OnGone);
  }

private:
  std::function<void(const TSurface&, const TRegion&)> FOnPresent;
  std::function<void()> FOnGone;
};

#pragma GCC visibility pop

}  // namespace sc
