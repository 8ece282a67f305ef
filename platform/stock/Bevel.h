#pragma once
#include "platform/controls/GraphicControl.h"

namespace sc {

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };
extern const TEnumInfo BevelShapeInfo, BevelStyleInfo;

// A windowless 3-D line or frame. Lowered: clBtnShadow where light would
// not reach, clBtnHighlight on the lit side; raised swaps them.
//   bsBox:       a one-pixel frame, shadow top/left, highlight bottom/right
//   bsFrame:     an etched frame (a shadow outline with a highlight outline
//                one pixel right and down)
//   bsTopLine:   shadow row at y 0, highlight row at y 1
//   bsBottomLine: shadow row at Height-2, highlight row at Height-1
//   bsLeftLine:  shadow column at x 0, highlight column at x 1
//   bsRightLine: shadow column at Width-2, highlight column at Width-1
//   bsSpacer:    nothing
// Defaults: 50 x 50, bsBox, bsLowered; not opaque.
class TBevel : public TGraphicControl {
public:
  explicit TBevel(TComponent* AOwner);

  TBevelShape GetShape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle GetStyle() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Separator; }
  int AccessibleActionCount() const override { return 0; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  void Paint() override;

private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

}  // namespace sc
