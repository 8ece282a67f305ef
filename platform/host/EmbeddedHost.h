#pragma once
#include <memory>
#include <string>

#include "platform/controls/Host.h"
#include "platform/core/TextOut.h"

namespace sc {

// The host of forms shown in windows their caller owns (TEmbeddedForm): it
// makes windows that hand the form's pixels to the caller, and has no
// message loop of its own: the caller's loop feeds the input. Messages for
// the user go to an error stream as "error: <text>".
class TEmbeddedHost : public THost {
public:
  TEmbeddedHost() : FErrors(TTextOut::StandardError()) {}
  explicit TEmbeddedHost(TTextOut Errors) : FErrors(std::move(Errors)) {}

  std::unique_ptr<TFormWindow> CreateFormWindow(TCustomForm& Form) override;
  void Run(TApplication& Application) override {}
  void ShowMessage(const std::string& Text) override { FErrors("error: " + Text + '\n'); }

private:
  TTextOut FErrors;
};

}  // namespace sc
