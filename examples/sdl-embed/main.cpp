// An SDL program with its own window and event loop that shows a form in
// part of that window: a row of three step panels. It draws its own frame
// around the form, forwards the input that falls on the form, copies the
// rectangles the form changed and takes the cursor the form asks for.
//
//   sdl-embed                                      runs until the window is closed
//   sdl-embed [--click X,Y]... --screenshot FILE.bmp
//       clicks at window points through SDL's queue, saves the window, ends
#include <SDL.h>
#include <StepControls/StepLabel.h>
#include <StepControls/StepRow.h>
#include <platform/host/EmbeddedForm.h>
#include <platform/stock/Panel.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

using namespace sc;

namespace {

constexpr int WindowWidth = 720, WindowHeight = 240;
constexpr SDL_Point FormAt{100, 60};  // the form's top left corner in the window

class TStepsForm : public TForm {
public:
  explicit TStepsForm(TComponent* AOwner) : TForm(AOwner) {
    SetClientWidth(560);
    auto& row = Create<TPanel>(*this);
    row.SetAlign(alTop);
    row.SetBevelOuter(bvNone);
    BuildStepRow(*this, row, {{"plan", {"Goals", "Budget"}}, {"build", {"Code", "Tests"}}, {"ship", {"Release"}}},
                 [](TStepLabel* task) { std::cout << "task: " << task->GetCaption() << std::endl; });
    SetClientHeight(row.GetHeight());
  }
};

// Builds the set from SDL's present keyboard and mouse state, not from the event being handled.
// Events queued with SDL_PushEvent leave that state alone, so a click from PushClick does not by
// itself put ssLeft in the set.
TShiftState Shift() {
  TShiftState shift;
  const SDL_Keymod mods = SDL_GetModState();
  if (mods & KMOD_SHIFT) shift.Include(ssShift);
  if (mods & KMOD_CTRL) shift.Include(ssCtrl);
  if (mods & KMOD_ALT) shift.Include(ssAlt);
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  if (buttons & SDL_BUTTON_LMASK) shift.Include(ssLeft);
  if (buttons & SDL_BUTTON_RMASK) shift.Include(ssRight);
  return shift;
}

// The keys the form's controls use.
int VirtualKey(SDL_Keycode key) {
  // A key without an entry gives 0, which Handle takes as false, so the form gets no KeyDown or
  // KeyUp for it. Typed characters come through SDL_TEXTINPUT instead.
  switch (key) {
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    default: return 0;
  }
}

// Carries events one way and pixels the other: Handle feeds the form, Present copies out what it
// repainted. SDL must be initialized before an object is made and until it is gone, as the field
// initializers create cursors and the destructor frees them. The cursor callback holds this, so an
// object must stay where it was made.
class TProgram {
public:
  TProgram() {
    FWindow = SDL_CreateWindow("sdl-embed", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WindowWidth,
                               WindowHeight, 0);
    if (!FWindow) throw std::runtime_error(SDL_GetError());
    FEmbedded.CreateForm<TStepsForm>();
    const TPoint size = FEmbedded.GetPreferredSize();
    // The size is asked for only after CreateForm, since the form sets it. A preferred size of 560
    // by 100 would cover x 100 to 659 and y 60 to 159 of the window.
    FArea = {FormAt.x, FormAt.y, size.x, size.y};
    FEmbedded.OnCursorChange = [this](TCursor cursor) {
      SDL_SetCursor(cursor == crHandPoint ? FHand : FArrow);
    };
  }
  ~TProgram() {
    SDL_FreeCursor(FHand);
    SDL_FreeCursor(FArrow);
    SDL_DestroyWindow(FWindow);
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEMOTION: Motion(e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // While FPressed is set, a release outside the form still goes through, so that a press
        // begun on the form gets its end.
        if (!Inside(e.button.x, e.button.y) && !FPressed) break;
        const TMouseButton button = e.button.button == SDL_BUTTON_RIGHT ? mbRight : mbLeft;
        const int x = e.button.x - FArea.x, y = e.button.y - FArea.y;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          FPressed = true;
          FEmbedded.FocusIn();
          FEmbedded.MouseDown(button, x, y, Shift(), e.button.timestamp);
        } else {
          FPressed = false;
          FEmbedded.MouseUp(button, x, y, Shift());
        }
        break;
      }
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        if (Inside(x, y)) FEmbedded.MouseWheel(x - FArea.x, y - FArea.y, e.wheel.y * 120);
        break;
      }
      case SDL_KEYDOWN:
        if (int key = VirtualKey(e.key.keysym.sym)) FEmbedded.KeyDown(key, Shift());
        break;
      case SDL_KEYUP:
        if (int key = VirtualKey(e.key.keysym.sym)) FEmbedded.KeyUp(key, Shift());
        break;
      case SDL_TEXTINPUT: FEmbedded.Text(e.text.text); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FEmbedded.FocusOut();
        // The point -1,-1 lies outside the area, so the form gets MouseLeave if the pointer was on
        // it; during a press it gets a MouseMove to -101,-61 instead.
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) Motion(-1, -1);
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) FAll = true;
        break;
    }
  }

  // Draws what changed: the program's own parts when the window lost its
  // pixels, and the rectangles the form says it repainted.
  void Present() {
    SDL_Surface* target = SDL_GetWindowSurface(FWindow);
    const TSurface& pixels = FEmbedded.GetPixels();
    // Wraps the form's pixels without copying them, so the surface is good only while they stay in
    // place; freeing it below leaves them alone. The const_cast serves SDL's signature: the
    // surface is only a source for blits.
    SDL_Surface* form = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.Data()), pixels.Width(),
                                                           pixels.Height(), 32, pixels.Width() * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    std::vector<SDL_Rect> changed;
    std::vector<TRect> rects = FEmbedded.TakeDirty().Rects();
    // The fill wipes the form's area too, so the form's full bounds replace the dirty rectangles.
    // The frame is a solid block, starting at 96,56 for a form at 100,60, and the form then covers
    // all but a 4 pixel border.
    if (FAll) {
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0x20, 0x30, 0x60));
      SDL_Rect frame{FArea.x - 4, FArea.y - 4, FArea.w + 8, FArea.h + 8};
      SDL_FillRect(target, &frame, SDL_MapRGB(target->format, 0xF0, 0xC0, 0x40));
      rects = {pixels.BoundsRect()};
      changed.push_back({0, 0, WindowWidth, WindowHeight});
    }
    for (const TRect& r : rects) {
      SDL_Rect from{r.Left, r.Top, r.Width(), r.Height()};
      SDL_Rect to{FArea.x + r.Left, FArea.y + r.Top, r.Width(), r.Height()};
      // SDL writes the clipped rectangle back into its last argument, so what is pushed next is
      // the part really drawn.
      SDL_BlitSurface(form, &from, target, &to);
      changed.push_back(to);
    }
    SDL_FreeSurface(form);
    if (!changed.empty()) SDL_UpdateWindowSurfaceRects(FWindow, changed.data(), static_cast<int>(changed.size()));
    FAll = false;
  }

  void Save(const std::string& Path) {
    if (SDL_SaveBMP(SDL_GetWindowSurface(FWindow), Path.c_str()) != 0) throw std::runtime_error(SDL_GetError());
  }

