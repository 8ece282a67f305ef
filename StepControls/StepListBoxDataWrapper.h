#pragma once
#include <cstdint>

#include "StepControls/StepTypes.h"

namespace sc {

// What a step list box keeps for one item: the data value the application
// sees and the item's check state. The list box owns it; the item's data
// slot in the list's window points at it.
class TStepListBoxDataWrapper {
public:
  // The state of an item that has no record.
  static TStepCheckState DefaultState() { return scUnchecked; }

  std::intptr_t FData = 0;
  TStepCheckState FState = scUnchecked;
};

}  // namespace sc
