#pragma once
#include <memory>
#include <string>

#include "platform/controls/Host.h"
#include "platform/core/TextOut.h"

namespace sc {

// The host without a display: windows keep their pixels in memory, the
// message loop returns at once (a script player feeds the input), and
// messages for the user go to an error stream as "error: <text>".
class TOffscreenHost : public THost {
public:
  TOffscreenHost() : FErrors(TTextOut::StandardError()) {}
  explicit TOffscreenHost(TTextOut Errors) : FErrors(std::move(Errors)) {}

  // Whether windows created from now on keep a copy of what they present
  // (see TOffscreenWindow); on by default.
  void SetKeepPixels(bool Value) { FKeepPixels = Value; }

  std::unique_ptr<TFormWindow> CreateFormWindow(TCustomForm& Form) override;
  void Run(TApplication& Application) override {}
  // Keeps the windows alive until SIGTERM, SIGINT or the application ends,
  // answering assistive technology and painting what it changed.
  void Stay(TApplication& Application);
  void ShowMessage(const std::string& Text) override;

  int GetMessageCount() const { return FMessageCount; }
  // There is no screen: forms are drawn at the scale given here (1 unless set).
  double ScreenScale() const override { return FScale; }
  void SetScale(double Value) { FScale = Value; }

private:
  double FScale = 1;
  TTextOut FErrors;
  int FMessageCount = 0;
  bool FKeepPixels = true;
};

}  // namespace sc
