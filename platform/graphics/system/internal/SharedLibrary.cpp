/*
 * Asks the loader which file the first symbol resolved through Find came from; a library used only
 * through FindOptional has no answer.
 */
#include "platform/graphics/system/internal/SharedLibrary.h"

#include <dlfcn.h>

namespace sc {

std::optional<TFileIdentity> TSharedLibrary::File() const {
  Dl_info info{};
  if (!FFirst || !dladdr(FFirst, &info) || !info.dli_fname || info.dli_fname[0] != '/') return std::nullopt;
  std::optional<TFileIdentity> seen = TFileIdentity::Look(info.dli_fname);
  if (!seen || seen->Kind != TFileIdentity::TKind::File) return std::nullopt;
  return seen;
}

}  // namespace sc
