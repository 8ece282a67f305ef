/*
 * Opens libX11 at run time and fills the TXLibrary table by exported name; XLib() hands out that
 * table and loads it on the first call.
 */
#include "platform/host/internal/XLibrary.h"

#include "platform/graphics/system/internal/SharedLibrary.h"

namespace sc {

namespace {

TXLibrary Load() {
  TSharedLibrary library("libX11.so.6");
  // Zeroed first: a field without a Find line below stays null.
  TXLibrary x{};
  library.Find(x.OpenDisplay, "XOpenDisplay");
  library.Find(x.CloseDisplay, "XCloseDisplay");
  library.Find(x.DefaultRootWindow, "XDefaultRootWindow");
  library.Find(x.ConnectionNumber, "XConnectionNumber");
  library.Find(x.InternAtom, "XInternAtom");
  library.Find(x.SelectInput, "XSelectInput");
  library.Find(x.Pending, "XPending");
  library.Find(x.NextEvent, "XNextEvent");
  library.Find(x.GetWindowProperty, "XGetWindowProperty");
  library.Find(x.Free, "XFree");
  return x;
}

}  // namespace

const TXLibrary& XLib() { return TLoadedOnce<TXLibrary, Load>::Get(); }

}  // namespace sc
