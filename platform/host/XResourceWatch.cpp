#include "platform/host/XResourceWatch.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/host/internal/XLibrary.h"

namespace sc {

namespace {

// Past this the database is not one a desktop wrote; what fits is read.
constexpr long MaxResourceUnits = 1L << 20;  // of 4 bytes

TXDisplay* AsDisplay(void* Display) { return static_cast<TXDisplay*>(Display); }

}  // namespace

TXResourceWatch::TXResourceWatch() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return;
  const TXLibrary* x = nullptr;
  try {
    x = &XLib();
  } catch (const Exception&) {
    return;
  }
  TXDisplay* display = x->OpenDisplay(nullptr);
  if (!display) return;
  FDisplay = display;
  FFd = x->ConnectionNumber(display);
  FRoot = x->DefaultRootWindow(display);
  FProperty = x->InternAtom(display, "RESOURCE_MANAGER", 0);
  x->SelectInput(display, FRoot, XPropertyChangeMask);
  FResources = ReadSettled();
}

TXResourceWatch::~TXResourceWatch() {
  if (FDisplay) XLib().CloseDisplay(AsDisplay(FDisplay));
}

std::optional<std::string> TXResourceWatch::Changed() {
  if (!FDisplay || !Drain()) return std::nullopt;
  std::string now = ReadSettled();
  if (now == FResources) return std::nullopt;
  FResources = now;
  return now;
}

bool TXResourceWatch::Drain() {
  // Xlib ends the process when it finds its connection broken; a watch
  // that only gives hints looks first and lets go quietly.
  if (!FDisplay) return false;
  if (ServerGone()) {
    Lose();
    return false;
  }
  const TXLibrary& x = XLib();
  TXDisplay* display = AsDisplay(FDisplay);
  bool touched = false;
  while (x.Pending(display) > 0) {
    TXEvent event{};
    x.NextEvent(display, &event);
    if (event.Type == XPropertyNotify && event.Property.Window == FRoot && event.Property.Atom == FProperty)
      touched = true;
  }
  return touched;
}

std::string TXResourceWatch::ReadSettled() {
  // An event read together with the reply waits in Xlib's queue, where
  // waiting on the socket would never see it: it is taken here.
  std::string resources;
  do resources = ReadResources();
  while (Drain());
  return resources;
}

std::string TXResourceWatch::ReadResources() {
  TXAtom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const TXLibrary& x = XLib();
  const int status = x.GetWindowProperty(AsDisplay(FDisplay), FRoot, FProperty, 0, MaxResourceUnits, 0, XAtomString,
                                         &type, &format, &count, &after, &data);
  std::string resources;
  if (status == XSuccess && type == XAtomString && format == 8 && data)
    resources.assign(reinterpret_cast<const char*>(data), count);
  if (data) x.Free(data);
  return resources;
}

bool TXResourceWatch::ServerGone() const {
  // A hang-up counts even with events still unread: Xlib would read past
  // them into the end.
  pollfd ready{FFd, POLLIN | POLLRDHUP, 0};
  if (::poll(&ready, 1, 0) <= 0) return false;
  if (ready.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) return true;
  char byte = 0;
  const ssize_t n = ::recv(FFd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n == 0) return true;
  return n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ENOTSOCK;
}

void TXResourceWatch::Lose() {
  // Xlib frees a connection only after a last exchange with the server,
  // which would end the process now: its record is kept, still reachable,
  // and only the socket is closed.
  static auto* lost = new std::vector<void*>;
  lost->push_back(FDisplay);
  ::close(FFd);
  FDisplay = nullptr;
  FFd = -1;
}

}  // namespace sc
