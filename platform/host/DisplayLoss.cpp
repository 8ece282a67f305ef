#include "platform/host/DisplayLoss.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace sc {

namespace {

// Xlib's handler type; the display is not looked at.
using TIOErrorHandler = int (*)(void*);

int OnIOError(void*) {
  // Only what is safe when the process is about to end: write(2), _exit.
  const char* name = program_invocation_short_name;
  const char text[] = ": lost the connection to the display\n";
  if (::write(STDERR_FILENO, name, std::strlen(name)) >= 0) (void)!::write(STDERR_FILENO, text, sizeof text - 1);
  std::_Exit(1);
}

}  // namespace

void EndOnDisplayLoss() {
  // Looked up rather than linked: SDL loads the X library itself, and only
  // for the X driver.
  void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  using TSetHandler = TIOErrorHandler (*)(TIOErrorHandler);
  if (auto set = reinterpret_cast<TSetHandler>(::dlsym(x11, "XSetIOErrorHandler"))) set(&OnIOError);
  ::dlclose(x11);
}

}  // namespace sc
