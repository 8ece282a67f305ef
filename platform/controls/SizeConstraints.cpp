/*
 * Keeps minimum and maximum sizes for a control and clamps proposed sizes to them. Each setter
 * ignores an unchanged value, stores a new one, adjusts the opposite limit if the two would cross,
 * and then reports once through OnChange. Constrain relies on that agreement between the limits.
 */
#include "platform/controls/SizeConstraints.h"

#include "platform/core/ClassInfo.h"
#include "platform/graphics/geometry/Types.h"

namespace sc {

// A maximum below the minimum drags the minimum along (and the reverse), so
// the limits never contradict each other.
void TSizeConstraints::SetMaxHeight(int Value) {
  if (Value == FMaxHeight) return;
  FMaxHeight = Value;
  // With a minimum of 50, a maximum of 30 lowers the minimum to 30; a maximum of 0 is no limit and
  // leaves it alone.
  if (Value > 0 && Value < FMinHeight) FMinHeight = Value;
  Changed();
}

void TSizeConstraints::SetMaxWidth(int Value) {
  if (Value == FMaxWidth) return;
  FMaxWidth = Value;
  if (Value > 0 && Value < FMinWidth) FMinWidth = Value;
  Changed();
}

void TSizeConstraints::SetMinHeight(int Value) {
  if (Value == FMinHeight) return;
  FMinHeight = Value;
  // A minimum of 80 over a maximum of 60 raises the maximum to 80, but an unlimited maximum stays
  // 0.
  if (FMaxHeight > 0 && Value > FMaxHeight) FMaxHeight = Value;
  Changed();
}

void TSizeConstraints::SetMinWidth(int Value) {
  if (Value == FMinWidth) return;
  FMinWidth = Value;
  if (FMaxWidth > 0 && Value > FMaxWidth) FMaxWidth = Value;
  Changed();
}

void TSizeConstraints::Constrain(int& Width, int& Height) const {
  if (FMinWidth > 0 && Width < FMinWidth) Width = FMinWidth;
  if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
  if (FMinHeight > 0 && Height < FMinHeight) Height = FMinHeight;
  if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
}

void TSizeConstraints::Assign(const TPersistent& Source) {
  const auto* other = dynamic_cast<const TSizeConstraints*>(&Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  // The fields are copied directly rather than through the setters, so no half-copied pair adjusts
  // the other limit and OnChange runs once, even when nothing differs.
  FMaxHeight = other->FMaxHeight;
  FMaxWidth = other->FMaxWidth;
  FMinHeight = other->FMinHeight;
  FMinWidth = other->FMinWidth;
  Changed();
}

void TSizeConstraints::Changed() {
  if (OnChange) OnChange();
}

const TClassInfo& TSizeConstraints::StaticClassInfo() {
  static const TClassInfo info(
      "TSizeConstraints", &TPersistent::StaticClassInfo(), nullptr,
      {IntegerProp("MaxHeight", &TSizeConstraints::GetMaxHeight, &TSizeConstraints::SetMaxHeight, 0)
           .InRange(0, MaxCoordinate),
       IntegerProp("MaxWidth", &TSizeConstraints::GetMaxWidth, &TSizeConstraints::SetMaxWidth, 0)
           .InRange(0, MaxCoordinate),
       IntegerProp("MinHeight", &TSizeConstraints::GetMinHeight, &TSizeConstraints::SetMinHeight, 0)
           .InRange(0, MaxCoordinate),
       IntegerProp("MinWidth", &TSizeConstraints::GetMinWidth, &TSizeConstraints::SetMinWidth, 0)
           .InRange(0, MaxCoordinate)});
  return info;
}

}  // namespace sc
