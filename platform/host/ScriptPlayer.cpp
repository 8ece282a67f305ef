/*
 * Plays a text script against a form as if a user were at the mouse and keyboard. Play cuts the
 * text into lines and advances a made-up clock; PlayLine reads each command through a TLine, then
 * drives the form's engine, sets a property or writes a file. Input commands check their whole
 * line first, so a mistyped one sends nothing. Pointer, held buttons and clock carry over between
 * lines, so their order matters. A script mistake leaves Play as an EScriptError and ends the
 * playing.
 */
#include "platform/host/ScriptPlayer.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <functional>

#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Printable.h"
#include "platform/core/PropertyPath.h"
#include "platform/core/Utf8.h"
#include "platform/graphics/pixels/Png.h"
#include "platform/host/ReplaceFile.h"
#include "platform/host/ScriptError.h"
#include "platform/streaming/ReadError.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"

namespace sc {

namespace {

// Script time, not real time: blank and comment lines add it too, and presses on two successive
// lines are 1000 ms apart.
constexpr std::uint32_t LineDurationMs = 1000;
// A line is a command: anything longer is not a script written by hand.
constexpr std::size_t MaxLineLength = 1u << 20;
constexpr int MaxWheelNotches = 1000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Columns count characters, as in form descriptions: UTF-8 continuation
// bytes do not start a new column.
int ColumnAt(std::string_view text, std::size_t offset) {
  // Offset 0 is column 1. After one two-byte character, offset 2 is column 2.
  int column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (!IsUtf8Continuation(text[i])) ++column;
  return column;
}

// One key a script can name. ParseKey also fills it as its result, where a null Name means that
// nothing has matched yet.
struct TKeyName {
  const char* Name;
  int Key;
  TShiftState Shift;
  char Char;  // 0: the key types nothing
};

const TKeyName KeyNames[] = {
    {"space", VK_SPACE, {}, ' '},        {"tab", VK_TAB, {}, 0},          {"up", VK_UP, {}, 0},
    {"down", VK_DOWN, {}, 0},            {"left", VK_LEFT, {}, 0},        {"right", VK_RIGHT, {}, 0},
    {"home", VK_HOME, {}, 0},            {"end", VK_END, {}, 0},          {"pgup", VK_PRIOR, {}, 0},
    {"pgdn", VK_NEXT, {}, 0},            {"return", VK_RETURN, {}, '\r'}, {"enter", VK_RETURN, {}, '\r'},
    {"escape", VK_ESCAPE, {}, '\x1B'},   {"backspace", VK_BACK, {}, '\b'}, {"delete", VK_DELETE, {}, 0},
    {"alt", VK_MENU, {}, 0},
};

}

// The virtual key of a typed character: letters and digits have their own
// keys; other characters come without one.
int KeyOfChar(char c, TShiftState& shift) {
  // Both cases of a letter share the capital's code: 'a' gives 'A' alone, 'A' gives the same key
  // and adds ssShift.
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if (c >= 'A' && c <= 'Z') {
    shift.Include(ssShift);
    return c;
  }
  if (c >= '0' && c <= '9') return c;
  if (c == ' ') return VK_SPACE;
  return 0;
}

const struct {
  const char* Prefix;
  TShiftStateFlag Flag;
} Modifiers[] = {{"ctrl+", ssCtrl}, {"alt+", ssAlt}, {"shift+", ssShift}};

// A key name: modifiers, then a named key, f1 to f12 or one character.
// False when the name is none of these.
bool ParseKey(std::string_view name, TKeyName& key) {
  TShiftState shift;
  // Passes repeat until one strips nothing or a single character is left, so modifiers may come in
  // either order: shift+ctrl+a equals ctrl+shift+a.
  for (bool more = true; more && name.size() > 1;) {
    more = false;
    for (const auto& m : Modifiers) {
      const std::string_view prefix(m.Prefix);
      // A prefix needs something after it: in ctrl++ the last plus is the key, while ctrl+ alone
      // stays whole and is refused below.
      if (name.size() > prefix.size() && SameText(name.substr(0, prefix.size()), prefix)) {
        shift.Include(m.Flag);
        name.remove_prefix(prefix.size());
        more = true;
      }
    }
  }
  key = {nullptr, 0, {}, 0};
  for (const TKeyName& k : KeyNames)
    if (name.size() > 1 && SameText(name, k.Name)) key = k;
  if (!key.Name && name.size() >= 2 && name.size() <= 3 && (name[0] == 'f' || name[0] == 'F')) {
    int n = 0;
    // A character that is no digit makes n negative for good: f1x ends at -100, fx1 at -999. The
    // next line also refuses a leading zero, as in f01.
    for (char c : name.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -100;
    if (n >= 1 && n <= 12 && name[1] != '0') key = {"f", VK_F1 + n - 1, {}, 0};
  }
  if (!key.Name) {
    if (name.size() != 1 || static_cast<unsigned char>(name[0]) >= 0x80) return false;
    key.Name = "";
    key.Char = name[0];
    key.Key = KeyOfChar(key.Char, key.Shift);
  }
  key.Shift = key.Shift + shift;
  // A letter with Shift types the capital; with Ctrl or Alt it types nothing.
  if (key.Char >= 'a' && key.Char <= 'z' && shift.Contains(ssShift)) key.Char = static_cast<char>(key.Char - 'a' + 'A');
  if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) key.Char = 0;
  if (key.Key == VK_TAB && shift.Contains(ssShift)) key.Char = 0;
  return true;

}  // namespace

// One script line split into words, each with its column; reports errors
// at a column of this line.
class TScriptPlayer::TLine {
public:
  TLine(std::string_view text, const std::string& fileName, int number)
      : FText(text), FFileName(fileName), FNumber(number) {}

