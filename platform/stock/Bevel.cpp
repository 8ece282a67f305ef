/*
 * Draws a two-colour line or frame and publishes its shape and style as properties. SetShape and
 * SetStyle store a new value and ask for a repaint; Paint then takes the two colours from the
 * style and the rectangles from the shape and the current size. StaticClassInfo ties the same
 * getters and setters to property names.
 */
#include "platform/stock/Bevel.h"

#include "platform/core/ClassInfo.h"

namespace sc {

// The names stand in the order of TBevelShape's values, so a new shape needs its name at the same
// place here.
const TEnumInfo BevelShapeInfo{"TBevelShape",
                               {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine",
                                "bsSpacer"}};
const TEnumInfo BevelStyleInfo{"TBevelStyle", {"bsLowered", "bsRaised"}};

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 50;
  FHeight = 50;
}

void TBevel::SetShape(TBevelShape Value) {
  if (Value == FShape) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas& canvas = *Canvas();
  // Raised is lowered with the two colours exchanged, so the shapes below need no case for the
  // style.
  TColor dark = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor light = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  int w = GetWidth(), h = GetHeight();
  auto fill = [&canvas](TColor color, TRect r) {
    canvas.Brush.SetColor(color);
    canvas.FillRect(r);
  };
  switch (FShape) {
    case bsBox: {
      TRect r{0, 0, w, h};
      canvas.Frame3D(r, dark, light, 1);
      break;
    }
    case bsFrame: {
      // The lit outline first, so the shadow outline keeps its corners.
      TRect outer{1, 1, w, h};
      canvas.Frame3D(outer, light, light, 1);
      // At 50 x 50 the light outline spans 1 to 49 and the dark one 0 to 48; they cross at (48, 1)
      // and (1, 48), where the later, dark one wins.
      TRect inner{0, 0, w - 1, h - 1};
      canvas.Frame3D(inner, dark, dark, 1);
      break;
    }
    case bsTopLine:
      fill(dark, {0, 0, w, 1});
      fill(light, {0, 1, w, 2});
      break;
    case bsBottomLine:
      // Counted back from the bottom edge: with h = 50 the dark row is y 48 and the light row y
      // 49.
      fill(dark, {0, h - 2, w, h - 1});
      fill(light, {0, h - 1, w, h});
      break;
    case bsLeftLine:
      fill(dark, {0, 0, 1, h});
      fill(light, {1, 0, 2, h});
      break;
    case bsRightLine:
      fill(dark, {w - 2, 0, w - 1, h});
      fill(light, {w - 1, 0, w, h});
      break;
    case bsSpacer:
      break;
  }
}

const TClassInfo& TBevel::StaticClassInfo() {
  static const TClassInfo info = [] {
    const TClassInfo& base = TGraphicControl::StaticClassInfo();
    std::vector<TPropInfo> props = InheritedAll(base, {"Align", "Anchors", "Constraints", "ParentShowHint"});
    // The defaults given here, bsBox and further down bsLowered, repeat the initial values of
    // FShape and FStyle and must change with them.
    props.push_back(EnumProp<TBevelShape>("Shape", BevelShapeInfo, &TBevel::GetShape, &TBevel::SetShape, bsBox));
    props.push_back(Inherited(base, "ShowHint"));
    props.push_back(
        EnumProp<TBevelStyle>("Style", BevelStyleInfo, &TBevel::GetStyle, &TBevel::SetStyle, bsLowered));
    props.push_back(Inherited(base, "Visible"));
    return TClassInfo("TBevel", &base,
                      [](TComponent* owner) -> TComponent* { return TComponent::Create<TBevel>(owner); },
                      std::move(props));
  }();
  return info;
}

}  // namespace sc
