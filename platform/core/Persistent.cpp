/*
 * Copying starts from the source: Assign asks its AssignTo to fill the target, and a false answer,
 * which the base always gives, becomes EConvertError.
 */
#include "platform/core/Persistent.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"

namespace sc {

void TPersistent::Assign(const TPersistent& Source) {
  if (Source.AssignTo(*this)) return;
  throw EConvertError("Cannot assign a " + Source.ClassName() + " to a " + ClassName());
}

bool TPersistent::AssignTo(TPersistent& Dest) const { return false; }

const TClassInfo& TPersistent::StaticClassInfo() {
  static const TClassInfo info("TPersistent", nullptr, nullptr, {});
  return info;
}

}  // namespace sc
