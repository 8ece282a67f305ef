#pragma once
#include <memory>
#include <string>

#include "platform/controls/Host.h"

union SDL_Event;

namespace sc {


// The host on a real display through SDL2 video. Its message loop turns SDL
// events into the application's input calls (form client coordinates, the
// menu bar above y 0) and idles when the queue is empty.
class TXResourceWatch;

class TSdlHost : public THost {
public:
  // Throws EHostError with SDL's reason when there is no display.
  TSdlHost();
  ~TSdlHost() override;
  TSdlHost(const TSdlHost&) = delete;
  TSdlHost& operator=(const TSdlHost&) = delete;

  std::unique_ptr<TFormWindow> CreateFormWindow(TCustomForm& Form) override;
  void Run(TApplication& Application) override;
  // A modal message box over the program's windows (TMessageBox); standard
  // error when there is no application or a box is showing already.
  void ShowMessage(const std::string& Text) override;
  // The scale given here, else STEPCONTROLS_SCALE, the display's Xft.dpi / 96,
  // GDK_SCALE, a Wayland output's scale (once a window is on it), or 1. A
  // new Xft.dpi while the program runs rescales the forms.
  double ScreenScale() const override;
  // Overrides the screen's scale (--scale); 0 goes back to the screen's.
  void SetScale(double Value) { FScale = Value; }

private:
  // Takes a new Xft.dpi to the forms that follow the screen's scale.
  void ResourcesChanged(TApplication& Application);
  void HandleEvent(TApplication& Application, const SDL_Event& Event);
  void HandleWindowEvent(TApplication& Application, TCustomForm& Form, const SDL_Event& Event);
  void HandleKey(TApplication& Application, TCustomForm& Form, const SDL_Event& Event);
  // A position SDL gives in the window's points, in its pixels.
  static int Pixels(const TCustomForm& Form, int Points);
  // Whether Event is mouse or keyboard input to Form's window.
  static bool IsInputOf(const SDL_Event& Event, const TCustomForm& Form);

  unsigned FButtons = 0;  // SDL button mask of the buttons held down
  double FScale = 0;
  double FOutputScale = 0;  // a Wayland output's, as its first scaled window found it
  std::unique_ptr<TXResourceWatch> FResources;  // on X only
  bool FShowingMessage = false;
};

}  // namespace sc
