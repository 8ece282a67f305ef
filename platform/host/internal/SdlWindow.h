#pragma once
#include <string>

#include "platform/controls/Host.h"

struct SDL_Window;

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

class TCustomForm;

// A form's window on an SDL display. SDL draws the frame, so the SDL window
// is the form's surface: menu bar and client area. The form keeps its own
// frame metrics for its outer size; the real frame is never read.
class TSdlWindow : public TFormWindow {
public:
  // Throws EHostError when SDL cannot make the window.
  explicit TSdlWindow(TCustomForm& Form);
  ~TSdlWindow() override;
  TSdlWindow(const TSdlWindow&) = delete;
  TSdlWindow& operator=(const TSdlWindow&) = delete;

  void Present(const TSurface& Surface, const TRegion& Dirty) override;
  void SetCaption(const std::string& Caption) override;
  void SetBounds(int Left, int Top, int OuterWidth, int OuterHeight) override;
  void SetMinSize(int OuterWidth, int OuterHeight) override;
  TPoint ScreenOrigin() const override;

  // The next present copies the whole surface: the window's own pixels are
  // lost (uncovered, resized).
  void RequestFullPresent() { FFullPresent = true; }
  SDL_Window* GetSdlWindow() const { return FWindow; }
  // The form whose window has this SDL id, or nullptr.
  static TCustomForm* FormOfWindow(unsigned WindowId);

private:
  int InnerWidth(int OuterWidth) const;
  int InnerHeight(int OuterHeight) const;
  TCustomForm& FForm;
  SDL_Window* FWindow = nullptr;
  int FLeft, FTop;
  int FTargetWidth = 0, FTargetHeight = 0;
  bool FFullPresent = true;
};

#pragma GCC visibility pop

}  // namespace sc
