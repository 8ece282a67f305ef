/*
 * Gives host tests a running application with one shown form and two colored probes. The event
 * overrides write a short string and then call the inherited method, so a probe still behaves like
 * an ordinary control. The fixture sets up application, host, form and probes in that order and
 * paints once before the test body starts. A derived fixture changes the host by overriding
 * MakeHost.
 */
#pragma once
// A small form for the host tests: two probe controls that log what reaches
// them, on an application with the offscreen host.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/controls/Application.h"
#include "platform/controls/CustomControl.h"
#include "platform/core/ClassInfo.h"
#include "platform/host/OffscreenHost.h"

using namespace sc;

// Logs clicks, presses, keys and hover in one list, in the order they come.
class TProbe : public TCustomControl {
public:
  explicit TProbe(TComponent* AOwner) : TCustomControl(AOwner) {
    // As a tab stop the probe can take the focus and so receive keys. Not following the parent's
    // color lets it keep one of its own, which the pixel checks look for.
    SetTabStop(true);
    SetParentColor(false);
  }

  std::vector<std::string> Log;
  std::vector<std::string> Moves;  // "x,y" plus " held" while the left button is down

  // Hover arrives as messages, so it is logged here. An LParam of 0 names no child and is taken as
  // meant for this control; a message about another control is passed on without an entry.
  void Dispatch(TMessage& Message) override {
    // Ancestors hear their children's enter/leave too (LParam: the child).
    if (Message.LParam == 0 || Message.LParam == reinterpret_cast<std::intptr_t>(this)) {
      if (Message.Msg == CM_MOUSEENTER) Log.push_back("enter");
      if (Message.Msg == CM_MOUSELEAVE) Log.push_back("leave");
    }
    TCustomControl::Dispatch(Message);
  }

  // The static local is built on the first call, and its initializer asks the base class for its
  // info first, so the parent entry exists by then. The lambda lets a probe be made from its class
  // info alone, given an owner.
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info("TProbe", &TCustomControl::StaticClassInfo(),
                                 [](TComponent* owner) -> TComponent* { return TComponent::Create<TProbe>(owner); },
                                 {Inherited(TControl::StaticClassInfo(), "Caption"),
                                  Inherited(TControl::StaticClassInfo(), "Color"),
                                  Inherited(TControl::StaticClassInfo(), "Enabled"),
                                  Inherited(TControl::StaticClassInfo(), "Font"),
                                  Inherited(TControl::StaticClassInfo(), "OnClick")});
    return info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  // Any button other than left and right shows as M.
  static const char* ButtonName(TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; }
  void Click() override {
    // Logged before the inherited call, so that whatever a click handler adds to the log comes
    // after this entry. The other event overrides keep the same order.
    Log.push_back("click");
    TCustomControl::Click();
  }
  void DblClick() override {
    Log.push_back("dblclick");
    TCustomControl::DblClick();
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    Log.push_back(std::string("down ") + ButtonName(Button) + " " + std::to_string(X) + "," + std::to_string(Y));
    TCustomControl::MouseDown(Button, Shift, X, Y);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    Log.push_back(std::string("up ") + ButtonName(Button) + " " + std::to_string(X) + "," + std::to_string(Y));
    TCustomControl::MouseUp(Button, Shift, X, Y);
  }
  void MouseMove(TShiftState Shift, int X, int Y) override {
    // Moves have a list of their own, so tests can compare Log exactly without counting mouse
    // moves.
    Moves.push_back(std::to_string(X) + "," + std::to_string(Y) + (Shift.Contains(ssLeft) ? " held" : ""));
    TCustomControl::MouseMove(Shift, X, Y);
  }
  void KeyDown(int& Key, TShiftState Shift) override {
    Log.push_back("keydown " + std::to_string(Key) + (Shift.Contains(ssShift) ? " shift" : "") +
                  (Shift.Contains(ssCtrl) ? " ctrl" : "") + (Shift.Contains(ssAlt) ? " alt" : ""));
    TCustomControl::KeyDown(Key, Shift);
  }
  void KeyPress(char& Key) override {
    // The cast keeps bytes above 127 positive: 0xE9 is logged as 233, where a signed char would
    // give -23.
    Log.push_back("char " + std::to_string(static_cast<unsigned char>(Key)));
    TCustomControl::KeyPress(Key);
  }
  void KeyUp(int& Key, TShiftState Shift) override {
    Log.push_back("keyup " + std::to_string(Key) + (Shift.Contains(ssShift) ? " shift" : "") +
                  (Shift.Contains(ssCtrl) ? " ctrl" : "") + (Shift.Contains(ssAlt) ? " alt" : ""));
    TCustomControl::KeyUp(Key, Shift);
  }
  bool MouseWheel(int Delta, TShiftState Shift, TPoint Pos) override {
    Log.push_back("wheel " + std::to_string(Delta) + " " + std::to_string(Pos.x) + "," + std::to_string(Pos.y));
    return TCustomControl::MouseWheel(Delta, Shift, Pos);
  }
  void Paint() override {
    // One flat color up to the edges, without border or caption text, so a single pixel tells
    // whether the probe is there.
    Canvas()->Brush.SetColor(GetColor());
    Canvas()->FillRect(GetClientRect());
  }
};

// Client area 200 x 100 at (0,0) of the surface (no menu), on the offscreen
// host unless a test asks for another. Probe1 stands at
// 10,10 and Probe2 at 100,10, both 50 x 40, both tab stops in that order.
class HostTest : public ::testing::Test {
protected:
  static constexpr TColor ProbeColor = 0x00336699;  // RGB(0x99, 0x66, 0x33)
  static constexpr std::uint32_t ProbePixel = 0xFF996633u;

  void SetUp() override {
    App = std::make_unique<TApplication>();
    Application = App.get();
    App->Initialize();
    // The host must be in place before the form is created and shown, as the form's window comes
    // from it.
    App->SetHost(MakeHost());
    App->CreateForm(Form);
    Form->SetName("TestForm");
    Form->SetCaption("Test");
    // SetBounds takes the outer size, so a border on both sides and the caption height are added
    // to leave a client area of exactly 200 x 100.
    Form->SetBounds(30, 40, 200 + 2 * FormBorderWidth, 100 + 2 * FormBorderWidth + FormCaptionHeight);
    Probe1 = AddProbe("Probe1", 10);
    Probe2 = AddProbe("Probe2", 100);
    Form->Show();
    Form->Engine().Activate(true);
    // Lets the pending first paint happen now, so a test starts with a form that has already been
    // presented.
    App->Idle();
  }

  virtual std::unique_ptr<THost> MakeHost() { return std::make_unique<TOffscreenHost>(Errors); }

  void TearDown() override {
    // The application is destroyed while the global still points to it; only then is the global
    // cleared, so it does not dangle into the next test.
    App.reset();
    Application = nullptr;
  }

  // The form is both owner and parent of the probe, so the fixture keeps only a plain pointer.
  TProbe* AddProbe(const char* name, int left) {
    TProbe* probe = TComponent::Create<TProbe>(Form);
    probe->SetName(name);
    probe->SetParent(Form);
    probe->SetBounds(left, 10, 50, 40);
    probe->SetColor(ProbeColor);
    return probe;
  }

  // Declared before App: the host writes to this stream and belongs to the application, so the
  // stream has to outlive it.
  std::ostringstream Errors;
  std::unique_ptr<TApplication> App;
  // These three pointers own nothing and must not be used after TearDown has reset App.
  TForm* Form = nullptr;
  TProbe* Probe1 = nullptr;
  TProbe* Probe2 = nullptr;
};
