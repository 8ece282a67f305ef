#pragma once
#include <memory>
#include <string>

#include "platform/graphics/Region.h"
#include "platform/graphics/Surface.h"

class TApplication;
class TCustomForm;

// The real window of a shown form, made by a host.
class TFormWindow {
public:
  virtual ~TFormWindow() = default;
  // Shows the changed part of the form's surface (menu bar and client area).
  virtual void Present(const TSurface& Surface, const TRegion& Dirty) = 0;
  virtual void SetCaption(const std::string& Caption) = 0;
  // Outer bounds, frame included, as the form counts them.
  virtual void SetBounds(int Left, int Top, int OuterWidth, int OuterHeight) = 0;
  virtual void SetMinSize(int OuterWidth, int OuterHeight) = 0;
};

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
};
