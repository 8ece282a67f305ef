#pragma once
#include "platform/controls/CustomLabel.h"

namespace sc {

// The stock label: TCustomLabel with its properties published.
class TLabel : public TCustomLabel {
public:
  using TCustomLabel::TCustomLabel;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
};

}  // namespace sc
