/*
 * Routes the window's paint pass to the parameterless Paint, whose overrides draw through Canvas()
 * instead of the canvas passed in.
 */
#include "platform/controls/CustomControl.h"

#include "platform/core/ClassInfo.h"

namespace sc {

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TCustomControl::PaintWindow(TCanvas& Canvas) { Paint(); }

const TClassInfo& TCustomControl::StaticClassInfo() {
  static const TClassInfo info("TCustomControl", &TWinControl::StaticClassInfo(), nullptr, {});
  return info;
}

}  // namespace sc
