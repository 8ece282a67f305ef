#include "platform/host/SdlHost.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/accessibility/AccessibilityBridge.h"
#include "platform/controls/Application.h"
#include "platform/core/TextOut.h"
#include "platform/host/DisplayLoss.h"
#include "platform/host/HostError.h"
#include "platform/host/MessageBox.h"
#include "platform/host/ScreenScale.h"
#include "platform/host/XResourceWatch.h"
#include "platform/host/internal/ControlChar.h"
#include "platform/host/internal/SdlDisplayWait.h"
#include "platform/host/internal/SdlLibrary.h"
#include "platform/host/internal/SdlWindow.h"

namespace sc {

namespace {

constexpr int FrameWidth = 2 * FormBorderWidth;
constexpr int FrameHeight = 2 * FormBorderWidth + FormCaptionHeight;

TShiftState ShiftState(Uint32 buttons) {
  TShiftState shift;
  const SDL_Keymod mods = Sdl().GetModState();
  if (mods & KMOD_SHIFT) shift.Include(ssShift);
  if (mods & KMOD_CTRL) shift.Include(ssCtrl);
  if (mods & KMOD_ALT) shift.Include(ssAlt);
  if (buttons & SDL_BUTTON_LMASK) shift.Include(ssLeft);
  if (buttons & SDL_BUTTON_RMASK) shift.Include(ssRight);
  if (buttons & SDL_BUTTON_MMASK) shift.Include(ssMiddle);
  return shift;
}

bool MouseButton(Uint8 button, TMouseButton& result) {
  switch (button) {
    case SDL_BUTTON_LEFT: result = mbLeft; return true;
    case SDL_BUTTON_RIGHT: result = mbRight; return true;
    case SDL_BUTTON_MIDDLE: result = mbMiddle; return true;
    default: return false;
  }
}

// The platform's virtual key of an SDL key; 0 for keys it does not know.
int VirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<int>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<int>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<int>(key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    default: return 0;
  }
}

// Uncovered windows are repainted from scratch, erasing first.
void InvalidateAll(TWinControl& control) {
  if (control.HandleAllocated()) control.InvalidateRect(nullptr, true);
  for (int i = 0; i < control.ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(control.Controls(i))) InvalidateAll(*child);
}

}  // namespace

TSdlHost::TSdlHost() {
  // SDL falls back to drivers without a screen on its own; a window there
  // would be invisible and the program would never end. Asking for one by
  // SDL_VIDEODRIVER is still allowed.
  const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  const char* display = std::getenv("DISPLAY");
  const std::string where = std::string(" (DISPLAY='") + (display ? display : "") + "')";
  if (!chosen && !display && !std::getenv("WAYLAND_DISPLAY"))
    throw EHostError("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  try {
    Sdl();
  } catch (const Exception& e) {
    throw EHostError(e.what() + where);
  }
  // Plain window surfaces work everywhere, Xvfb without GL included.
  Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The click that activates a window is also a click into it.
  Sdl().SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Only X is there to try: no other driver gets to print its own complaints.
  // A Wayland session gets a Wayland window, X (XWayland) only when that fails.
  if (!chosen) Sdl().SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
  if (Sdl().Init(SDL_INIT_VIDEO) != 0) throw EHostError(Sdl().GetError() + where);
  const std::string driver = Sdl().GetCurrentVideoDriver() ? Sdl().GetCurrentVideoDriver() : "";
  if (!chosen && (driver == "offscreen" || driver == "dummy")) {
    Sdl().Quit();
    throw EHostError("no display could be opened" + where);
  }
  if (driver == "x11") {
    EndOnDisplayLoss();
    FResources = std::make_unique<TXResourceWatch>();
  }
}

TSdlHost::~TSdlHost() {
  FResources.reset();
  Sdl().Quit();
}

double TSdlHost::ScreenScale() const {
  if (FScale > 0) return FScale;
  TScaleSources sources = ScaleSourcesFromEnvironment();
  if (FResources) sources.XResources = FResources->Resources();
  if (FOutputScale > 0) sources.Output = FOutputScale;
  std::string error;
  const double scale = ResolveScale(sources, error);
  // The program checks the variable at start; a form made by another
  // program with a bad one is not worth failing for.
  return error.empty() ? scale : 1;
}

void TSdlHost::ResourcesChanged(TApplication& Application) {
  if (!FResources || !FResources->Changed()) return;
  const double scale = ScreenScale();
  for (int i = 0; i < Application.ComponentCount(); ++i)
    if (auto* form = dynamic_cast<TCustomForm*>(Application.Components(i))) form->ScreenScaleChanged(scale);
}