  [[noreturn]] void Fail(const std::string& message, std::size_t offset) const {
    FailAtColumn(message, ColumnAt(FText, offset));
  }
  [[noreturn]] void FailAtColumn(const std::string& message, int column) const {
    throw EScriptError(message, FNumber, column, FFileName);
  }

  // Rejects bytes that have no business in a text line (binary input).
  void CheckCharacters() const {
    for (std::size_t i = 0; i < FText.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(FText[i]);
      if ((c < 0x20 && c != '\t') || c == 0x7F)
        Fail("unexpected control character (code " + std::to_string(c) + ")", i);
    }
  }

  // Skips blanks as well as testing, so Rest must run before it, or leading blanks of the text to
  // type would be lost.
  bool AtEnd() {
    SkipBlanks();
    return FPos >= FText.size();
  }

  // The next word; `what` names it in the error when the line has ended.
  std::string_view Word(const char* what) {
    if (AtEnd()) Fail(std::string("missing ") + what, FText.size());
    FWordStart = FPos;
    while (FPos < FText.size() && !IsBlank(FText[FPos])) ++FPos;
    return FText.substr(FWordStart, FPos - FWordStart);
  }
  // Byte offset of the piece taken last. The next read overwrites it, so Set copies it before
  // reading the value.
  std::size_t WordStart() const { return FWordStart; }

  int Number(const char* what, int low, int high) {
    std::string_view word = Word(what);
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Format is judged before range: 99999999999x is a bad number because parsing stops at the x,
    // while 99999999999 is read to its end and is out of range. from_chars accepts a minus sign
    // but no plus.
    if (error == std::errc::invalid_argument || end != word.data() + word.size())
      Fail("bad number '" + Printable(word) + "' for " + what, FWordStart);
    if (error == std::errc::result_out_of_range || value < low || value > high)
      Fail("number out of range: " + Printable(word) + " (" + std::to_string(low) + ".." + std::to_string(high) +
               ")",
           FWordStart);
    return value;
  }

  int Coordinate(const char* what) { return Number(what, MinCoordinate, MaxCoordinate); }

