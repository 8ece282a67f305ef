#pragma once
#include "platform/controls/CustomForm.h"

namespace sc {

// The form as descriptions name it.
class TForm : public TCustomForm {
public:
  using TCustomForm::TCustomForm;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
};

}  // namespace sc
