// The SDL entry points the host uses, loaded from the shared library on the
// first call. A program that never opens a real window (--headless, the
// tests on no display) then never maps SDL and the audio and input stacks
// it pulls in: that is most of the start-up time and memory it would cost.
// Without the library, SDL_Init fails with the loader's reason and
// everything else does nothing.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <string>

namespace {

// This is the runtime soname, which is installed even where the development package's plain
// libSDL2.so is missing.
constexpr const char* LibraryName = "libSDL2-2.0.so.0";

// Empty unless loading failed. It is written only while Library() initialises its handle, so the
// pointer SDL_GetError returns from it stays valid.
std::string& LoadError() {
  static std::string error;
  return error;
}

void* Library() {
  // The static initialiser runs once, even with several threads calling. A failed load is
  // remembered too and not tried again. The handle is never closed, because every wrapper keeps
  // pointers into the library.
  static void* handle = [] {
    // RTLD_LOCAL keeps SDL's symbols out of the global scope, where they would share names with
    // the wrappers below. RTLD_NOW makes an unresolvable symbol fail here instead of at some later
    // call.
    void* h = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      // dlerror() clears its message once read and may return null, so it is called once and its
      // text copied.
      const char* reason = dlerror();
      LoadError() = std::string("cannot load ") + LibraryName + (reason ? std::string(": ") + reason : "");
    }
    return h;
  }();
  return handle;
}

// F is a function type taken from SDL's own header by decltype, so the pointer's signature matches
// the wrapper's. A missing library and a missing symbol both give null.
template <class F>
F* Entry(const char* name) {
  void* library = Library();
  // The null check matters: glibc takes a null handle as RTLD_DEFAULT, and the search could then
  // find the wrapper of the same name, which would call itself forever.
  return library ? reinterpret_cast<F*>(dlsym(library, name)) : nullptr;
}

}  // namespace

extern "C" {

// The pattern of all the wrappers: the static looks the symbol up on the first call and keeps the
// result, null included. Each fallback is a value the caller can take as SDL's own failure or
// "nothing there".
SDL_bool SDL_SetHint(const char* name, const char* value) {
  static auto* fn = Entry<decltype(SDL_SetHint)>("SDL_SetHint");
  return fn ? fn(name, value) : SDL_FALSE;
}

int SDL_Init(Uint32 flags) {
  static auto* fn = Entry<decltype(SDL_Init)>("SDL_Init");
  // The host takes any nonzero result as failure and then asks SDL_GetError for the reason.
  return fn ? fn(flags) : -1;
}

const char* SDL_GetError(void) {
  static auto* fn = Entry<decltype(SDL_GetError)>("SDL_GetError");
  // Initialising fn has already tried the load, so the reason is there even if this is the first
  // SDL call.
  return fn ? fn() : LoadError().c_str();
}

void SDL_Quit(void) {
  static auto* fn = Entry<decltype(SDL_Quit)>("SDL_Quit");
  if (fn) fn();
}

Uint32 SDL_WasInit(Uint32 flags) {
  static auto* fn = Entry<decltype(SDL_WasInit)>("SDL_WasInit");
  return fn ? fn(flags) : 0;
}

const char* SDL_GetCurrentVideoDriver(void) {
  static auto* fn = Entry<decltype(SDL_GetCurrentVideoDriver)>("SDL_GetCurrentVideoDriver");
  return fn ? fn() : nullptr;
}

int SDL_PollEvent(SDL_Event* event) {
  static auto* fn = Entry<decltype(SDL_PollEvent)>("SDL_PollEvent");
  return fn ? fn(event) : 0;
}

Uint32 SDL_GetMouseState(int* x, int* y) {
  static auto* fn = Entry<decltype(SDL_GetMouseState)>("SDL_GetMouseState");
  if (fn) return fn(x, y);
  // The outputs are set as well, so a caller never reads an unset position; either pointer may be
  // null.
  if (x) *x = 0;
  if (y) *y = 0;
  return 0;
}

void SDL_PumpEvents(void) {
  static auto* fn = Entry<decltype(SDL_PumpEvents)>("SDL_PumpEvents");
  if (fn) fn();
}

SDL_bool SDL_HasEvents(Uint32 minType, Uint32 maxType) {
  static auto* fn = Entry<decltype(SDL_HasEvents)>("SDL_HasEvents");
  return fn ? fn(minType, maxType) : SDL_FALSE;
}

int SDL_WaitEvent(SDL_Event* event) {
  static auto* fn = Entry<decltype(SDL_WaitEvent)>("SDL_WaitEvent");
  // 0 is SDL's error result, and it comes back at once instead of blocking.
  return fn ? fn(event) : 0;
}

int SDL_PushEvent(SDL_Event* event) {
  static auto* fn = Entry<decltype(SDL_PushEvent)>("SDL_PushEvent");
  return fn ? fn(event) : -1;
}

SDL_Keymod SDL_GetModState(void) {
  static auto* fn = Entry<decltype(SDL_GetModState)>("SDL_GetModState");
  return fn ? fn() : KMOD_NONE;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  static auto* fn = Entry<decltype(SDL_CreateWindow)>("SDL_CreateWindow");
  return fn ? fn(title, x, y, w, h, flags) : nullptr;
}

void SDL_DestroyWindow(SDL_Window* window) {
  static auto* fn = Entry<decltype(SDL_DestroyWindow)>("SDL_DestroyWindow");
  if (fn) fn(window);
}

void* SDL_SetWindowData(SDL_Window* window, const char* name, void* userdata) {
  static auto* fn = Entry<decltype(SDL_SetWindowData)>("SDL_SetWindowData");
  return fn ? fn(window, name, userdata) : nullptr;
}

void* SDL_GetWindowData(SDL_Window* window, const char* name) {
  static auto* fn = Entry<decltype(SDL_GetWindowData)>("SDL_GetWindowData");
  return fn ? fn(window, name) : nullptr;
}

SDL_Window* SDL_GetWindowFromID(Uint32 id) {
  static auto* fn = Entry<decltype(SDL_GetWindowFromID)>("SDL_GetWindowFromID");
  return fn ? fn(id) : nullptr;
}

// SDL requires the caller to fill in info->version before the call.
SDL_bool SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info) {
  static auto* fn = Entry<decltype(SDL_GetWindowWMInfo)>("SDL_GetWindowWMInfo");
  return fn ? fn(window, info) : SDL_FALSE;
}