  TMouseButton Button() {
    if (AtEnd()) return mbLeft;
    std::string_view word = Word("button");
    if (word == "left") return mbLeft;
    if (word == "right") return mbRight;
    if (word == "middle") return mbMiddle;
    Fail("unknown button '" + Printable(word) + "' (left, right or middle)", FWordStart);
  }

  // What follows the command word after one separating blank, verbatim.
  std::string_view Rest(const char* what) {
    // FPos still stands on the blank after the command word. With two blanks before an a, the
    // result is one blank and the a.
    if (FPos + 1 >= FText.size()) Fail(std::string("missing ") + what, FText.size());
    FWordStart = FPos + 1;
    FPos = FText.size();
    return FText.substr(FWordStart);
  }

  // The rest of the line without surrounding blanks.
  std::string_view Trimmed(const char* what) {
    if (AtEnd()) Fail(std::string("missing ") + what, FText.size());
    // AtEnd has left FPos on a character that is not blank, so the scan from the back stops there
    // at the latest and the result is never empty. Inner blanks stay, so a file name may contain
    // them.
    FWordStart = FPos;
    std::size_t end = FText.size();
    while (end > FPos && IsBlank(FText[end - 1])) --end;
    FPos = FText.size();
    return FText.substr(FWordStart, end - FWordStart);
  }

  void End() {
    if (AtEnd()) return;
    std::string_view extra = Word("");
    Fail("unexpected '" + Printable(extra) + "' at the end of the line", FWordStart);
  }

  int ColumnOf(std::size_t offset) const { return ColumnAt(FText, offset); }

private:
  void SkipBlanks() {
    while (FPos < FText.size() && IsBlank(FText[FPos])) ++FPos;
  }

