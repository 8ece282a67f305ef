#pragma once
#include "platform/controls/Forward.h"
#include <memory>
#include <string>

#include "platform/windowing/FormWindow.h"

namespace sc {

// Where windows, input and messages to the user come from: a real display
// or none.
class THost {
public:
  virtual ~THost() = default;
  virtual std::unique_ptr<TFormWindow> CreateFormWindow(TCustomForm& Form) = 0;
  // The message loop: feeds input to the application until it terminates.
  virtual void Run(TApplication& Application) = 0;
  // An error for the user: a message box on a display, else standard error.
  virtual void ShowMessage(const std::string& Text) = 0;
  // The screen's scale, which forms take when shown (1: 96 pixels per inch).
  virtual double ScreenScale() const { return 1; }
};

}  // namespace sc
