#pragma once
#include <string>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// A library opened by name at run time, for those a start should not map
// until they are first used. Never closed: what it hands out may be called
// until the process ends.
class TSharedLibrary {
 public:
  // Throws Exception "cannot load NAME: reason" when the loader cannot.
  explicit TSharedLibrary(const char* name);

  // Points fn at the entry point; throws Exception "NAME lacks SYMBOL" when
  // there is none.
  template <class F>
  void Bind(F*& fn, const char* symbol) const {
    fn = reinterpret_cast<F*>(Address(symbol));
  }

 private:
  void* Address(const char* symbol) const;

  const char* FName;
  void* FHandle;
};

#pragma GCC visibility pop

}  // namespace sc
