/*
 * Runs a background thread that finds the accessibility bus, connects to it and then polls its
 * socket for the UI thread. The thread publishes the open bus under FMutex and calls FWake; the UI
 * thread answers with Take and, after reading, with Processed. FBusy passes the turn between the
 * two: while it is set the watcher stays away from the socket. FStop together with the eventfd
 * FStopFd ends the thread's polls when the object is destroyed.
 */
#include "platform/accessibility/internal/BusWatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace sc {

namespace {
// Also serves as the interface name in the GetAddress call.
constexpr const char* BusName = "org.a11y.Bus";
constexpr const char* BusPath = "/org/a11y/bus";
constexpr const char* StatusInterface = "org.a11y.Status";
// In microseconds, so one second for each call.
constexpr std::uint64_t CallTimeoutUs = 1'000'000;
}  // namespace

TBusWatcher::TBusWatcher(const TSdBus& Sd, std::function<void()> Wake) : FSd(Sd), FWake(std::move(Wake)) {
  FStopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Started last, because Run uses FStopFd as soon as it begins.
  FThread = std::thread([this] { Run(); });
}

TBusWatcher::~TBusWatcher() {
  FStop = true;
  if (FStopFd >= 0) {
    // Nothing reads the eventfd, so after this write it stays readable and a later poll returns at
    // once too.
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = write(FStopFd, &one, sizeof one);
  }
  FChanged.notify_all();
  if (FThread.joinable()) FThread.join();
  // With the thread joined nobody else can set FOpened. A bus that was never taken still belongs
  // to this object and is closed here.
  if (FOpened && !FTaken) FSd.sd_bus_flush_close_unref(FOpened);
  if (FStopFd >= 0) close(FStopFd);
}

sd_bus* TBusWatcher::Take() {
  const std::lock_guard lock(FMutex);
  if (!FOpened || FTaken) return nullptr;
  // Ownership moves to the caller: the destructor leaves a taken bus alone, and a second call gets
  // nullptr.
  FTaken = true;
  return FOpened;
}

void TBusWatcher::Processed() {
  {
    const std::lock_guard lock(FMutex);
    FBusy = false;
  }
  // Notified after the lock is released, so the woken thread does not run straight into a held
  // mutex.
  FChanged.notify_all();
}

void TBusWatcher::Run() {
  const char* forced = std::getenv("STEP_ACCESSIBILITY");
  if (forced && std::strcmp(forced, "0") == 0) return;
  // "0" ends the thread before any bus is opened, "1" skips the wait for the desktop's setting,
  // and any other value counts as unset.
  const bool on = forced && std::strcmp(forced, "1") == 0;
  sd_bus* session = nullptr;
  sd_bus* bus = nullptr;
  // A session that does not answer must not hold up the program's exit,
  // which waits for this thread.
  if (FSd.sd_bus_open_user(&session) >= 0) FSd.sd_bus_set_method_call_timeout(session, CallTimeoutUs);
  // Without a session bus there is nobody to ask for the address, so the forced case goes on only
  // if the environment names one.
  if (session && (on || WaitUntilEnabled(session)))
    bus = OpenAccessibilityBus(session);
  else if (on && std::getenv("AT_SPI_BUS_ADDRESS"))
    bus = OpenAccessibilityBus(nullptr);
  if (session) FSd.sd_bus_flush_close_unref(session);
  if (!bus) return;
  // Fetched before the bus is published, since from then on the UI thread may be using it.
  const int fd = FSd.sd_bus_get_fd(bus);
  {
    const std::lock_guard lock(FMutex);
    FOpened = bus;
    // Set before the wake, so that WatchSocket begins by waiting for the UI thread's first
    // Processed.
    FBusy = true;
  }
  FWake();
  WatchSocket(fd);
}

// Both properties read; a change of either wakes the wait.
bool TBusWatcher::WaitUntilEnabled(sd_bus* Session) {
  auto enabled = [&] {
    for (const char* property : {"IsEnabled", "ScreenReaderEnabled"}) {
      sd_bus_error error = SD_BUS_ERROR_NULL;
      sd_bus_message* reply = nullptr;
      int value = 0;
      if (FSd.sd_bus_call_method(Session, BusName, BusPath, "org.freedesktop.DBus.Properties", "Get", &error,
                                 &reply, "ss", StatusInterface, property) >= 0 &&
          FSd.sd_bus_message_read(reply, "v", "b", &value) >= 0 && value) {
        FSd.sd_bus_message_unref(reply);
        return true;
      }
      FSd.sd_bus_error_free(&error);
      if (reply) FSd.sd_bus_message_unref(reply);
    }
    return false;
  };
  sd_bus_slot* match = nullptr;
  // Subscribed before the first read: a change that comes between the two is then still signalled.
  FSd.sd_bus_match_signal(Session, &match, BusName, BusPath, "org.freedesktop.DBus.Properties",
                          "PropertiesChanged", nullptr, nullptr);
  bool on = enabled();
  while (!on && !FStop) {
    pollfd fds[2] = {{FSd.sd_bus_get_fd(Session), POLLIN, 0}, {FStopFd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (FStop) break;
    bool changed = false;
    while (FSd.sd_bus_process(Session, nullptr) > 0) changed = true;
    // The signal's content is not looked at; whatever was processed leads to a fresh read of both
    // properties.
    if (changed) on = enabled();
  }
  if (match) FSd.sd_bus_slot_unref(match);
  return on && !FStop;
}

sd_bus* TBusWatcher::OpenAccessibilityBus(sd_bus* Session) {
  std::string address;
  // A non-empty address in the environment wins over asking the session bus.
  if (const char* given = std::getenv("AT_SPI_BUS_ADDRESS"); given && *given) {
    address = given;
  } else if (Session) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const char* text = nullptr;
    if (FSd.sd_bus_call_method(Session, BusName, BusPath, BusName, "GetAddress", &error, &reply, "") >= 0 &&
        FSd.sd_bus_message_read(reply, "s", &text) >= 0 && text)
      address = text;
    // The text belongs to the reply, so it was copied into address before the reply is released.
    FSd.sd_bus_error_free(&error);
    if (reply) FSd.sd_bus_message_unref(reply);
  }
  if (address.empty() || FStop) return nullptr;
  sd_bus* bus = nullptr;
  if (FSd.sd_bus_new(&bus) < 0) return nullptr;
  // Address and client mode must be set before the start. Client mode makes sd-bus say hello to
  // the bus daemon and get a unique name.
  if (FSd.sd_bus_set_address(bus, address.c_str()) < 0 || FSd.sd_bus_set_bus_client(bus, 1) < 0 ||
      FSd.sd_bus_start(bus) < 0) {
    FSd.sd_bus_flush_close_unref(bus);
    return nullptr;
  }
  return bus;
}

// Wakes the UI thread when the socket has input, then waits until it has
// read it, so the two never touch the bus together and nothing spins.
void TBusWatcher::WatchSocket(int Fd) {
  while (!FStop) {
    {
      std::unique_lock lock(FMutex);
      FChanged.wait(lock, [&] { return !FBusy || FStop; });
    }
    if (FStop) break;
    pollfd fds[2] = {{Fd, POLLIN, 0}, {FStopFd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    // A closed or broken connection ends the watch without another wake.
    if (FStop || (fds[0].revents & (POLLHUP | POLLERR))) break;
    {
      const std::lock_guard lock(FMutex);
      // Set before the wake: if it came after, it could overwrite the false of a quick Processed,
      // and the next wait would not end.
      FBusy = true;
    }
    FWake();
  }
}

}  // namespace sc
