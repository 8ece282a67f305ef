#pragma once
#include "platform/controls/GraphicControl.h"

namespace sc {

// A small windowless expand/collapse glyph: a triangle pointing down while
// expanded, left while collapsed. Every click flips it, then reports OnClick;
// keeping any panels in step is the owner's business.
class TStepArrow : public TGraphicControl {
public:
  explicit TStepArrow(TComponent* AOwner);

  bool GetExpanded() const { return FExpanded; }
  // Repaints even when the value does not change.
  void SetExpanded(bool Value);

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::ToggleButton; }
  TAccessibleStates AccessibleStates() const override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  void Paint() override;
  void Click() override;
  // The second press of a double click counts as one more click: OnDblClick never fires.
  void DblClick() override;

private:
  bool FExpanded = true;
};

}  // namespace sc
