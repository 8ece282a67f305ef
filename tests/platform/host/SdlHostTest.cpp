/*
 * Puts the form in an SDL window and checks both directions of the connection: form size, limits
 * and pixels going out to the window, and SDL events coming back as input to the form. Tests push
 * raw events into SDL's queue first and then run the host's loop, which handles them in order. The
 * loop needs something to end it, so the last events either close the window or click a control
 * that terminates the application. The second way is for tests that look at the window afterwards.
 */
#include "platform/host/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/host/internal/SdlWindow.h"
#include "tests/platform/host/HostTestForm.h"

using namespace sc;

namespace {

// The SDL window has no part in the form's own borders and caption, so these are the differences
// between the form's outer size and the window's size.
constexpr int FrameWidth = 2 * FormBorderWidth;
constexpr int FrameHeight = 2 * FormBorderWidth + FormCaptionHeight;

// A menu bar that paints itself in one colour.
class TPlainMenu : public TMenuBar {
public:
  using TMenuBar::TMenuBar;
  void PaintBar(TCanvas& Canvas, const TRect& Bar) override {
    Canvas.Brush.SetColor(clLime);
    Canvas.FillRect(Bar);
  }
};

class SdlHostTest : public HostTest {
protected:
  // The variable has to be set before SDL starts its video part, which reads it then. The final 0
  // keeps a driver already chosen in the environment.
  std::unique_ptr<THost> MakeHost() override {
    // Tests have no screen: SDL's dummy driver, asked for by name.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return std::make_unique<TSdlHost>();
  }

  // Needs an open window, and so do the helpers that call it. The cast to a reference throws if
  // the window is of another kind.
  SDL_Window* Window() { return dynamic_cast<TSdlWindow&>(*Form->Window()).GetSdlWindow(); }

  // A pixel of what the window shows, as 0xFFRRGGBB.
  std::uint32_t Shown(int x, int y) {
    // The surface belongs to the window and must not be freed here.
    SDL_Surface* surface = SDL_GetWindowSurface(Window());
    std::uint32_t raw = 0;
    // Rows are pitch bytes apart, which may be more than the pixels need. Only the bytes of one
    // pixel are copied, and SDL_GetRGB turns the window's own format into plain colours.
    std::memcpy(&raw, static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch +
                          x * surface->format->BytesPerPixel,
                surface->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(raw, surface->format, &r, &g, &b);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
  }

  // For a size event the two numbers are the new width and height of the window; the other events
  // here leave them 0.
  void PushWindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(Window());
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
  }
  void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(Window());
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  // The caller picks the time of the press, so double clicks can be tested without waiting.
  void PushButton(Uint32 type, int x, int y, Uint32 timestamp) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(Window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.timestamp = timestamp;
    // SDL_PushEvent would stamp the event with the time of now.
    SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0);
  }
  // Only the key symbol is filled in. The character a key types comes as a separate text event,
  // pushed with PushText.
  void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(Window());
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(Window());
    // The event was zeroed, so stopping one byte short always leaves a terminator; longer text is
    // cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }
  // Plays what was pushed through the host's loop; closing the window ends it.
  void RunUntilClosed() {
    // Queued last, so that everything pushed before it is handled while the window is still open.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    App->GetHost()->Run(*App);
    EXPECT_TRUE(App->Terminated());
  }
  // Plays what was pushed and stops with the window still open: a click on
  // Probe2 ends the loop.
  void RunThenStop() {
    Probe2->SetOnClick(TNotifyEvent([this](TObject*) { App->Terminate(); }));
    // The point 120,30 lies on Probe2, and the late time stamps keep this click apart from earlier
    // ones.
    PushMotion(120, 30);
    PushButton(SDL_MOUSEBUTTONDOWN, 120, 30, 100000);
    PushButton(SDL_MOUSEBUTTONUP, 120, 30, 100010);
    App->GetHost()->Run(*App);
    ASSERT_TRUE(App->Terminated());
    ASSERT_NE(Form->Window(), nullptr);
  }
};

TEST_F(SdlHostTest, TheWindowIsTheFormsSurfaceWithItsCaption) {
  int width = 0, height = 0;
  SDL_GetWindowSize(Window(), &width, &height);
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 100);
  EXPECT_STREQ(SDL_GetWindowTitle(Window()), "Test");
  EXPECT_EQ(Shown(10, 10), ProbePixel);
  EXPECT_EQ(Shown(59, 49), ProbePixel);
  // The pixels at 9,10 and 60,49 lie just outside Probe1, so this checks that the background was
  // shown too.
  EXPECT_EQ(Shown(9, 10), Form->Surface().Pixel(9, 10));
  EXPECT_EQ(Shown(60, 49), Form->Surface().Pixel(60, 49));
}

