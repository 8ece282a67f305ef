#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/controls/Application.h"
#include "platform/controls/ControlTypes.h"
#include "platform/graphics/geometry/Region.h"
#include "platform/graphics/pixels/Surface.h"
#include "platform/windowing/Input.h"

namespace sc {

// A form shown in part of a window the caller owns (a Qt widget, an SDL
// program's window). The caller gives the area's size and scale and
// forwards its input; the form paints into a pixel buffer the caller reads,
// says which rectangles changed and when, and which cursor it wants.
// Coordinates are the caller's pixels, (0,0) the area's top left corner.
// Declare the application before this object: the form goes first.
class TEmbeddedForm {
public:
  // Gives App a TEmbeddedHost when it has no host; throws EHostError when
  // it has another one (a form there would get a window of its own).
  explicit TEmbeddedForm(TApplication& App);
  ~TEmbeddedForm();
  TEmbeddedForm(const TEmbeddedForm&) = delete;
  TEmbeddedForm& operator=(const TEmbeddedForm&) = delete;

  // Creates the form shown here, as TApplication::CreateForm does, and shows it.
  template <class T, class... A>
  T& CreateForm(A&&... args) {
    T& form = FApp.CreateForm<T>(std::forward<A>(args)...);
    Attach(form);
    return form;
  }
  // The form shown; nullptr before CreateForm and after it was freed.
  TCustomForm* GetForm() const { return FForm; }

  // The size the form was made with, menu bar included, in the area's pixels.
  TPoint GetPreferredSize() const;
  // The area's size in its pixels; the form's design size is that divided
  // by the scale.
  void SetSize(int Width, int Height);
  // The screen scale the form is drawn at, 1 to 4 (1.25, 1.5... included):
  // text, shapes and lines are drawn at the area's resolution.
  void SetScale(double Scale);
  double GetScale() const;

  // Input. Return, Backspace and Escape type their character with KeyDown;
  // other characters come with Text (UTF-8, as the system composed it).
  void MouseMove(int X, int Y, TShiftState Shift);
  void MouseDown(TMouseButton Button, int X, int Y, TShiftState Shift, std::uint32_t TimeMs);
  void MouseUp(TMouseButton Button, int X, int Y, TShiftState Shift);
  // Delta: 120 a notch, positive away from the user.
  void MouseWheel(int X, int Y, int Delta);
  void MouseEnter() {}
  void MouseLeave();
  void KeyDown(int Key, TShiftState Shift);
  void KeyUp(int Key, TShiftState Shift);
  void Text(const std::string& Utf8);
  void FocusIn();
  void FocusOut();
  // Paints what waits: after the caller changed controls outside input.
  void Update();

  // The area's pixels, 0xAARRGGBB rows; valid until the next call here.
  const TSurface& GetPixels() const { return FForm ? FForm->Surface() : FNoPixels; }
  // What changed since the last call, in the area's pixels.
  TRegion TakeDirty() { return std::exchange(FDirty, TRegion()); }
  TCursor GetCursor() const { return FCursor; }

  // Pixels changed (TakeDirty says where): the caller schedules a repaint.
  std::function<void()> OnRepaint;
  // The form wants another cursor over it.
  std::function<void(TCursor)> OnCursorChange;

private:
  void Attach(TCustomForm& Form);
  void Presented(const TSurface& Surface, const TRegion& Dirty);
  void UpdateCursor();
  TPoint FormPoint(int X, int Y) const;

  TApplication& FApp;
  TCustomForm* FForm = nullptr;
  TPoint FDesignSize;
  double FScale = 0;  // as set before the form came; 0: the host's
  TSurface FNoPixels;
  TRegion FDirty;
  TCursor FCursor = crDefault;
};

}  // namespace sc
