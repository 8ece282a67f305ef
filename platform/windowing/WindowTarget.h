#pragma once
#include "platform/graphics/canvas/Canvas.h"
#include "platform/windowing/InputTarget.h"

namespace sc {

// The window side of a windowed control, as the engine sees it: its window,
// its children in paint order (bottom first), and how it paints.
class TWindowTarget {
public:
  virtual TInputTarget& Input() = 0;
  virtual const TInputTarget& Input() const = 0;
  virtual TWindow* TargetWindow() const = 0;  // nullptr until it has one
  virtual TRect TargetClientRect() const = 0;
  virtual int TargetChildCount() const = 0;
  virtual TInputTarget* TargetChild(int Index) const = 0;
  // Visible, and so are all parents up to a shown form.
  virtual bool TargetShowing() const = 0;
  virtual TColor TargetColor() const = 0;  // what erasing fills with
  // A part of the client area that painting writes every pixel of, whatever
  // was there: erasing leaves it out. Empty when there is none.
  virtual TRect TargetOpaqueRect() const = 0;
  // The engine of the form it stands on; nullptr when it stands on none.
  virtual TFormEngine* TargetEngine() const = 0;
  // Paints the window and its windowless children. The canvas is bound to
  // the window's area; the engine restores its state afterwards.
  virtual void PaintTarget(TCanvas& Canvas) = 0;
  virtual TCanvas& TargetCanvas() = 0;
  // Keyboard: whether a click gives it the focus, whether it handles a key
  // itself rather than letting the form navigate with it, and the focus
  // events (OnEnter / OnExit).
  virtual bool TargetFocusOnClick() const = 0;
  virtual bool TargetWantsKey(int Key) const = 0;
  virtual void TargetFocusChanged(bool Entered) = 0;

protected:
  ~TWindowTarget() = default;
};

}  // namespace sc
