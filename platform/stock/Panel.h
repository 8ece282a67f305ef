#pragma once
#include "platform/controls/CustomPanel.h"

namespace sc {

// The stock panel: TCustomPanel with its properties published.
class TPanel : public TCustomPanel {
public:
  using TCustomPanel::TCustomPanel;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
};

}  // namespace sc
