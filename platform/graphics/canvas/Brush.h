/*
 * Pairs a fill colour with a style, where the order of calls matters: SetStyle(bsClear) discards
 * the colour, and a later SetColor ends the clear style.
 */
#pragma once
#include "platform/graphics/pixels/Color.h"

namespace sc {

enum TBrushStyle { bsSolid, bsClear };

class TBrush {
public:
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; FStyle = bsSolid; }  // a colour makes the brush solid
  TBrushStyle GetStyle() const { return FStyle; }
  void SetStyle(TBrushStyle Value) { FStyle = Value; if (Value == bsClear) FColor = clWhite; }
private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

}  // namespace sc