void SDL_SetWindowTitle(SDL_Window* window, const char* title) {
  static auto* fn = Entry<decltype(SDL_SetWindowTitle)>("SDL_SetWindowTitle");
  if (fn) fn(window, title);
}

void SDL_SetWindowPosition(SDL_Window* window, int x, int y) {
  static auto* fn = Entry<decltype(SDL_SetWindowPosition)>("SDL_SetWindowPosition");
  if (fn) fn(window, x, y);
}

void SDL_GetWindowPosition(SDL_Window* window, int* x, int* y) {
  static auto* fn = Entry<decltype(SDL_GetWindowPosition)>("SDL_GetWindowPosition");
  // Without the library x and y are left untouched, unlike in SDL_GetMouseState.
  if (fn) fn(window, x, y);
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
  static auto* fn = Entry<decltype(SDL_GetWindowSize)>("SDL_GetWindowSize");
  if (fn) fn(window, w, h);
}

void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
  static auto* fn = Entry<decltype(SDL_SetWindowSize)>("SDL_SetWindowSize");
  if (fn) fn(window, w, h);
}

void SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) {
  static auto* fn = Entry<decltype(SDL_SetWindowMinimumSize)>("SDL_SetWindowMinimumSize");
  if (fn) fn(window, min_w, min_h);
}

SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
  static auto* fn = Entry<decltype(SDL_GetWindowSurface)>("SDL_GetWindowSurface");
  // The surface belongs to the window: callers must not free it, and must fetch it again after a
  // resize.
  return fn ? fn(window) : nullptr;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int numrects) {
  static auto* fn = Entry<decltype(SDL_UpdateWindowSurfaceRects)>("SDL_UpdateWindowSurfaceRects");
  return fn ? fn(window, rects, numrects) : -1;
}

// SDL does not copy the pixels, so the buffer must outlive the surface, and freeing the surface
// leaves the buffer to its owner.
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int pitch,
                                                Uint32 format) {
  static auto* fn = Entry<decltype(SDL_CreateRGBSurfaceWithFormatFrom)>("SDL_CreateRGBSurfaceWithFormatFrom");
  return fn ? fn(pixels, width, height, depth, pitch, format) : nullptr;
}

void SDL_FreeSurface(SDL_Surface* surface) {
  static auto* fn = Entry<decltype(SDL_FreeSurface)>("SDL_FreeSurface");
  if (fn) fn(surface);
}

int SDL_SetSurfaceBlendMode(SDL_Surface* surface, SDL_BlendMode blendMode) {
  static auto* fn = Entry<decltype(SDL_SetSurfaceBlendMode)>("SDL_SetSurfaceBlendMode");
  return fn ? fn(surface, blendMode) : -1;
}

// SDL_BlitSurface is a macro for this name, so this is the symbol that blits need.
int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
  static auto* fn = Entry<decltype(SDL_UpperBlit)>("SDL_UpperBlit");
  return fn ? fn(src, srcrect, dst, dstrect) : -1;
}

}  // extern "C"
