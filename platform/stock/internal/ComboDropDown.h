#pragma once
#include "platform/controls/CustomControl.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

class TComboBox;

// The list a combo box drops down: a windowed child of the form while it is
// shown. It holds the mouse capture, so a press anywhere reaches it first:
// on a row it chooses that item; anywhere it closes the list.
class TComboDropDown : public TCustomControl {
public:
  explicit TComboDropDown(TComboBox& Combo);

  int GetHotIndex() const { return FHotIndex; }
  void SetHotIndex(int Value);
  // The item row under a client point, or -1.
  int RowAt(int X, int Y) const;

  void Dispatch(TMessage& Message) override;

protected:
  void Paint() override;

private:
  TComboBox& FCombo;
  int FHotIndex = -1;
};

#pragma GCC visibility pop

}  // namespace sc
