#pragma once
#include "platform/core/Set.h"
#include "platform/graphics/geometry/Types.h"

namespace sc {

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

// What the engine hands a control for the mouse: typed, so no modifier is
// lost on the way.
enum class TMouseAction { Move, Down, DoubleClick, Up, Wheel };
struct TMouseInput {
  TMouseAction Action = TMouseAction::Move;
  TMouseButton Button = mbLeft;  // Down, DoubleClick, Up
  TPoint Pos;                    // in the control's client coordinates
  // Modifiers and the buttons held: the pressed one included on a press,
  // the released one left out on a release, ssDouble on a double click.
  TShiftState Shift;
  int WheelDelta = 0;  // 120 a notch, positive away from the user
};

// A key for the control with the focus. Handlers may change Key or Char
// (0 swallows it).
enum class TKeyAction { Down, Up, Char };
struct TKeyInput {
  TKeyAction Action = TKeyAction::Down;
  int Key = 0;    // virtual key code (Down, Up)
  char Char = 0;  // the character typed (Char)
  TShiftState Shift;
};

}  // namespace sc
