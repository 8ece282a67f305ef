#pragma once
#include <cstdint>

#include "platform/graphics/geometry/Types.h"
#include "platform/windowing/Forward.h"
#include "platform/windowing/Input.h"

namespace sc {

// A control as the engine sees it: where it stands, whether it takes input,
// and how to send it a message. Every control is one; a windowed control
// also has a window side (WindowTarget).
class TInputTarget {
public:
  // The windowed control this one stands in; nullptr at the top.
  virtual TWindowTarget* ParentTarget() const = 0;
  virtual TWindowTarget* WindowTarget() { return nullptr; }
  virtual const TWindowTarget* WindowTarget() const { return nullptr; }
  virtual TRect TargetBounds() const = 0;  // in the parent's client coordinates
  virtual bool TargetVisible() const = 0;
  virtual bool TargetEnabled() const = 0;
  // A second press in time becomes a double click rather than another press.
  virtual bool TargetDoubleClicks() const = 0;
  // Client (0,0) in the form's client coordinates.
  virtual TPoint TargetClientOrigin() const = 0;
  virtual std::intptr_t TargetPerform(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam) = 0;
  // Typed input. TargetMouse returns whether a wheel turn scrolled something.
  virtual bool TargetMouse(const TMouseInput& Input) = 0;
  virtual void TargetKey(TKeyInput& Input) = 0;
  // Whether a left press gives this control the capture until the release.
  virtual bool TargetCapturesMouse() const = 0;

protected:
  ~TInputTarget() = default;
};

}  // namespace sc