std::unique_ptr<TFormWindow> TSdlHost::CreateFormWindow(TCustomForm& Form) {
  auto window = std::make_unique<TSdlWindow>(Form);
  // A scaled Wayland output says its scale only to a window on it.
  if (window->PixelsPerPoint() != 1 && window->PixelsPerPoint() != FOutputScale) {
    FOutputScale = window->PixelsPerPoint();
    Form.ScreenScaleChanged(ScreenScale());
  }
  return window;
}

void TSdlHost::ShowMessage(const std::string& Text) {
  // The toolkit's own box: the system's needs helpers (zenity, X fonts) that
  // many displays lack, and then the user would see nothing.
  if (!Application || FShowingMessage) {
    TTextOut::StandardError()("error: " + Text + '\n');
    return;
  }
  FShowingMessage = true;
  TApplication& app = *Application;
  auto* box = TComponent::Create<TMessageBox>(&app, Text);
  try {
    box->Show();
    box->Engine().Activate(true);
    // Modal: input to the other windows waits; they still repaint.
    SDL_Event event;
    auto* window = dynamic_cast<TSdlWindow*>(box->Window());
    while (box->GetVisible() && !app.Terminated()) {
      app.Guard([&] { app.Idle(); });
      // Not SDL's own wait: it sends its wake-up to one of our windows,
      // which may be gone when the display reads it, a fatal X error.
      bool got = Sdl().PollEvent(&event);
      while (!got && WaitForDisplayInput(window ? window->GetSdlWindow() : nullptr)) got = Sdl().PollEvent(&event);
      if (!got && !Sdl().WaitEvent(&event)) break;
      if (event.type == SDL_QUIT) {
        Sdl().PushEvent(&event);  // for the main loop, once the box is gone
        break;
      }
      TCustomForm* form = nullptr;
      if (event.type == SDL_WINDOWEVENT) form = TSdlWindow::FormOfWindow(event.window.windowID);
      if (form != box && event.type != SDL_WINDOWEVENT && !IsInputOf(event, *box)) continue;
      app.Guard([&] { HandleEvent(app, event); });
    }
  } catch (...) {
    FShowingMessage = false;
    TComponent::Free(box);
    throw;
  }
  FShowingMessage = false;
  TComponent::Free(box);
}

int TSdlHost::Pixels(const TCustomForm& Form, int Points) {
  const auto* window = dynamic_cast<const TSdlWindow*>(Form.Window());
  return window ? window->ToPixels(Points) : Points;
}

bool TSdlHost::IsInputOf(const SDL_Event& Event, const TCustomForm& Form) {
  std::uint32_t id = 0;
  switch (Event.type) {
    case SDL_MOUSEMOTION: id = Event.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: id = Event.button.windowID; break;
    case SDL_MOUSEWHEEL: id = Event.wheel.windowID; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: id = Event.key.windowID; break;
    case SDL_TEXTINPUT: id = Event.text.windowID; break;
    default: return false;
  }
  return TSdlWindow::FormOfWindow(id) == &Form;
}

namespace {
struct TWakeFd {
  int Fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  ~TWakeFd() {
    if (Fd >= 0) close(Fd);
  }
};
}  // namespace

// Sleeps until there is input: an idle window costs no CPU.
void TSdlHost::Run(TApplication& Application) {
  // The bridge's thread wakes the loop with an event of its own, and the
  // wait on the display through a descriptor.
  TWakeFd wakeFd;
  TAccessibilityBridge bridge(Application, [fd = wakeFd.Fd] {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    Sdl().PushEvent(&wake);
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = write(fd, &one, sizeof one);
  });
  SDL_Event event;
  while (!Application.Terminated()) {
    if (!Sdl().PollEvent(&event)) {
      Application.Guard([&] {
        Application.Idle();
        bridge.Pump();
      });
      if (Application.Terminated()) break;
      // Presenting talks to the display, which may have queued input meanwhile.
      if (!Sdl().PollEvent(&event)) {
        TCustomForm* main = Application.GetMainForm();
        auto* window = main ? dynamic_cast<TSdlWindow*>(main->Window()) : nullptr;
        const int watchFd = FResources ? FResources->Fd() : -1;
        if (WaitForDisplayInput(window ? window->GetSdlWindow() : nullptr, wakeFd.Fd, watchFd)) {
          Application.Guard([&] { ResourcesChanged(Application); });
          continue;
        }
        if (!Sdl().WaitEvent(&event)) continue;
      }
    }
    if (event.type == SDL_USEREVENT)
      Application.Guard([&] { bridge.Pump(); });
    else
      Application.Guard([&] { HandleEvent(Application, event); });
  }
}

