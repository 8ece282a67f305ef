#include "platform/controls/GraphicControl.h"

#include "platform/core/ClassInfo.h"

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {
  SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks});
}

void TGraphicControl::PaintTo() { Paint(); }

const TClassInfo& TGraphicControl::StaticClassInfo() {
  static const TClassInfo info("TGraphicControl", &TControl::StaticClassInfo(), nullptr, {});
  return info;
}
