#pragma once
#include <string>

#include "platform/controls/Host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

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

  // Device pixels for each of the window's points: above 1 on a scaled
  // Wayland output, where the window is then shown through a texture.
  double PixelsPerPoint() const { return FPixelsPerPoint; }
  // A position or size SDL gives in points, in the window's pixels.
  int ToPixels(int Points) const;

private:
  int InnerWidth(int OuterWidth) const;
  int InnerHeight(int OuterHeight) const;
  int ToPoints(int Pixels) const;
  // Measures the points' pixels; above 1, shows the window through a texture
  // when a renderer can be had.
  void UseOutputScale();
  void PresentTexture(const TSurface& Surface, const TRegion& Dirty);
  TCustomForm& FForm;
  SDL_Window* FWindow = nullptr;
  double FPixelsPerPoint = 1;
  SDL_Renderer* FRenderer = nullptr;
  SDL_Texture* FTexture = nullptr;
  int FTextureWidth = 0, FTextureHeight = 0;
  int FLeft, FTop;
  int FTargetWidth = 0, FTargetHeight = 0;
  bool FFullPresent = true;
};

#pragma GCC visibility pop

}  // namespace sc
