/*
 * Opens SDL2 at run time and offers its functions as one table. Load looks up each entry by its
 * exported name and returns the filled table; TLoadedSdl wraps Load, so Sdl() and SdlLoaded()
 * speak of the same table. Sdl() may load the library, while SdlLoaded() only asks, which lets
 * clean-up code leave SDL alone when it was never opened.
 */
#include "platform/host/internal/SdlLibrary.h"

#include "platform/graphics/system/internal/SharedLibrary.h"

namespace sc {

namespace {

TSdlLibrary Load() {
  TSharedLibrary library("libSDL2-2.0.so.0");
  // Each pointer starts as null. A field added to TSdlLibrary needs its own line below, or a call
  // through it is a call through null.
  TSdlLibrary sdl{};
  library.Find(sdl.SetHint, "SDL_SetHint");
  library.Find(sdl.Init, "SDL_Init");
  library.Find(sdl.GetError, "SDL_GetError");
  library.Find(sdl.Quit, "SDL_Quit");
  library.Find(sdl.WasInit, "SDL_WasInit");
  library.Find(sdl.GetCurrentVideoDriver, "SDL_GetCurrentVideoDriver");
  library.Find(sdl.PollEvent, "SDL_PollEvent");
  library.Find(sdl.GetMouseState, "SDL_GetMouseState");
  library.Find(sdl.PumpEvents, "SDL_PumpEvents");
  library.Find(sdl.HasEvents, "SDL_HasEvents");
  library.Find(sdl.WaitEvent, "SDL_WaitEvent");
  library.Find(sdl.PushEvent, "SDL_PushEvent");
  library.Find(sdl.GetModState, "SDL_GetModState");
  library.Find(sdl.CreateWindow, "SDL_CreateWindow");
  library.Find(sdl.DestroyWindow, "SDL_DestroyWindow");
  library.Find(sdl.SetWindowData, "SDL_SetWindowData");
  library.Find(sdl.GetWindowData, "SDL_GetWindowData");
  library.Find(sdl.GetWindowFromID, "SDL_GetWindowFromID");
  library.Find(sdl.GetWindowWMInfo, "SDL_GetWindowWMInfo");
  library.Find(sdl.SetWindowTitle, "SDL_SetWindowTitle");
  library.Find(sdl.SetWindowPosition, "SDL_SetWindowPosition");
  library.Find(sdl.GetWindowPosition, "SDL_GetWindowPosition");
  library.Find(sdl.GetWindowSize, "SDL_GetWindowSize");
  library.Find(sdl.SetWindowSize, "SDL_SetWindowSize");
  library.Find(sdl.SetWindowMinimumSize, "SDL_SetWindowMinimumSize");
  library.Find(sdl.GetWindowSurface, "SDL_GetWindowSurface");
  library.Find(sdl.UpdateWindowSurfaceRects, "SDL_UpdateWindowSurfaceRects");
  library.Find(sdl.CreateRGBSurfaceWithFormatFrom, "SDL_CreateRGBSurfaceWithFormatFrom");
  // The one lookup that may fail without stopping the load. Callers have to test this pointer
  // first, as TSdlWindow's constructor does before it asks for a high-DPI window.
  library.FindOptional(sdl.GetWindowSizeInPixels, "SDL_GetWindowSizeInPixels");
  library.Find(sdl.CreateRenderer, "SDL_CreateRenderer");
  library.Find(sdl.DestroyRenderer, "SDL_DestroyRenderer");
  library.Find(sdl.CreateTexture, "SDL_CreateTexture");
  library.Find(sdl.DestroyTexture, "SDL_DestroyTexture");
  library.Find(sdl.UpdateTexture, "SDL_UpdateTexture");
  library.Find(sdl.RenderCopy, "SDL_RenderCopy");
  library.Find(sdl.RenderPresent, "SDL_RenderPresent");
  library.Find(sdl.FreeSurface, "SDL_FreeSurface");
  library.Find(sdl.SetSurfaceBlendMode, "SDL_SetSurfaceBlendMode");
  library.Find(sdl.UpperBlit, "SDL_UpperBlit");
  return sdl;
}

using TLoadedSdl = TLoadedOnce<TSdlLibrary, Load>;

}  // namespace

const TSdlLibrary& Sdl() { return TLoadedSdl::Get(); }

// Lets ~TSdlWindow find out whether there is anything to release without loading SDL just to ask.
bool SdlLoaded() { return TLoadedSdl::Loaded(); }

}  // namespace sc
