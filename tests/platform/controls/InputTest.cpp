/*
 * Feeds mouse and key input into the form's engine and checks which control receives it, in what
 * order and in which coordinates. The fixture lays out a few nested controls, shows them and
 * records their events in Events, while the probes write enter, leave and focus messages to Log.
 * Input is given in form client coordinates and handlers receive points relative to their control.
 * Presses carry their own time in milliseconds, so double clicks do not depend on the real clock.
 * Later tests cover focus and tab order, exceptions thrown by handlers, and controls destroyed
 * while they hold the mouse.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "platform/core/Exceptions.h"

using namespace sc;

namespace {

// Panel P (windowed, at 10,10 100x80) holds a windowless G at (10,10) 20x20;
// a second windowed control Q stands at (150,10) 30x30.
class InputTest : public ControlsFixture {
protected:
  // In form coordinates P starts at (10,10), G at (20,20) and Q at (150,10). A press at (25,25) is
  // therefore (5,5) in G and (15,15) in P, and one at (160,20) is (10,10) in Q.
  InputTest() {
    P = Add<TProbeControl>(Form, "P", Bounds(10, 10, 100, 80));
    G = Add<TProbeGraphic>(P, "G", Bounds(10, 10, 20, 20));
    Q = Add<TProbeControl>(Form, "Q", Bounds(150, 10, 30, 30));
    ShowAndPaint();
    // The casts give the list a single element type, as it mixes two kinds of pointer. The form
    // itself is not tracked, so clicks on its empty area leave no events.
    for (TControl* c : {static_cast<TControl*>(P), static_cast<TControl*>(G), static_cast<TControl*>(Q)}) Track(c);
  }

  // Records the events a control raises, with the point in its own coordinates.
  void Track(TControl* c) {
    // The name is copied into each handler, because the handlers run long after this method has
    // returned.
    const std::string name = c->GetName();
    c->SetOnClick([this, name](TObject*) { Events.push_back(name + " click"); });
    c->SetOnDblClick([this, name](TObject*) { Events.push_back(name + " dblclick"); });
    c->OnMouseDown = [this, name](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      Events.push_back(name + " down " + std::to_string(b) + (s.Contains(ssDouble) ? " double" : "") + " " +
                    std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseUp = [this, name](TObject*, TMouseButton b, TShiftState, int x, int y) {
      Events.push_back(name + " up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
    };
  }

  // Sends a press without modifiers. Tests space the times well apart, often by thousands, when
  // two presses must not pair up as a double click.
  void Press(int x, int y, std::uint32_t t, TMouseButton b = mbLeft) { Form->Engine().MouseDown(b, x, y, {}, t); }
  void Release(int x, int y, TMouseButton b = mbLeft) { Form->Engine().MouseUp(b, x, y, {}); }

  TProbeControl *P, *Q;
  TProbeGraphic* G;
  std::vector<std::string> Events;
};

using TEvents = std::vector<std::string>;

TEST_F(InputTest, HoverEntersAndLeavesWithAncestorsHearing) {
  Form->Engine().MouseMove(5, 5, {});     // the form itself
  Form->Engine().MouseMove(15, 15, {});   // P's empty area
  Form->Engine().MouseMove(25, 25, {});   // G inside P
  Form->Engine().MouseMove(160, 20, {});  // Q
  Form->Engine().MouseLeave();
  // The control entered or left speaks first, then its ancestors from the inside out, each naming
  // the child it heard from. A move first sends the whole chain of leaves, then the whole chain of
  // enters. Going from P to G, the form hears both a leave and an enter from P, although the mouse
  // stayed inside P.
  EXPECT_EQ(Log, (TLog{"Form: enter",
                       "Form: leave", "P: enter", "Form: enter from P",
                       "P: leave", "Form: leave from P", "G: enter", "P: enter from G", "Form: enter from P",
                       "G: leave", "P: leave from G", "Form: leave from P", "Q: enter", "Form: enter from Q",
                       "Q: leave", "Form: leave from Q"}));
  EXPECT_EQ(Form->Engine().MouseControl(), nullptr);
}

TEST_F(InputTest, HoverFollowsControlsThatMoveUnderAStillMouse) {
  Form->Engine().MouseMove(60, 60, {});
  EXPECT_EQ(Form->Engine().MouseControl(), P);
  Log.clear();
  // Inside P, (40,40) is (50,50) on the form, so G now covers the mouse at (60,60). No mouse
  // message follows; Idle has to look again at what lies under the last position.
  G->SetBounds(40, 40, 20, 20);  // now under the mouse
  App->Idle();
  EXPECT_EQ(Form->Engine().MouseControl(), G);
  EXPECT_EQ(Log.front(), "P: leave");
}

TEST_F(InputTest, ClickAndDoubleClickSequence) {
  Press(25, 25, 1000);
  Release(25, 25);
  Press(26, 25, 1100);
  Release(26, 25);
  Press(26, 25, 1200);  // a third press is single again
  Release(26, 25);
  // The click comes before the button-up event, and the double click before the second
  // button-down. The release that ends a double click gives no further click. The third press
  // comes only 100 ms after the second but starts a new sequence.
  EXPECT_EQ(Events, (TEvents{"G down 0 5,5", "G click", "G up 0 5,5", "G dblclick", "G down 0 double 6,5",
                             "G up 0 6,5", "G down 0 6,5", "G click", "G up 0 6,5"}));
}

TEST_F(InputTest, DoubleClickNeedsTimeDistanceButtonAndTarget) {
  struct Case {
    int X, Y;
    std::uint32_t Time;
    TMouseButton Button;
    bool Double;
    const char* Why;
  };
  // Both limits are inclusive: 4 pixels along each axis and 500 ms still count, while 5 pixels or
  // 501 ms do not. The last three cases would pass on time, or on distance, alone.
  for (const Case& c : {Case{29, 29, 1500, mbLeft, true, "within 4 pixels and 500 ms"},
                        Case{30, 25, 1100, mbLeft, false, "too far"},
                        Case{25, 25, 1501, mbLeft, false, "too late"},
                        Case{25, 25, 1100, mbRight, false, "other button"},
                        Case{70, 70, 1100, mbLeft, false, "other control"}}) {
    Press(25, 25, 1000);
    Release(25, 25);
    Events.clear();
    Press(c.X, c.Y, c.Time, c.Button);
    Release(c.X, c.Y, c.Button);
    // Looking at the first event is enough, because a double click is reported ahead of its
    // button-down.
    const bool dbl = !Events.empty() && Events.front().find("dblclick") != std::string::npos;
    EXPECT_EQ(dbl, c.Double) << c.Why;
    // Start the next case afresh.
    Press(0, 140, 50000);
    // This click falls on the form's empty area and replaces the remembered press, so the next
    // case's first press cannot pair with the last one on G.
    Release(0, 140);
  }
}

TEST_F(InputTest, WithoutDoubleClicksTheSecondPressClicksAgain) {
  TControlStyle style = G->GetControlStyle();
  // Exclude works on the local copy of the style, so the result has to be set back on the control.
  G->SetControlStyle(style.Exclude(csDoubleClicks));
  Press(25, 25, 1000);
  Release(25, 25);
  Press(25, 25, 1100);
  Release(25, 25);
  EXPECT_EQ(Events, (TEvents{"G down 0 5,5", "G click", "G up 0 5,5", "G down 0 5,5", "G click", "G up 0 5,5"}));
}

TEST_F(InputTest, CaptureKeepsTheMouseUntilRelease) {
  std::vector<TPoint> moves;
  G->OnMouseMove = [&](TObject*, TShiftState, int x, int y) { moves.push_back({x, y}); };
  Press(25, 25, 1000);
  EXPECT_EQ(Form->Engine().CaptureControl(), G);
  // G receives this point in its own coordinates, beyond its edges: 160 - 20 = 140 and 20 - 20 =
  // 0. Capture decides who gets the move, while hover is tracked separately.
  Form->Engine().MouseMove(160, 20, {});  // over Q, still G's
  EXPECT_EQ(Form->Engine().MouseControl(), Q);  // hover goes on while captured
  Form->Engine().MouseMove(160, -5, {});  // above the client area, still G's
  EXPECT_EQ(Form->Engine().MouseControl(), nullptr);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0], (TPoint{140, 0}));
  // Captured coordinates are not clipped and may be negative: -5 - 20 = -25.
  EXPECT_EQ(moves[1], (TPoint{140, -25}));
  Events.clear();
  Release(160, 20);  // outside G: no click
  // The button-up still goes to the capturing control, but a click needs the release to be inside
  // it.
  EXPECT_EQ(Events, (TEvents{"G up 0 140,0"}));
  EXPECT_EQ(Form->Engine().CaptureControl(), nullptr);
}

TEST_F(InputTest, OtherButtonsGiveNoClick) {
  Press(25, 25, 1000, mbRight);
  Release(25, 25, mbRight);
  Press(25, 25, 3000, mbMiddle);
  Release(25, 25, mbMiddle);
  // The numbers after down and up are the button values, 1 for right and 2 for middle. Both events
  // arrive, but no click comes between them.
  EXPECT_EQ(Events, (TEvents{"G down 1 5,5", "G up 1 5,5", "G down 2 5,5", "G up 2 5,5"}));
  EXPECT_EQ(Form->Engine().CaptureControl(), nullptr);
}

TEST_F(InputTest, DisabledControlsGetNoClicksButCountForHover) {
  G->SetEnabled(false);
  Form->Engine().MouseMove(25, 25, {});
  EXPECT_EQ(Form->Engine().MouseControl(), G);
  Press(25, 25, 1000);
  Release(25, 25);
  // Hover messages still start at the disabled G, although its clicks pass it by.
  EXPECT_EQ(Log, (TLog{"G: enter", "P: enter from G", "Form: enter from P"}));
  // The click goes to the windowed parent below the disabled windowless one.
  EXPECT_EQ(Events, (TEvents{"P down 0 15,15", "P click", "P up 0 15,15"}));
  Events.clear();
  // A disabled windowed control swallows the click, children included.
  G->SetEnabled(true);
  P->SetEnabled(false);
  Press(25, 25, 5000);
  Release(25, 25);
  Press(70, 70, 9000);
  Release(70, 70);
  EXPECT_TRUE(Events.empty());
  // The last press, at (70,70), was on P outside G, so P counts as the control under the mouse
  // even while disabled.
  EXPECT_EQ(Form->Engine().MouseControl(), P);
}

TEST_F(InputTest, TabMovesTheFocusInTabOrder) {
  auto* a = Add<TProbeControl>(Form, "A", Bounds(0, 100, 10, 10));
  auto* b = Add<TProbeControl>(Form, "B", Bounds(20, 100, 10, 10));
  auto* inner = Add<TProbeControl>(P, "Inner", Bounds(50, 50, 10, 10));
  for (TWinControl* c : {static_cast<TWinControl*>(a), static_cast<TWinControl*>(b),
                         static_cast<TWinControl*>(inner), static_cast<TWinControl*>(Q)})
    c->SetTabStop(true);
  // Form children in tab order: P, Q, A, B; reorder so that B comes first.
  Log.clear();
  // Moving B to the front pushes the others back by one, giving B, P, Q, A. Tab then visits B,
  // Inner, Q, A, because P only passes the focus to its child.
  b->SetTabOrder(0);
  EXPECT_EQ(b->GetTabOrder(), 0);
  EXPECT_EQ(P->GetTabOrder(), 1);
  // Sends one Tab, or Shift+Tab, and returns the name of the control that has the focus
  // afterwards.
  auto tab = [&](bool back = false) {
    Form->Engine().KeyDown(VK_TAB, back ? TShiftState{ssShift} : TShiftState{});
    return Form->GetActiveControl() ? Form->GetActiveControl()->GetName() : std::string("none");
  };
  EXPECT_EQ(tab(), "B");
  EXPECT_EQ(tab(), "Inner");  // P has no TabStop, its child has
  EXPECT_EQ(tab(), "Q");
  EXPECT_EQ(tab(), "A");
  EXPECT_EQ(tab(), "B");      // round again
  EXPECT_EQ(tab(true), "A");
  // Disabled and hidden controls are skipped.
  Q->SetEnabled(false);
  P->SetVisible(false);
  // Going back from A, both Q and the hidden P with its child are passed over, which leaves B. The
  // next step back wraps around to A.
  EXPECT_EQ(tab(true), "B");
  EXPECT_EQ(tab(true), "A");
  // The old control loses the focus before the new one gains it, and skipped controls log nothing.
  EXPECT_EQ(Log, (TLog{"B: setfocus", "B: killfocus", "Inner: setfocus", "Inner: killfocus", "Q: setfocus",
                       "Q: killfocus", "A: setfocus", "A: killfocus", "B: setfocus", "B: killfocus",
                       "A: setfocus", "A: killfocus", "B: setfocus", "B: killfocus", "A: setfocus"}));
}

TEST_F(InputTest, FocusFollowsClicksOnTabStops) {
  std::vector<std::string> events;
  Q->SetTabStop(true);
  Q->SetOnEnter([&](TObject*) { events.push_back("Q enter"); });
  Q->SetOnExit([&](TObject*) { events.push_back("Q exit"); });
  Q->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("Q down"); };
  Press(160, 20, 1000);
  Release(160, 20);
  EXPECT_EQ(Form->GetActiveControl(), Q);
  EXPECT_TRUE(Q->Focused());
  // Only a control with TabStop takes the focus on a click, so pressing P does not take it away
  // from Q.
  Press(60, 60, 3000);  // P has no TabStop: the focus stays
  Release(60, 60);
  EXPECT_EQ(Form->GetActiveControl(), Q);
  // Disabling the focused control sends the focus back to the form.
  Q->SetEnabled(false);
  // Q is the only tab stop in this test, so there is no other control to pass the focus to.
  EXPECT_EQ(Form->GetActiveControl(), nullptr);
  // The focus moves before the button-down handler runs, so that handler already finds its control
  // focused.
  EXPECT_EQ(events, (std::vector<std::string>{"Q enter", "Q down", "Q exit"}));
  EXPECT_THROW(Q->SetFocus(), EInvalidOperation);
}

TEST_F(InputTest, KeysGoToTheFocusedControlOrTheForm) {
  std::vector<std::string> events;
  auto keyDown = [&](const char* who) {
    // The inner handler copies who, since the parameter is gone once keyDown returns, but refers
    // to events, which lives to the end of the test.
    return [&events, who](TObject*, int& key, TShiftState s) {
      events.push_back(std::string(who) + " keydown " + std::to_string(key) + (s.Contains(ssCtrl) ? " ctrl" : ""));
    };
  };
  Form->OnKeyDown = keyDown("form");
  Q->OnKeyDown = keyDown("Q");
  Q->OnKeyPress = [&](TObject*, char& key) {
    events.push_back(std::string("Q keypress ") + key);
    key = 'b';
  };
  Q->OnKeyUp = [&](TObject*, int& key, TShiftState) { events.push_back("Q keyup " + std::to_string(key)); };
  // No control has the focus yet, so the form's own handler receives this key.
  Form->Engine().KeyDown('A', {ssCtrl});
  Q->SetTabStop(true);
  Q->SetFocus();
  Form->Engine().KeyDown('A', {});
  Form->Engine().KeyChar('a');
  Form->Engine().KeyUp('A', {});
  EXPECT_EQ(events, (std::vector<std::string>{"form keydown 65 ctrl", "Q keydown 65", "Q keypress a", "Q keyup 65"}));
  // What the handler made of the character comes back to the sender.
  TKeyInput typed{TKeyAction::Char, 0, 'x', {}};
  // The input is passed by reference. The handler above turns the 'x' into 'b', and the caller
  // reads the changed character from the same object.
  Q->KeyInput(typed);
  EXPECT_EQ(typed.Char, 'b');
}

// Every modifier, alone and together, with every button reaches the mouse
// and key events whole: the press carries its button, the release does not.
TEST_F(InputTest, ModifiersAndButtonsReachTheEventsWhole) {
  struct Seen {
    TMouseButton Button = mbLeft;
    TShiftState Shift;
  };
  Seen down, up;
  TShiftState keyShift;
  int key = 0;
  Q->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int, int) { down = {b, s}; };
  Q->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState s, int, int) { up = {b, s}; };
  Q->OnKeyDown = [&](TObject*, int& k, TShiftState s) { key = k, keyShift = s; };
  Q->SetTabStop(true);
  Q->SetFocus();
  const TShiftState modifiers[] = {{}, {ssShift}, {ssCtrl}, {ssAlt}, {ssShift, ssCtrl, ssAlt}};
  const std::pair<TMouseButton, TShiftStateFlag> buttons[] = {{mbLeft, ssLeft}, {mbRight, ssRight}, {mbMiddle, ssMiddle}};
  std::uint32_t t = 1000;
  for (TShiftState mods : modifiers) {
    for (auto [button, held] : buttons) {
      const std::string why = "modifiers " + std::to_string(mods.Bits()) + " button " + std::to_string(button);
      // The press is sent without its own button in the shift state, and the handler must still
      // see it added. Each step of 5000 ms keeps presses of the same button from pairing up.
      Form->Engine().MouseDown(button, 160, 20, mods, t += 5000);
      // The release is sent with the button still marked as held, and the handler must see the
      // modifiers without it.
      Form->Engine().MouseUp(button, 160, 20, mods + TShiftState{held});
      EXPECT_EQ(down.Button, button) << why;
      EXPECT_EQ(down.Shift, mods + TShiftState{held}) << why;
      EXPECT_EQ(up.Button, button) << why;
      EXPECT_EQ(up.Shift, mods) << why;
    }
    Form->Engine().KeyDown(VK_F4, mods);
    EXPECT_EQ(key, VK_F4);
    EXPECT_EQ(keyShift, mods) << "key with modifiers " << mods.Bits();
  }
  // A double click says so, with the modifiers it was made with.
  Form->Engine().MouseDown(mbLeft, 160, 20, {ssAlt}, t += 5000);
  Form->Engine().MouseUp(mbLeft, 160, 20, {ssAlt, ssLeft});
  // Adds 100 to t without changing it, so this press follows the last one by 100 ms and makes a
  // double click.
  Form->Engine().MouseDown(mbLeft, 160, 20, {ssAlt}, t + 100);
  EXPECT_EQ(down.Shift, (TShiftState{ssAlt, ssLeft, ssDouble}));
}

TEST_F(InputTest, TabCrossesParentsSkipsWhatCannotFocusAndTheFocusPassesOn) {
  // P holds P1 and P2; Q stands beside P: tab order P1, P2, Q.
  auto* p1 = Add<TProbeControl>(P, "P1", Bounds(40, 5, 10, 10));
  // P has no TabStop itself, so the order leads through its two children and then out to Q.
  auto* p2 = Add<TProbeControl>(P, "P2", Bounds(40, 20, 10, 10));
  for (TWinControl* c : {static_cast<TWinControl*>(p1), static_cast<TWinControl*>(p2), static_cast<TWinControl*>(Q)})
    c->SetTabStop(true);
  auto tab = [&](bool back = false) {
    Form->Engine().KeyDown(VK_TAB, back ? TShiftState{ssShift} : TShiftState{});
    return Form->GetActiveControl();
  };
  EXPECT_EQ(tab(), p1);
  EXPECT_EQ(tab(), p2);
  EXPECT_EQ(tab(), Q);
  EXPECT_EQ(tab(), p1) << "wraps";
  EXPECT_EQ(tab(true), Q) << "and back";
  p2->SetVisible(false);
  EXPECT_EQ(tab(), p1);
  EXPECT_EQ(tab(), Q) << "hidden: skipped";
  p2->SetVisible(true);
  P->SetEnabled(false);
  // With P disabled neither child can take the focus, so Tab comes round to Q again, the one stop
  // left.
  EXPECT_EQ(tab(), Q) << "inside a disabled parent: skipped";
  P->SetEnabled(true);
  // The focused control going away passes the focus on, in tab order.
  p1->SetFocus();
  p1->SetEnabled(false);
  // The focus goes on to the next stop that can take it: from P1 to P2, and from P2 to Q as P1 is
  // disabled by then. Hiding P afterwards changes nothing, because the focus has already left it.
  EXPECT_EQ(Form->GetActiveControl(), p2);
  p2->SetVisible(false);
  EXPECT_EQ(Form->GetActiveControl(), Q);
  P->SetVisible(false);
  EXPECT_EQ(Form->GetActiveControl(), Q);
}

// A control that claims Tab for itself. The engine must ask WantsKey before it uses the key to
// move the focus.
class TTabEater : public TProbeControl {
public:
  using TProbeControl::TProbeControl;
  bool WantsKey(int Key) const override { return Key == VK_TAB; }
};

TEST_F(InputTest, ControlsThatWantTabKeepIt) {
  auto* eater = Add<TTabEater>(Form, "Eater", Bounds(0, 100, 10, 10));
  int tabs = 0;
  // Adds one for each Tab that arrives, so the test can tell a delivered key from one that was
  // merely ignored.
  eater->OnKeyDown = [&](TObject*, int& key, TShiftState) { tabs += key == VK_TAB; };
  eater->SetTabStop(true);
  eater->SetFocus();
  Form->Engine().KeyDown(VK_TAB, {});
  EXPECT_EQ(tabs, 1);
  EXPECT_EQ(Form->GetActiveControl(), eater);
}

TEST_F(InputTest, HandlerExceptionsAreShownAndTheLoopGoesOn) {
  auto host = std::make_unique<TTestHost>();
  TTestHost* h = host.get();
  App->SetHost(std::move(host));
  // The click is raised during Release, while G still holds the capture, so the exception
  // interrupts the engine in the middle of its work. The text must reach the host as a message,
  // and the capture must be cleared all the same.
  G->SetOnClick([](TObject*) { throw EListError("List index out of bounds (7)"); });
  Press(25, 25, 1000);
  Release(25, 25);
  EXPECT_EQ(h->Messages, (std::vector<std::string>{"List index out of bounds (7)"}));
  // The capture is gone and the next input works.
  EXPECT_EQ(Form->Engine().CaptureControl(), nullptr);
  Events.clear();
  Press(160, 20, 5000);
  Release(160, 20);
  EXPECT_EQ(Events, (TEvents{"Q down 0 10,10", "Q click", "Q up 0 10,10"}));
}

TEST_F(InputTest, WithoutAHostErrorsGoToStandardError) {
  Q->SetOnClick([](TObject*) { throw EInvalidOperation("Control 'X' has no parent window"); });
  // The capture has to start before the click, since the handler throws during Release. The
  // message is written with a line break after it.
  testing::internal::CaptureStderr();
  Press(160, 20, 1000);
  Release(160, 20);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Control 'X' has no parent window\n");
}

TEST_F(InputTest, PaintErrorsAreShownOnce) {
  auto host = std::make_unique<TTestHost>();
  TTestHost* h = host.get();
  App->SetHost(std::move(host));
  Q->OnPaint = [](TCanvas&) { throw EInvalidOperation("paint failed"); };
  Q->Invalidate();
  P->Invalidate();
  // Taken after both controls are invalidated but before Idle, so the later check counts only the
  // repaint asked for here.
  const int before = P->Paints;
  App->Idle();
  App->Idle();
  // Idle runs twice but gives one message, so the failed area is not painted again until something
  // invalidates it. P was painted once, so the error in Q did not stop the other control.
  EXPECT_EQ(h->Messages, (std::vector<std::string>{"paint failed"}));
  EXPECT_EQ(P->Paints, before + 1);
}

TEST_F(InputTest, DestroyedControlsAreForgotten) {
  Form->Engine().MouseMove(25, 25, {});
  Press(25, 25, 1000);
  EXPECT_EQ(Form->Engine().CaptureControl(), G);
  // G is freed while it is both the hover and the capture control, so the engine has to drop both
  // pointers. G itself must not be used after this point.
  TComponent::Free(G);
  EXPECT_EQ(Form->Engine().CaptureControl(), nullptr);
  EXPECT_EQ(Form->Engine().MouseControl(), nullptr);
  // The button comes up with no control holding the capture, and the engine must cope with that.
  Release(25, 25);
  Press(25, 25, 1100);  // no double click with a control that is gone
  // The press is at the same place and only 100 ms later, but the first one belonged to G. P, now
  // uncovered, gets a plain press at 25 - 10 = 15.
  EXPECT_EQ(Events.back(), "P down 0 15,15");
}

}  // namespace