  std::string_view FText;
  // A reference, as FText is a view: what both refer to must outlive the line, as Play's arguments
  // do.
  const std::string& FFileName;
  int FNumber;
  std::size_t FPos = 0;
  std::size_t FWordStart = 0;
};

TScriptPlayer::TScriptPlayer(TApplication& Application, TCustomForm& Form, TTextOut Out)
    : FApplication(Application), FForm(Form), FOut(std::move(Out)) {}

void TScriptPlayer::Play(std::string_view Script, const std::string& FileName) {
  int number = 0;
  std::size_t start = 0;
  while (start < Script.size()) {
    std::size_t end = Script.find('\n', start);
    // The last line may lack its newline: for a, newline, b, start goes 0, 2, 4 and the loop ends.
    // After a closing newline, start equals the size and no empty line is added.
    if (end == std::string_view::npos) end = Script.size();
    std::string_view text = Script.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    start = end + 1;
    TLine line(text, FileName, ++number);
    if (text.size() > MaxLineLength)
      line.Fail("line longer than " + std::to_string(MaxLineLength) + " bytes", MaxLineLength);
    FTime += LineDurationMs;
    PlayLine(line);
    if (FQuit) break;
    FApplication.Idle();
  }
}

void TScriptPlayer::PlayLine(TLine& Line) {
  // Comes before the comment test, so control characters are refused in comments too.
  Line.CheckCharacters();
  if (Line.AtEnd()) return;
  std::string_view command = Line.Word("command");
  // Only the first word can open a comment: move 1 2 # fails in End, and type # types it.
  if (command.front() == '#') return;

  // End runs outside the guard, so its EScriptError goes straight to Play's caller, before any
  // input is sent.
  auto input = [&](const std::function<void()>& f) {
    Line.End();
    FApplication.Guard(f);
  };

  if (command == "move") {
    int x = Line.Coordinate("x"), y = Line.Coordinate("y");
    input([&] { MoveTo(x, y); });
  } else if (command == "leave") {
    input([&] {
      // Makes the next press, release or wheel send a move first, even at the same place. Held
      // buttons stay in FButtons.
      FPointerKnown = false;
      FForm.Engine().MouseLeave();
    });
  } else if (command == "down" || command == "up" || command == "click") {
    int x = Line.Coordinate("x"), y = Line.Coordinate("y");
    TMouseButton button = Line.Button();
    input([&] {
      if (command != "up") Press(button, x, y);
      if (command != "down") Release(button, x, y);
    });
  } else if (command == "dblclick") {
    int x = Line.Coordinate("x"), y = Line.Coordinate("y");
    input([&] {
      // Both presses belong to one line and so carry the same FTime, unlike those of two click
      // lines.
      for (int i = 0; i < 2; ++i) {
        Press(mbLeft, x, y);
        Release(mbLeft, x, y);
      }
    });
  } else if (command == "wheel") {
    int x = Line.Coordinate("x"), y = Line.Coordinate("y");
    int notches = Line.Number("wheel notches", -MaxWheelNotches, MaxWheelNotches);
    input([&] {
      if (!FPointerKnown || FPointer != TPoint{x, y}) MoveTo(x, y);
      const TPoint d = FForm.Engine().DevicePoint({x, y});
      FForm.Engine().MouseWheel(d.x, d.y, notches * 120);
    });
  } else if (command == "key") {
    Key(Line);
  } else if (command == "type") {
    Type(Line);
  } else if (command == "resize") {
    int width = Line.Number("width", 0, MaxFormSize), height = Line.Number("height", 0, MaxFormSize);
    input([&] { FForm.Engine().Resize(width, height); });
  } else if (command == "activate" || command == "deactivate") {
    input([&] { FForm.Engine().Activate(command == "activate"); });
  } else if (command == "set") {
    Set(Line);
  } else if (command == "screenshot") {
    Output(Line, "file name", &TScriptPlayer::WriteScreenshot);
  } else if (command == "dump") {
    Output(Line, "file name or -", &TScriptPlayer::WriteDump);
  } else if (command == "quit") {
    Line.End();
    FQuit = true;
  } else {
    Line.Fail("unknown command '" + Printable(command) + "'", Line.WordStart());
  }
}

void TScriptPlayer::MoveTo(int X, int Y) {
  FPointerKnown = true;
  FPointer = {X, Y};
  // Scripts are in design units: the same script plays alike at every scale.
  const TPoint d = FForm.Engine().DevicePoint({X, Y});
  FForm.Engine().MouseMove(d.x, d.y, FButtons);
}

namespace {
TShiftStateFlag ButtonFlag(TMouseButton button) {
  switch (button) {
    case mbRight: return ssRight;
    case mbMiddle: return ssMiddle;
    default: return ssLeft;
  }
}
}  // namespace

void TScriptPlayer::Press(TMouseButton Button, int X, int Y) {
  // The move goes out before this button counts as held; the flag is added before MouseDown, which
  // is told of its own button.
  if (!FPointerKnown || FPointer != TPoint{X, Y}) MoveTo(X, Y);
  FButtons.Include(ButtonFlag(Button));
  const TPoint d = FForm.Engine().DevicePoint({X, Y});
  FForm.Engine().MouseDown(Button, d.x, d.y, FButtons, FTime);
}

void TScriptPlayer::Release(TMouseButton Button, int X, int Y) {
  // A release elsewhere ends a drag: after down 10 10, up 50 10 moves to 50, 10 with the left
  // button still held, then sends MouseUp without it.
  if (!FPointerKnown || FPointer != TPoint{X, Y}) MoveTo(X, Y);
  FButtons.Exclude(ButtonFlag(Button));
  const TPoint d = FForm.Engine().DevicePoint({X, Y});
  FForm.Engine().MouseUp(Button, d.x, d.y, FButtons);
}

void TScriptPlayer::Key(TLine& Line) {
  std::string_view name = Line.Word("key name");
  TKeyName key;
  if (!ParseKey(name, key)) {
    std::string names;
    for (const TKeyName& k : KeyNames) names += std::string(names.empty() ? "" : ", ") + k.Name;
    Line.Fail("unknown key '" + Printable(name) + "' (keys: " + names +
                  ", f1 to f12, or one character; after ctrl+, alt+ or shift+)",
              Line.WordStart());
  }
  Line.End();
  // One guard covers all three calls, so an exception in KeyDown skips the character and KeyUp.
  // For ctrl+a, Char is 0 and only down and up are sent.
  FApplication.Guard([&] {
    FForm.Engine().KeyDown(key.Key, key.Shift);
    if (key.Char) FForm.Engine().KeyChar(key.Char);
    FForm.Engine().KeyUp(key.Key, key.Shift);
  });
}

void TScriptPlayer::Type(TLine& Line) {
  std::string_view text = Line.Rest("text to type");
  FApplication.Guard([&] {
    for (char c : text) {
      TShiftState shift;
      int key = KeyOfChar(c, shift);
      FForm.Engine().KeyDown(key, shift);
      FForm.Engine().KeyChar(c);
      FForm.Engine().KeyUp(key, shift);
    }
  });
}

void TScriptPlayer::Set(TLine& Line) {
  std::string_view target = Line.Word("COMPONENT.PROPERTY");
  const std::size_t targetStart = Line.WordStart();
  const std::size_t dot = target.find('.');
  // The first dot splits, so the path may hold more: Form1.Font.Size is name Form1 and path
  // Font.Size. An empty half is refused.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size())
    Line.Fail("expected COMPONENT.PROPERTY but found '" + Printable(target) + "'", targetStart);
  const std::string_view name = target.substr(0, dot);
  const std::string_view path = target.substr(dot + 1);

  TComponent* component = SameText(name, FForm.GetName()) ? &FForm : FForm.FindComponent(name);
  if (!component) Line.Fail("unknown component '" + Printable(name) + "'", targetStart);

  // The path is checked here so that an unknown property is reported where
  // it stands on the line; the reader reports value errors within the value.
  const TPropertyPath found = FindPropertyPath(*component, path);
  // ErrorOffset counts within the path. In set Edit1.Foo 3 the target starts at offset 4 and the
  // dot is 5 further, so the path starts at offset 10, column 11.
  if (!found.Prop) Line.Fail(found.Error, targetStart + dot + 1 + found.ErrorOffset);

  std::string_view value = Line.Trimmed("value");
  const std::size_t valueStart = Line.WordStart();
  // A value the reader rejects ends the script: if it starts at column 15 and the reader objects
  // at its column 3, the error is at 17. Lack of memory passes through; other failures go to
  // HandleException instead of becoming script errors.
  try {
    SetPropertyByText(FForm, *component, path, value);
  } catch (const EReadError& e) {
    // The value is one line, so the reader's column is within it.
    Line.FailAtColumn(e.Message(), Line.ColumnOf(valueStart) + (e.Line() == 1 ? e.Column() - 1 : 0));
  } catch (const EOutOfMemory&) {
    throw;
  } catch (const std::exception& e) {
    FApplication.HandleException(e);
  }
}

void TScriptPlayer::Output(TLine& Line, const char* What, void (TScriptPlayer::*Write)(const std::string&) const) {
  std::string path(Line.Trimmed(What));
  const std::size_t at = Line.WordStart();
  // A failed write becomes a script error at the file name, whatever standard exception caused it.
  try {
    (this->*Write)(path);
  } catch (const std::exception& e) {
    Line.Fail(e.what(), at);
  }
}

void TScriptPlayer::WriteScreenshot(const std::string& Path) const {
  // Checked before ReplaceFile, so a form without pixels leaves an existing file untouched.
  if (FForm.Surface().Width() == 0 || FForm.Surface().Height() == 0)
    throw Exception("cannot write '" + Path + "': a window of no pixels");
  ReplaceFile(Path, [&](const std::string& fileName) { WritePng(FForm.Surface(), fileName); });
}

void TScriptPlayer::WriteDump(const std::string& Path) const {
  // The text is complete before the output is touched, so a failure in WriteComponent prints
  // nothing and leaves the file as it was.
  const std::string text = WriteComponent(FForm);
  if (Path == "-") {
    FOut(text);
    return;
  }
  ReplaceFileText(Path, text);
}

}  // namespace sc