void TSdlHost::HandleEvent(TApplication& Application, const SDL_Event& Event) {
  if (Event.type == SDL_QUIT) {
    if (TCustomForm* main = Application.GetMainForm())
      main->Engine().Close();
    else
      Application.Terminate();
    return;
  }
  TCustomForm* form = nullptr;
  switch (Event.type) {
    case SDL_WINDOWEVENT: form = TSdlWindow::FormOfWindow(Event.window.windowID); break;
    case SDL_MOUSEMOTION: form = TSdlWindow::FormOfWindow(Event.motion.windowID); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: form = TSdlWindow::FormOfWindow(Event.button.windowID); break;
    case SDL_MOUSEWHEEL: form = TSdlWindow::FormOfWindow(Event.wheel.windowID); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: form = TSdlWindow::FormOfWindow(Event.key.windowID); break;
    case SDL_TEXTINPUT: form = TSdlWindow::FormOfWindow(Event.text.windowID); break;
    default: return;
  }
  if (!form) return;

  switch (Event.type) {
    case SDL_WINDOWEVENT: HandleWindowEvent(Application, *form, Event); break;
    case SDL_MOUSEMOTION:
      FButtons = Event.motion.state;
      form->Engine().MouseMove(Pixels(*form, Event.motion.x),
                               Pixels(*form, Event.motion.y) - form->Engine().DeviceMenuHeight(), ShiftState(FButtons));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      TMouseButton button;
      if (!MouseButton(Event.button.button, button)) break;
      const int x = Pixels(*form, Event.button.x), y = Pixels(*form, Event.button.y) - form->Engine().DeviceMenuHeight();
      if (Event.type == SDL_MOUSEBUTTONDOWN) {
        FButtons |= SDL_BUTTON(Event.button.button);
        form->Engine().MouseDown(button, x, y, ShiftState(FButtons), Event.button.timestamp);
      } else {
        FButtons &= ~SDL_BUTTON(Event.button.button);
        form->Engine().MouseUp(button, x, y, ShiftState(FButtons));
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      // The event carries no position: the wheel turns where the mouse is.
      int x = 0, y = 0;
      Sdl().GetMouseState(&x, &y);
      const int notches = Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -Event.wheel.y : Event.wheel.y;
      if (notches)
        form->Engine().MouseWheel(Pixels(*form, x), Pixels(*form, y) - form->Engine().DeviceMenuHeight(), notches * 120);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(Application, *form, Event); break;
    case SDL_TEXTINPUT:
      for (const char* c = Event.text.text; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x80) form->Engine().KeyChar(*c);
      break;
  }
}

void TSdlHost::HandleWindowEvent(TApplication& Application, TCustomForm& Form, const SDL_Event& Event) {
  auto* window = dynamic_cast<TSdlWindow*>(Form.Window());
  switch (Event.window.event) {
    case SDL_WINDOWEVENT_LEAVE: Form.Engine().MouseLeave(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Form.Engine().Activate(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Form.Engine().Activate(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (window) window->RequestFullPresent();
      Form.Engine().Resize(Form.Engine().DesignLength(Pixels(Form, Event.window.data1)) + FrameWidth,
                           Form.Engine().DesignLength(Pixels(Form, Event.window.data2)) + FrameHeight);
      break;
    case SDL_WINDOWEVENT_CLOSE: Form.Engine().Close(); break;
    case SDL_WINDOWEVENT_EXPOSED:
      InvalidateAll(Form);
      Form.InvalidateMenu();
      if (window) window->RequestFullPresent();
      Application.Idle();
      break;
  }
}

void TSdlHost::HandleKey(TApplication& Application, TCustomForm& Form, const SDL_Event& Event) {
  const int key = VirtualKey(Event.key.keysym.sym);
  if (!key) return;
  const TShiftState shift = ShiftState(FButtons);
  if (Event.type == SDL_KEYDOWN) {
    Form.Engine().KeyDown(key, shift);
    if (char c = ControlChar(key)) Form.Engine().KeyChar(c);
  } else {
    Form.Engine().KeyUp(key, shift);
  }
}

}  // namespace sc
