/*
 * Lets a parent paint a windowless control: the public PaintTo only forwards to the virtual Paint,
 * so a descendant draws by overriding Paint.
 */
#include "platform/controls/GraphicControl.h"

#include "platform/core/ClassInfo.h"

namespace sc {

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {
  SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks});
}

void TGraphicControl::PaintTo() { Paint(); }

const TClassInfo& TGraphicControl::StaticClassInfo() {
  static const TClassInfo info("TGraphicControl", &TControl::StaticClassInfo(), nullptr, {});
  return info;
}

}  // namespace sc
