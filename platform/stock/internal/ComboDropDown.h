#pragma once
#include "platform/controls/CustomControl.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

class TComboBox;

// The list a combo box drops down: a windowed child of the form while it is
// shown. It is the engine's popup, so a press anywhere reaches it first:
// on a row it chooses that item; anywhere it closes the list.
class TComboDropDown : public TCustomControl {
public:
  explicit TComboDropDown(TComboBox& Combo);

  int GetHotIndex() const { return FHotIndex; }
  void SetHotIndex(int Value);
  // The item row under a client point, or -1.
  int RowAt(int X, int Y) const;

protected:
  void Paint() override;
  bool DoMouse(const TMouseInput& Input) override;

private:
  TComboBox& FCombo;
  int FHotIndex = -1;
};

#pragma GCC visibility pop

}  // namespace sc
