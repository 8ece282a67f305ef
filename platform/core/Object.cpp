/*
 * Gives the root class its fallbacks: Dispatch hands a message to DefaultHandler, which ignores
 * it, and ClassName prefers the published name to the C++ type's.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/ClassInfo.h"

namespace sc {

void TObject::Dispatch(TMessage& Message) { DefaultHandler(Message); }

void TObject::DefaultHandler(TMessage& Message) {}

std::string TObject::ClassName() const {
  if (const TClassInfo* info = ClassInfo()) return info->Name();
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns malloc'ed memory, so free must release it.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
  // Class names are the toolkit's own, without the namespace.
  if (name.rfind("sc::", 0) == 0) name.erase(0, 4);
  return name;
}

}  // namespace sc
