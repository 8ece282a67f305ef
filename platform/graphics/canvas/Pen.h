/*
 * Carries a line's colour and width; the setter raises anything below 1, so SetWidth(0) stores 1.
 */
#pragma once
#include "platform/graphics/pixels/Color.h"

namespace sc {

class TPen {
public:
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  int GetWidth() const { return FWidth; }
  void SetWidth(int Value) { FWidth = Value < 1 ? 1 : Value; }
private:
  TColor FColor = clBlack;
  int FWidth = 1;
};

}  // namespace sc