private:
  bool Inside(int x, int y) const {
    return x >= FArea.x && y >= FArea.y && x < FArea.x + FArea.w && y < FArea.y + FArea.h;
  }
  // FInside remembers the last move, so MouseLeave is sent once, on the move that goes out. While
  // FPressed is set the pointer counts as inside wherever it is, and a drag keeps reaching the
  // form.
  void Motion(int x, int y) {
    const bool inside = Inside(x, y) || FPressed;
    if (inside) FEmbedded.MouseMove(x - FArea.x, y - FArea.y, Shift());
    else if (FInside) FEmbedded.MouseLeave();
    FInside = inside;
  }

  SDL_Window* FWindow = nullptr;
  SDL_Cursor* FHand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_Cursor* FArrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  // FEmbedded is built on FApp, so it is declared after it and destroyed before it.
  TApplication FApp;
  TEmbeddedForm FEmbedded{FApp};
  SDL_Rect FArea{};
  bool FInside = false, FPressed = false, FAll = true;
};

// Queues a move, a press and a release at one point, in that order, so the form sees the pointer
// arrive before the button goes down.
void PushClick(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    e = {};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  std::vector<SDL_Point> clicks;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    SDL_Point p;
    // An option without a value, or a click without two numbers, such as "10", ends in the usage
    // line.
    if (arg == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
    else if (arg == "--click" && i + 1 < argc && std::sscanf(argv[++i], "%d,%d", &p.x, &p.y) == 2) clicks.push_back(p);
    else {
      std::cerr << "usage: sdl-embed [--click X,Y]... [--screenshot FILE.bmp]\n";
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "sdl-embed: " << SDL_GetError() << '\n';
    return 2;
  }
  int status = 0;
  try {
    // Lives inside the try block so that it is destroyed, after a throw too, before SDL_Quit runs.
    TProgram program;
    program.Present();
    for (const SDL_Point& p : clicks) PushClick(p.x, p.y);
    SDL_Event e;
    for (bool running = true; running;) {
      // A screenshot is taken once the queued input is handled.
      if (!screenshot.empty() && !SDL_PollEvent(&e)) {
        program.Present();
        program.Save(screenshot);
        break;
      }
      // Without a screenshot the loop sleeps until an event comes; a 0 here means that waiting
      // failed.
      if (screenshot.empty() && !SDL_WaitEvent(&e)) break;
      if (e.type == SDL_QUIT) running = false;
      program.Handle(e);
      program.Present();
    }
  } catch (const std::exception& e) {
    std::cerr << "sdl-embed: " << e.what() << '\n';
    status = 2;
  }
  SDL_Quit();
  return status;
}
