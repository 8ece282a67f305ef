#pragma once
#include "platform/controls/WinControl.h"

namespace sc {

// A windowed control that paints itself with Paint on its Canvas.
class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent* AOwner);
  TCanvas* GetCanvas() { return &WindowCanvas(); }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  void PaintWindow(TCanvas& Canvas) override;  // calls Paint
  virtual void Paint() {}
  TCanvas* Canvas() { return &WindowCanvas(); }
};

}  // namespace sc
