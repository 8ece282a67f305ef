/*
 * Wraps dlopen and dlsym so that a failed load or lookup throws an Exception.
 */
#include "platform/graphics/SharedLibrary.h"

#include <dlfcn.h>

#include "platform/core/Exceptions.h"

namespace sc {

// FName keeps the pointer, not the text, so name must stay valid as long as the object.
TSharedLibrary::TSharedLibrary(const char* name) : FName(name), FHandle(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
  if (!FHandle) {
    const char* reason = dlerror();
    throw Exception(std::string("cannot load ") + name + (reason ? std::string(": ") + reason : ""));
  }
}

void* TSharedLibrary::Address(const char* symbol) const {
  void* address = dlsym(FHandle, symbol);
  if (!address) throw Exception(std::string(FName) + " lacks " + symbol);
  return address;
}

}  // namespace sc
