#pragma once

struct SDL_Window;

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Sleeps until the display connection of `window` has input to read, or a
// signal SDL turns into a quit event (SIGINT, SIGTERM) arrives. SDL's
// own wait wakes itself through a second X connection; such a wake-up sent
// while the window is being destroyed at exit ends the program with an X
// error, so on X the loop waits on the connection itself. Returns false,
// at once, where that is not possible (other drivers): then SDL_WaitEvent
// is the way to sleep. A write to `wakeFd` (an eventfd, or -1 for none)
// also ends the wait, and is read back; `watchFd` (or -1) ends it when
// readable and is left for its owner to read.
bool WaitForDisplayInput(SDL_Window* window, int wakeFd = -1, int watchFd = -1);

#pragma GCC visibility pop

}  // namespace sc
