#include "platform/host/internal/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/controls/Form.h"
#include "platform/host/HostError.h"
#include "platform/host/internal/SdlLibrary.h"

namespace sc {

namespace {

const char FormKey[] = "TCustomForm";
// What the form adds to the SDL window's size for its outer size.
constexpr int FrameWidth = 2 * FormBorderWidth;
constexpr int FrameHeight = 2 * FormBorderWidth + FormCaptionHeight;

}  // namespace

// The window's own size, menu bar and client area, in device pixels.
int TSdlWindow::InnerWidth(int OuterWidth) const {
  return FForm.Engine().Scale().ToDevice(std::max(1, OuterWidth - FrameWidth));
}
int TSdlWindow::InnerHeight(int OuterHeight) const {
  return FForm.Engine().Scale().ToDevice(std::max(1, OuterHeight - FrameHeight));
}

int TSdlWindow::ToPoints(int Pixels) const {
  if (FPixelsPerPoint == 1) return Pixels;
  return std::max(1, static_cast<int>(std::lround(Pixels / FPixelsPerPoint)));
}

int TSdlWindow::ToPixels(int Points) const {
  if (FPixelsPerPoint == 1) return Points;
  return static_cast<int>(std::floor(Points * FPixelsPerPoint));
}

TSdlWindow::TSdlWindow(TCustomForm& Form) : FForm(Form), FLeft(Form.GetLeft()), FTop(Form.GetTop()) {
  const char* driver = Sdl().GetCurrentVideoDriver();
  const bool wayland = driver && std::string_view(driver) == "wayland" && Sdl().GetWindowSizeInPixels;
  FWindow = Sdl().CreateWindow(Form.GetCaption().c_str(), FLeft, FTop, InnerWidth(Form.GetWidth()),
                             InnerHeight(Form.GetHeight()), SDL_WINDOW_RESIZABLE | (wayland ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
  if (!FWindow) throw EHostError(Sdl().GetError());
  Sdl().SetWindowData(FWindow, FormKey, &FForm);
  if (wayland) UseOutputScale();
}

void TSdlWindow::UseOutputScale() {
  int points = 0, height = 0, pixels = 0;
  Sdl().GetWindowSize(FWindow, &points, &height);
  Sdl().GetWindowSizeInPixels(FWindow, &pixels, &height);
  if (points <= 0 || pixels <= points) return;
  // The window surface would be sized in points and enlarged by the
  // compositor: a texture of the window's pixels is shown instead.
  FRenderer = Sdl().CreateRenderer(FWindow, -1, 0);
  if (!FRenderer) return;
  FPixelsPerPoint = static_cast<double>(pixels) / points;
}

TSdlWindow::~TSdlWindow() {
  // The host may have shut SDL down before the form lets go of its window.
  if (SdlLoaded() && Sdl().WasInit(SDL_INIT_VIDEO)) {
    if (FTexture) Sdl().DestroyTexture(FTexture);
    if (FRenderer) Sdl().DestroyRenderer(FRenderer);
    Sdl().SetWindowData(FWindow, FormKey, nullptr);
    Sdl().DestroyWindow(FWindow);
  }
}

TCustomForm* TSdlWindow::FormOfWindow(unsigned WindowId) {
  SDL_Window* window = Sdl().GetWindowFromID(WindowId);
  return window ? static_cast<TCustomForm*>(Sdl().GetWindowData(window, FormKey)) : nullptr;
}

void TSdlWindow::PresentTexture(const TSurface& Surface, const TRegion& Dirty) {
  if (!FTexture || FTextureWidth != Surface.Width() || FTextureHeight != Surface.Height()) {
    if (FTexture) Sdl().DestroyTexture(FTexture);
    FTexture = Sdl().CreateTexture(FRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Surface.Width(),
                                   Surface.Height());
    if (!FTexture) return;
    FTextureWidth = Surface.Width();
    FTextureHeight = Surface.Height();
    FFullPresent = true;
  }
  TRegion area = FFullPresent ? TRegion(Surface.BoundsRect()) : Dirty;
  area.Intersect(Surface.BoundsRect());
  for (const TRect& r : area.Rects()) {
    const SDL_Rect rect{r.Left, r.Top, r.Width(), r.Height()};
    Sdl().UpdateTexture(FTexture, &rect, Surface.Row(r.Top) + r.Left, Surface.Width() * 4);
  }
  // The back buffer is not kept between presents: the whole texture goes,
  // pixel for pixel.
  const SDL_Rect all{0, 0, Surface.Width(), Surface.Height()};
  Sdl().RenderCopy(FRenderer, FTexture, &all, &all);
  Sdl().RenderPresent(FRenderer);
  FFullPresent = false;
}

void TSdlWindow::Present(const TSurface& Surface, const TRegion& Dirty) {
  if (Surface.Width() <= 0 || Surface.Height() <= 0) return;
  if (FRenderer) return PresentTexture(Surface, Dirty);
  SDL_Surface* target = Sdl().GetWindowSurface(FWindow);
  if (!target || Surface.Width() <= 0 || Surface.Height() <= 0) return;
  // SDL only reads the pixels; the wrapper borrows them for the blit.
  SDL_Surface* source = Sdl().CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(Surface.Data()),
                                                           Surface.Width(), Surface.Height(), 32, Surface.Width() * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
  if (!source) return;
  Sdl().SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);

  // A new window surface (after a resize) starts with undefined pixels.
  if (target->w != FTargetWidth || target->h != FTargetHeight) FFullPresent = true;
  FTargetWidth = target->w;
  FTargetHeight = target->h;
  TRegion area = FFullPresent ? TRegion(Surface.BoundsRect()) : Dirty;
  area.Intersect(TRect{0, 0, std::min(Surface.Width(), target->w), std::min(Surface.Height(), target->h)});

  std::vector<SDL_Rect> rects;
  for (const TRect& r : area.Rects()) {
    SDL_Rect from{r.Left, r.Top, r.Width(), r.Height()};
    SDL_Rect to = from;
    Sdl().UpperBlit(source, &from, target, &to);
    rects.push_back(from);
  }
  Sdl().FreeSurface(source);
  if (!rects.empty()) Sdl().UpdateWindowSurfaceRects(FWindow, rects.data(), static_cast<int>(rects.size()));
  FFullPresent = false;
}

void TSdlWindow::SetCaption(const std::string& Caption) { Sdl().SetWindowTitle(FWindow, Caption.c_str()); }

TPoint TSdlWindow::ScreenOrigin() const {
  TPoint p{0, 0};
  Sdl().GetWindowPosition(FWindow, &p.x, &p.y);
  return p;
}

void TSdlWindow::SetBounds(int Left, int Top, int OuterWidth, int OuterHeight) {
  // Only moves the form asked for: the user may have moved the window since.
  if (Left != FLeft || Top != FTop) {
    FLeft = Left;
    FTop = Top;
    Sdl().SetWindowPosition(FWindow, Left, Top);
  }
  // A size the window already has (the user's own resize coming back
  // through the form) must not start another round of size events.
  int width = 0, height = 0;
  Sdl().GetWindowSize(FWindow, &width, &height);
  const int wanted = ToPoints(InnerWidth(OuterWidth)), wantedHeight = ToPoints(InnerHeight(OuterHeight));
  if (width != wanted || height != wantedHeight) {
    Sdl().SetWindowSize(FWindow, wanted, wantedHeight);
    FFullPresent = true;
  }
}

void TSdlWindow::SetMinSize(int OuterWidth, int OuterHeight) {
  Sdl().SetWindowMinimumSize(FWindow, ToPoints(InnerWidth(OuterWidth)), ToPoints(InnerHeight(OuterHeight)));
}

}  // namespace sc