TEST_F(SdlHostTest, TheFormsBoundsAndLimitsReachTheWindowLessTheFrame) {
  Form->SetBounds(Form->GetLeft(), Form->GetTop(), 300 + FrameWidth, 150 + FrameHeight);
  int width = 0, height = 0;
  SDL_GetWindowSize(Window(), &width, &height);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 150);
  // The minimum is given as an outer size, like the bounds, and loses the frame in the same way.
  Form->Window()->SetMinSize(250, 160);
  SDL_GetWindowMinimumSize(Window(), &width, &height);
  EXPECT_EQ(width, 250 - FrameWidth);
  EXPECT_EQ(height, 160 - FrameHeight);
}

TEST_F(SdlHostTest, MouseAndKeysBecomeInputOfTheForm) {
  PushMotion(20, 30);
  PushButton(SDL_MOUSEBUTTONDOWN, 20, 30, 5000);
  PushButton(SDL_MOUSEBUTTONUP, 20, 30, 5010);
  // The letter needs its text event to yield "char 97", whereas return yields "char 13" from the
  // key event alone.
  PushKey(SDL_KEYDOWN, SDLK_a);
  PushText("a");
  PushKey(SDL_KEYUP, SDLK_a);
  PushKey(SDL_KEYDOWN, SDLK_RETURN);
  PushKey(SDL_KEYUP, SDLK_RETURN);
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  RunUntilClosed();
  EXPECT_EQ(Probe1->Log, (std::vector<std::string>{"enter", "down L 10,20", "click", "up L 10,20", "keydown 65",
                                                   "char 97", "keyup 65", "keydown 13", "char 13", "keyup 13",
                                                   "leave"}));
}

TEST_F(SdlHostTest, EventTimeStampsDecideDoubleClicks) {
  // Presses at 1000 and 1100 ms make a double click; at 5000 and 9000 they don't.
  for (Uint32 t : {1000u, 1100u, 5000u, 9000u}) {
    PushButton(SDL_MOUSEBUTTONDOWN, 20, 30, t);
    PushButton(SDL_MOUSEBUTTONUP, 20, 30, t + 50);
  }
  // The events are all queued at once, so their arrival times would not tell them apart. The press
  // at 1100 becomes the one "dblclick", leaving three clicks.
  RunUntilClosed();
  EXPECT_EQ(std::count(Probe1->Log.begin(), Probe1->Log.end(), "dblclick"), 1);
  EXPECT_EQ(std::count(Probe1->Log.begin(), Probe1->Log.end(), "click"), 3);
}

TEST_F(SdlHostTest, TheMenuBarIsAboveTheClientArea) {
  TPlainMenu* menu = TComponent::Create<TPlainMenu>(Form);
  Form->SetMenu(menu);
  App->Idle();
  int width = 0, height = 0;
  SDL_GetWindowSize(Window(), &width, &height);
  EXPECT_EQ(height, Form->Surface().Height());
  // Window positions include the menu bar but the form's client area starts below it, so the bar's
  // height is added to reach the same point of Probe1.
  PushMotion(20, 30 + menu->BarHeight());
  PushButton(SDL_MOUSEBUTTONDOWN, 20, 30 + menu->BarHeight(), 1000);
  PushButton(SDL_MOUSEBUTTONUP, 20, 30 + menu->BarHeight(), 1010);
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  RunUntilClosed();
  EXPECT_EQ(Probe1->Log, (std::vector<std::string>{"enter", "down L 10,20", "click", "up L 10,20"}));
}

TEST_F(SdlHostTest, AnUncoveredWindowIsRepaintedFromScratch) {
  // Pixels that are not the form's own painting, on the surface and the screen.
  Form->Surface().SetPixel(15, 15, 0xFF000000u);
  Form->Window()->Present(Form->Surface(), TRegion(Rect(15, 15, 16, 16)));
  // Makes sure the foreign pixel really reached the window; otherwise the checks after the repaint
  // would prove nothing.
  ASSERT_EQ(Shown(15, 15), 0xFF000000u);
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  // The window has to stay open, since its pixels are read below.
  RunThenStop();
  EXPECT_EQ(Form->Surface().Pixel(15, 15), ProbePixel);
  EXPECT_EQ(Shown(15, 15), ProbePixel);
}

TEST_F(SdlHostTest, SizeAndFocusEventsReachTheForm) {
  std::vector<std::string> activation;
  Form->SetOnActivate(TNotifyEvent([&](TObject*) { activation.push_back("activate"); }));
  Form->SetOnDeactivate(TNotifyEvent([&](TObject*) { activation.push_back("deactivate"); }));
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // The event carries the window's size, so the form must end up larger by the frame: 300 +
  // FrameWidth by 150 + FrameHeight.
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 150);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  RunThenStop();
  EXPECT_EQ(activation, (std::vector<std::string>{"deactivate", "activate"}));
  EXPECT_EQ(Form->GetWidth(), 300 + FrameWidth);
  EXPECT_EQ(Form->GetHeight(), 150 + FrameHeight);
}

TEST_F(SdlHostTest, QuittingClosesTheMainForm) {
  bool closed = false;
  Form->SetOnClose(TNotifyEvent([&](TObject*) { closed = true; }));
  // A quit event names no window. The host has to close the main form itself, which runs OnClose
  // and ends the loop.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  App->GetHost()->Run(*App);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(App->Terminated());
}

}  // namespace
