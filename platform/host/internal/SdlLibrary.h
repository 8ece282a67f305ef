#pragma once
#include <SDL.h>
#include <SDL_syswm.h>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// SDL2, opened when the first real window is: a program that never opens
// one (--headless, tests without a display) never maps SDL and the audio
// and input stacks it pulls in. Called through this table, never by SDL's
// own names, so a program that links SDL itself keeps its own.
struct TSdlLibrary {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_Init) Init;
  decltype(&SDL_GetError) GetError;
  decltype(&SDL_Quit) Quit;
  decltype(&SDL_WasInit) WasInit;
  decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver;
  decltype(&SDL_PollEvent) PollEvent;
  decltype(&SDL_GetMouseState) GetMouseState;
  decltype(&SDL_PumpEvents) PumpEvents;
  decltype(&SDL_HasEvents) HasEvents;
  decltype(&SDL_WaitEvent) WaitEvent;
  decltype(&SDL_PushEvent) PushEvent;
  decltype(&SDL_GetModState) GetModState;
  decltype(&SDL_CreateWindow) CreateWindow;
  decltype(&SDL_DestroyWindow) DestroyWindow;
  decltype(&SDL_SetWindowData) SetWindowData;
  decltype(&SDL_GetWindowData) GetWindowData;
  decltype(&SDL_GetWindowFromID) GetWindowFromID;
  decltype(&SDL_GetWindowWMInfo) GetWindowWMInfo;
  decltype(&SDL_SetWindowTitle) SetWindowTitle;
  decltype(&SDL_SetWindowPosition) SetWindowPosition;
  decltype(&SDL_GetWindowPosition) GetWindowPosition;
  decltype(&SDL_GetWindowSize) GetWindowSize;
  decltype(&SDL_SetWindowSize) SetWindowSize;
  decltype(&SDL_SetWindowMinimumSize) SetWindowMinimumSize;
  decltype(&SDL_GetWindowSurface) GetWindowSurface;
  decltype(&SDL_UpdateWindowSurfaceRects) UpdateWindowSurfaceRects;
  decltype(&SDL_CreateRGBSurfaceWithFormatFrom) CreateRGBSurfaceWithFormatFrom;
  decltype(&SDL_FreeSurface) FreeSurface;
  decltype(&SDL_SetSurfaceBlendMode) SetSurfaceBlendMode;
  // What SDL_BlitSurface expands to.
  decltype(&SDL_UpperBlit) UpperBlit;
  // A window whose pixels outnumber its points (a scaled Wayland output)
  // is shown through a texture: its surface is sized in points.
  decltype(&SDL_GetWindowSizeInPixels) GetWindowSizeInPixels;  // null before SDL 2.26
  decltype(&SDL_CreateRenderer) CreateRenderer;
  decltype(&SDL_DestroyRenderer) DestroyRenderer;
  decltype(&SDL_CreateTexture) CreateTexture;
  decltype(&SDL_DestroyTexture) DestroyTexture;
  decltype(&SDL_UpdateTexture) UpdateTexture;
  decltype(&SDL_RenderCopy) RenderCopy;
  decltype(&SDL_RenderPresent) RenderPresent;
};

// The table, loaded on the first call; throws Exception "cannot load
// libSDL2-2.0.so.0: <reason>" when the library or a function is missing.
const TSdlLibrary& Sdl();
// Whether the table is loaded: what SDL made is only released then.
bool SdlLoaded();

#pragma GCC visibility pop

}  // namespace sc
