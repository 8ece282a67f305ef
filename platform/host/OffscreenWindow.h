#pragma once
#include <string>

#include "platform/controls/Host.h"
#include "platform/graphics/geometry/Types.h"

namespace sc {

// A form's window on no display: it keeps a copy of what was presented, so
// screenshots and tests see exactly what a screen would have shown.
class TOffscreenWindow : public TFormWindow {
public:
  // Without KeepPixels only the presents are counted: for a program that
  // reads the form's own surface, the copy would double the window's memory.
  explicit TOffscreenWindow(bool KeepPixels = true) : FKeepPixels(KeepPixels) {}

  void Present(const TSurface& Surface, const TRegion& Dirty) override;
  void SetCaption(const std::string& Caption) override { FCaption = Caption; }
  void SetBounds(int Left, int Top, int OuterWidth, int OuterHeight) override;
  void SetMinSize(int OuterWidth, int OuterHeight) override;

  // The pixels presented so far (menu bar and client area); empty without KeepPixels.
  const TSurface& GetSurface() const { return FSurface; }
  int GetPresentCount() const { return FPresentCount; }
  const std::string& GetCaption() const { return FCaption; }
  // Outer bounds, frame included.
  const TRect& GetBounds() const { return FBounds; }
  TPoint GetMinSize() const { return FMinSize; }

private:
  bool FKeepPixels;
  TSurface FSurface;
  int FPresentCount = 0;
  std::string FCaption;
  TRect FBounds;
  TPoint FMinSize;
};

}  // namespace sc
