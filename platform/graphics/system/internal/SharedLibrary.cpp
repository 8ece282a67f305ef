#include "platform/graphics/system/internal/SharedLibrary.h"

#include <dlfcn.h>

#include "platform/core/Exceptions.h"

namespace sc {

TSharedLibrary::TSharedLibrary(const char* name) : FName(name), FHandle(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
  if (!FHandle) {
    const char* reason = dlerror();
    throw Exception(std::string("cannot load ") + name + (reason ? std::string(": ") + reason : ""));
  }
}

void* TSharedLibrary::Symbol(const char* symbol) {
  void* found = dlsym(FHandle, symbol);
  if (!found) throw Exception(std::string(FName) + " lacks " + symbol);
  if (!FFirst) FFirst = found;
  return found;
}

std::optional<TFileIdentity> TSharedLibrary::File() const {
  Dl_info info{};
  if (!FFirst || !dladdr(FFirst, &info) || !info.dli_fname || info.dli_fname[0] != '/') return std::nullopt;
  std::optional<TFileIdentity> seen = TFileIdentity::Look(info.dli_fname);
  if (!seen || seen->Kind != TFileIdentity::TKind::File) return std::nullopt;
  return seen;
}

}  // namespace sc
