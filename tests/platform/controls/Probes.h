/*
 * Gives tests controls that count their paints, remember the canvas state they were handed and log
 * selected messages. A message goes through Dispatch to Record, which asks Describe for a text and
 * appends it to the log if there is one, and then on to the base class.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/CustomControl.h"
#include "platform/controls/Form.h"
#include "platform/controls/GraphicControl.h"

using namespace sc;

// Test controls: each fills its client area with Fill when painted (clNone:
// paints nothing) and writes what happens to it into a shared log.
using TLog = std::vector<std::string>;

// An empty result means the message is of no interest, and Record then drops it. Sizes read like
// "size 100x80".
inline std::string Describe(const TMessage& m) {
  switch (m.Msg) {
    case CM_MOUSEENTER: return "enter";
    case CM_MOUSELEAVE: return "leave";
    case WM_SIZE: return "size " + std::to_string(PointX(m.LParam)) + "x" + std::to_string(PointY(m.LParam));
    case WM_SETFOCUS: return "setfocus";
    case WM_KILLFOCUS: return "killfocus";
    default: return {};
  }
}

inline void Record(TLog* Log, const TComponent& Who, const TMessage& m) {
  if (!Log) return;
  std::string what = Describe(m);
  if (what.empty()) return;
  // For these two messages a nonzero LParam is taken as a pointer to the other component, giving
  // entries such as "P: enter from C".
  if ((m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) && m.LParam)
    what += " from " + reinterpret_cast<TComponent*>(m.LParam)->GetName();
  Log->push_back(Who.GetName() + ": " + what);
}

template <class Base>
class TProbe : public Base {
public:
  explicit TProbe(TComponent* AOwner) : Base(AOwner) {}

  void Dispatch(TMessage& Message) override {
    // Recording comes before handling, so messages dispatched while the base class handles this
    // one appear after it in the log.
    Record(Log, *this, Message);
    Base::Dispatch(Message);
  }

  // Not owned; while it is null nothing is recorded.
  TLog* Log = nullptr;
  TColor Fill = clNone;
  int Paints = 0;
  // What the canvas held when Paint began.
  TColor BrushAtPaint = clNone, PenAtPaint = clNone, FontColorAtPaint = clNone;
  int FontHeightAtPaint = 0;
  std::function<void(TCanvas&)> OnPaint;

protected:
  // The canvas state must be read first, since filling changes the brush. OnPaint runs last, so it
  // draws over the fill and finds the brush in the Fill colour, if there was one.
  void Paint() override {
    ++Paints;
    TCanvas& canvas = *this->Canvas();
    BrushAtPaint = canvas.Brush.GetColor();
    PenAtPaint = canvas.Pen.GetColor();
    FontColorAtPaint = canvas.Font.GetColor();
    FontHeightAtPaint = canvas.Font.GetHeight();
    if (Fill != clNone) {
      canvas.Brush.SetColor(Fill);
      canvas.FillRect(this->GetClientRect());
    }
    if (OnPaint) OnPaint(canvas);
  }
};

using TProbeControl = TProbe<TCustomControl>;
using TProbeGraphic = TProbe<TGraphicControl>;

class TProbeForm : public TForm {
public:
  using TForm::TForm;
  void Dispatch(TMessage& Message) override {
    Record(Log, *this, Message);
    TForm::Dispatch(Message);
  }
  TLog* Log = nullptr;
};
