#pragma once
#include "platform/core/Object.h"

namespace sc {

// An object that can copy another and be streamed through its class info.
class TPersistent : public TObject {
public:
  // Copies Source; throws EConvertError when the classes don't fit.
  virtual void Assign(const TPersistent& Source);
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  virtual bool AssignTo(TPersistent& Dest) const;
};

}  // namespace sc
