#pragma once

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// The few Xlib types and values the resource watch needs, declared here so
// that building the toolkit needs no X headers. Their layout is Xlib's ABI.
struct TXDisplay;
using TXWindow = unsigned long;
using TXAtom = unsigned long;

constexpr int XPropertyNotify = 28;
constexpr long XPropertyChangeMask = 1L << 22;
constexpr TXAtom XAtomString = 31;  // XA_STRING
constexpr int XSuccess = 0;

// XPropertyEvent inside the XEvent union.
union TXEvent {
  int Type;
  struct {
    int Type;
    unsigned long Serial;
    int SendEvent;
    TXDisplay* Display;
    TXWindow Window;
    TXAtom Atom;
    unsigned long Time;
    int State;
  } Property;
  long Pad[24];
};

// Xlib, opened (and loaded if it is not yet) by the first call. Called
// through this table, so that the toolkit never links it.
struct TXLibrary {
  TXDisplay* (*OpenDisplay)(const char*);
  int (*CloseDisplay)(TXDisplay*);
  TXWindow (*DefaultRootWindow)(TXDisplay*);
  int (*ConnectionNumber)(TXDisplay*);
  TXAtom (*InternAtom)(TXDisplay*, const char*, int);
  int (*SelectInput)(TXDisplay*, TXWindow, long);
  int (*Pending)(TXDisplay*);
  int (*NextEvent)(TXDisplay*, TXEvent*);
  int (*GetWindowProperty)(TXDisplay*, TXWindow, TXAtom, long, long, int, TXAtom, TXAtom*, int*, unsigned long*,
                           unsigned long*, unsigned char**);
  int (*Free)(void*);
};

// Throws Exception "cannot load libX11.so.6: <reason>" when the library or
// a function is missing.
const TXLibrary& XLib();

#pragma GCC visibility pop

}  // namespace sc
