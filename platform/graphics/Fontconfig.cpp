/*
 * Opens fontconfig at run time, on first use, and hands out one table of its entry points for the
 * whole process. Fontconfig() returns the published table without locking; until there is one,
 * callers queue on a mutex and the first has Load() fill it. A load that throws publishes nothing,
 * so a later call tries again. FontconfigLoaded() reads the same pointer and never starts a load.
 */
#include "platform/graphics/Fontconfig.h"

#include <dlfcn.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "platform/core/Exceptions.h"

namespace sc {

namespace {

constexpr const char* LibraryName = "libfontconfig.so.1";
// Where the loader looks a library up when no search path names it.
constexpr const char* LoaderCache = "/etc/ld.so.cache";

// Null until a complete table is published; the pointer does not change after that.
std::atomic<const TFontconfig*> Loaded{nullptr};

std::unique_ptr<TFontconfig> Load() {
  // RTLD_NOW resolves the library's own undefined functions here, so a missing one fails the load
  // rather than a later call.
  void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // dlerror may return null, which std::string cannot be built from.
    const char* reason = dlerror();
    throw Exception(std::string("cannot load ") + LibraryName + (reason ? std::string(": ") + reason : ""));
  }
  auto fc = std::make_unique<TFontconfig>();
  // The cast takes its type from the table's field, so the field's declaration decides the
  // signature a symbol is called through. A missing symbol throws, and the unique_ptr frees the
  // partly filled table.
  auto entry = [library](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library, name));
    if (!fn) throw Exception(std::string(LibraryName) + " lacks " + name);
  };
  entry(fc->ConfigCreate, "FcConfigCreate");
  entry(fc->ConfigDestroy, "FcConfigDestroy");
  entry(fc->ConfigParseAndLoad, "FcConfigParseAndLoad");
  entry(fc->ConfigBuildFonts, "FcConfigBuildFonts");
  entry(fc->ConfigGetCacheDirs, "FcConfigGetCacheDirs");
  entry(fc->ConfigGetConfigDirs, "FcConfigGetConfigDirs");
  entry(fc->ConfigGetConfigFiles, "FcConfigGetConfigFiles");
  entry(fc->ConfigGetFontDirs, "FcConfigGetFontDirs");
  entry(fc->ConfigSubstitute, "FcConfigSubstitute");
  entry(fc->InitLoadConfigAndFonts, "FcInitLoadConfigAndFonts");
  entry(fc->Fini, "FcFini");
  entry(fc->StrListNext, "FcStrListNext");
  entry(fc->StrListDone, "FcStrListDone");
  entry(fc->PatternCreate, "FcPatternCreate");
  entry(fc->PatternDestroy, "FcPatternDestroy");
  entry(fc->PatternAddString, "FcPatternAddString");
  entry(fc->PatternAddInteger, "FcPatternAddInteger");
  entry(fc->PatternAddBool, "FcPatternAddBool");
  entry(fc->PatternGetString, "FcPatternGetString");
  entry(fc->PatternGetInteger, "FcPatternGetInteger");
  entry(fc->PatternGetBool, "FcPatternGetBool");
  entry(fc->PatternGetMatrix, "FcPatternGetMatrix");
  entry(fc->DefaultSubstitute, "FcDefaultSubstitute");
  entry(fc->FontMatch, "FcFontMatch");
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(fc->FontMatch), &info) && info.dli_fname) fc->File = info.dli_fname;
  // Looked at now: a file replaced later is not what this process runs.
  std::optional<TFontMatchStamp::TPath> file =
      fc->File.starts_with('/') ? TFontMatchStamp::Look(fc->File) : std::nullopt;
  std::optional<TFontMatchStamp::TPath> cache = TFontMatchStamp::Look(LoaderCache);
  // Both looks must succeed, and the library's path must be absolute and a regular file; otherwise
  // Library stays as constructed.
  if (file && file->Kind == TFontMatchStamp::TKind::File && cache)
    fc->Library = TFontMatchStamp::TLibrary{std::move(*file), std::move(*cache)};
  // Stays loaded: the library is the process's from now on.
  return fc;
}

}  // namespace

const TFontconfig& Fontconfig() {
  // Acquire pairs with the release store below: a thread that sees the pointer also sees the
  // filled table.
  if (const TFontconfig* fc = Loaded.load(std::memory_order_acquire)) return *fc;
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  // Checked again under the lock, as another thread may have loaded the table while this one
  // waited. The mutex already orders the two, so relaxed is enough.
  if (!Loaded.load(std::memory_order_relaxed)) {
    // Never destroyed: configurations and patterns are released through it
    // during exit, after any static made later than the first match is gone.
    static TFontconfig* const table = Load().release();
    Loaded.store(table, std::memory_order_release);
  }
  return *Loaded.load(std::memory_order_relaxed);
}

bool FontconfigLoaded() { return Loaded.load(std::memory_order_acquire) != nullptr; }

}  // namespace sc
