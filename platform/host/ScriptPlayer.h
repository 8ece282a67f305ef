#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/controls/ControlTypes.h"
#include "platform/core/TextOut.h"
#include "platform/graphics/geometry/Types.h"

namespace sc {

class TApplication;
class TComponent;
class TCustomForm;

// Plays an input script against a form through the application's input
// entry points, one line at a time. Lines:
//   move X Y | leave | down X Y [left|right|middle] | up X Y [button]
//   click X Y [button] | dblclick X Y | wheel X Y DELTA | key NAME
//   type TEXT | resize W H
//   activate | deactivate | set COMPONENT.PROPERTY VALUE
//   screenshot FILE.png | dump FILE|-
//   quit (play ends here; a shown window closes)
// plus blank lines and `#` comments. Coordinates are the form's client
// coordinates (the menu bar has negative y); the wheel DELTA counts notches,
// positive away from the user (scrolling up).
//
// The clock is virtual: every line moves it on by a second, so separate
// clicks never make a double click, while `dblclick` presses twice at one
// time stamp. A press or release elsewhere than the pointer moves it there
// first, as a real mouse would. After each line the application idles
// (hover tracking, the paint pass).
class TScriptPlayer {
public:
  // `dump -` writes to Out.
  TScriptPlayer(TApplication& Application, TCustomForm& Form, TTextOut Out);

  // Plays every line. A bad line throws EScriptError with FileName and the
  // line and column at fault; the lines before it have been played. An
  // exception from a handler is shown by the application and play goes on.
  void Play(std::string_view Script, const std::string& FileName);

  // What `screenshot` and `dump` write, each file whole (ReplaceFile): they
  // throw Exception naming the file when it cannot be written, and leave
  // what was there before. "-" dumps to Out.
  void WriteScreenshot(const std::string& Path) const;
  void WriteDump(const std::string& Path) const;

  std::uint32_t GetTime() const { return FTime; }
  // Whether play ended at a `quit` line.
  bool GetQuit() const { return FQuit; }

private:
  class TLine;
  void PlayLine(TLine& Line);
  void MoveTo(int X, int Y);
  void Press(TMouseButton Button, int X, int Y);
  void Release(TMouseButton Button, int X, int Y);
  void Key(TLine& Line);
  void Type(TLine& Line);
  void Set(TLine& Line);
  void Output(TLine& Line, const char* What, void (TScriptPlayer::*Write)(const std::string&) const);

  TApplication& FApplication;
  TCustomForm& FForm;
  TTextOut FOut;
  std::uint32_t FTime = 0;
  bool FPointerKnown = false;
  TPoint FPointer;
  TShiftState FButtons;
  bool FQuit = false;
};

}  // namespace sc
