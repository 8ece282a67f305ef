#pragma once
#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/graphics/system/internal/FileIdentity.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// A shared library opened when first needed, for a table of its functions.
// It stays open: the table is the process's from then on. Inline, so that
// the other toolkit libraries load theirs the same way when built shared.
class TSharedLibrary {
public:
  // Throws Exception "cannot load <name>: <reason>".
  explicit TSharedLibrary(const char* name) : FName(name), FHandle(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
    if (!FHandle) {
      const char* reason = dlerror();
      throw Exception(std::string("cannot load ") + name + (reason ? std::string(": ") + reason : ""));
    }
  }
  // Sets `function` to the library's `symbol`; throws Exception when it lacks it.
  template <class F>
  void Find(F& function, const char* symbol) {
    function = reinterpret_cast<F>(Symbol(symbol));
  }
  // The same for a symbol that older versions lack: null then.
  template <class F>
  void FindOptional(F& function, const char* symbol) {
    function = reinterpret_cast<F>(dlsym(FHandle, symbol));
  }
  // The file the library was loaded from, as it is now: asked while loading,
  // it stands for the code this process runs, which a later upgrade may
  // replace on disk. None when the loader names no absolute path or the
  // file is not a regular one.
  std::optional<TFileIdentity> File() const;

private:
  void* Symbol(const char* symbol) {
    void* found = dlsym(FHandle, symbol);
    if (!found) throw Exception(std::string(FName) + " lacks " + symbol);
    if (!FFirst) FFirst = found;
    return found;
  }
  const char* FName;
  void* FHandle;
  void* FFirst = nullptr;  // a symbol found, to ask the loader where it came from
};

// The table T made by `load` on the first call, from any thread; never
// destroyed, since things made through it are released during exit, after
// statics made later than the first use are gone.
template <class T, T (*Load)()>
class TLoadedOnce {
public:
  static const T& Get() {
    if (const T* table = FLoaded.load(std::memory_order_acquire)) return *table;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (!FLoaded.load(std::memory_order_relaxed)) FLoaded.store(new T(Load()), std::memory_order_release);
    return *FLoaded.load(std::memory_order_relaxed);
  }
  static bool Loaded() { return FLoaded.load(std::memory_order_acquire) != nullptr; }

private:
  static inline std::atomic<const T*> FLoaded{nullptr};
};

#pragma GCC visibility pop

}  // namespace sc
