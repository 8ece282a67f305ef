#include "platform/host/internal/SdlDisplayWait.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>

#include "platform/host/internal/SdlLibrary.h"

namespace sc {

bool WaitForDisplayInput(SDL_Window* window, int wakeFd, int watchFd) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!window) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!Sdl().GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // SDL turns SIGINT and SIGTERM into a quit event on its next pump. Held
  // back from here on, a signal can only arrive inside ppoll, which it then
  // ends; one that came before is seen by the pump below.
  sigset_t held, previous;
  sigemptyset(&held);
  sigaddset(&held, SIGINT);
  sigaddset(&held, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &held, &previous);
  Sdl().PumpEvents();
  if (!Sdl().HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    // A negative descriptor is skipped by poll.
    pollfd fds[3] = {{ConnectionNumber(info.info.x11.display), POLLIN, 0}, {wakeFd, POLLIN, 0}, {watchFd, POLLIN, 0}};
    ppoll(fds, 3, nullptr, &previous);
  }
  std::uint64_t count = 0;
  if (wakeFd >= 0) [[maybe_unused]] auto drained = read(wakeFd, &count, sizeof count);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return true;
#else
  return false;
#endif
}

}  // namespace sc
