#pragma once
#include <iostream>
#include <memory>
#include <string>

#include "platform/controls/Host.h"

namespace sc {

// The host without a display: windows keep their pixels in memory, the
// message loop returns at once (a script player feeds the input), and
// messages for the user go to an error stream as "error: <text>".
class TOffscreenHost : public THost {
public:
  explicit TOffscreenHost(std::ostream& Errors = std::cerr) : FErrors(Errors) {}

  // Whether windows created from now on keep a copy of what they present
  // (see TOffscreenWindow); on by default.
  void SetKeepPixels(bool Value) { FKeepPixels = Value; }

  std::unique_ptr<TFormWindow> CreateFormWindow(TCustomForm& Form) override;
  void Run(TApplication& Application) override {}
  void ShowMessage(const std::string& Text) override;

  int GetMessageCount() const { return FMessageCount; }

private:
  std::ostream& FErrors;
  int FMessageCount = 0;
  bool FKeepPixels = true;
};

}  // namespace sc
