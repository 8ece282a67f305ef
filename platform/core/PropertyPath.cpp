/*
 * Follows a dotted path one name at a time, looking each up in the class info of the object
 * reached so far. The last name ends the walk with its object and property; an earlier one must
 * open a sub-object. Failures come back in the result, including an Exception thrown by a getter.
 */
#include "platform/core/PropertyPath.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/DidYouMean.h"
#include "platform/core/Persistent.h"
#include "platform/core/Printable.h"

namespace sc {

TPropertyPath FindPropertyPath(TPersistent& target, std::string_view path) {
  TPropertyPath result;
  TPersistent* object = &target;
  std::size_t start = 0;
  auto fail = [&](std::string error) {
    result.Prop = nullptr;
    result.Error = std::move(error);
    result.ErrorOffset = start;
    return result;
  };
  for (;;) {
    // In "Font.Height" the dot is at 4, so name is "Font" and the next start is 5.
    const std::size_t dot = path.find('.', start);
    const std::string_view name = path.substr(start, dot == std::string_view::npos ? dot : dot - start);
    const TClassInfo* info = object->ClassInfo();
    const TPropInfo* prop = info ? info->FindProperty(name) : nullptr;
    if (!prop) {
      std::vector<std::string_view> names;
      if (info)
        for (const TPropInfo* p : info->Properties()) names.push_back(p->Name);
      return fail("unknown property '" + Printable(name) + "' of " + object->ClassName() + DidYouMean(name, names));
    }
    result.Object = object;
    result.Prop = prop;
    if (dot == std::string_view::npos) return result;
    if (prop->Kind != TPropKind::Class || !prop->Object)
      return fail("property '" + prop->Name + "' of " + object->ClassName() + " has no sub-properties");
    TPersistent* inner = nullptr;
    try {
      inner = prop->Object(*object);
    } catch (const Exception& e) {
      return fail(e.what());
    }
    if (!inner) return fail("property '" + prop->Name + "' of " + object->ClassName() + " is not assigned");
    object = inner;
    // start moves only once the sub-object is in hand, so a failure to open Font is reported at
    // Font, not at Height.
    start = dot + 1;
  }
}

}  // namespace sc
