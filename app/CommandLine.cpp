/*
 * Turns the program's arguments into a TCommandLine, or into one that holds just an error message.
 * Parse goes left to right: it splits an argument at '=', finds out whether it names a file
 * option, the scale or a flag, refuses repeats, then takes a value from the same argument or the
 * next. File names are stored through a table of member pointers. Rules about combinations wait
 * until the loop is over, so the order of the options does not matter to them.
 */
#include "app/CommandLine.h"

#include "platform/host/ScreenScale.h"

namespace sc {

namespace {

// One option that takes a file name: Field says which member receives it, so the parser needs no
// branch per option.
struct TFileOption {
  const char* Name;
  std::string TCommandLine::*Field;
  bool AllowsDash;
};

const TFileOption FileOptions[] = {
    {"--form", &TCommandLine::FormFile, true},
    {"--script", &TCommandLine::ScriptFile, true},
    {"--screenshot", &TCommandLine::ScreenshotFile, false},
    {"--dump", &TCommandLine::DumpFile, true},
};

const char Hint[] = " (try 'stepdemo --help')";

}  // namespace

// Kept by hand: an option added to FileOptions or to Parse's flags must be written in here too.
const char* TCommandLine::Usage() {
  return "usage: stepdemo [--headless] [--form FILE] [--script FILE|-] [--screenshot FILE.png]\n"
         "                [--dump FILE|-] [--rtl] [--keyboard] [--stay] [--scale S]\n"
         "\n"
         "  The window is shown and activated, the script played in it, then the\n"
         "  screenshot and the dump written. The window stays open unless the script\n"
         "  ends with 'quit'.\n"
         "\n"
         "  --headless          run without a display (the window ends after the script)\n"
         "  --form FILE|-       read the window's description from FILE instead of the\n"
         "                      built-in one\n"
         "  --script FILE|-     play input lines: move X Y, leave, down/up/click X Y [button],\n"
         "                      dblclick X Y, key NAME, type TEXT, resize W H, activate,\n"
         "                      deactivate, set COMPONENT.PROPERTY VALUE, screenshot FILE.png,\n"
         "                      dump FILE|-, quit, # comments\n"
         "  --screenshot FILE   write the window's pixels (menu bar and client area) as PNG\n"
         "  --dump FILE|-       write the live window as a description\n"
         "  --rtl               behave as on a system with right-to-left language support:\n"
         "                      controls set to right-to-left swap left and right alignment\n"
         "                      and read their text right to left (without it: headless\n"
         "                      never, on a display when the user's language is written\n"
         "                      right to left)\n"
         "  --keyboard          reach the steps from the keyboard: the step panels become\n"
         "                      tab stops (Tab, arrows, Space, Enter, Ctrl+Up/Down)\n"
         "  --stay              with --headless: after the script, keep running until\n"
         "                      terminated, so assistive technology can read and operate\n"
         "                      the window (see docs/accessibility.md)\n"
         "  --scale S           draw at S times 96 pixels per inch, S from 1 to 4 (1.25,\n"
         "                      1.5, 2, ...); else STEPCONTROLS_SCALE, else the desktop's\n"
         "                      Xft.dpi or GDK_SCALE, else 1. Descriptions and scripts\n"
         "                      stay at 96 per inch\n"
         "  --help              show this text\n";
}

TCommandLine TCommandLine::Parse(const std::vector<std::string>& Args) {
  TCommandLine result;
  std::vector<std::string> seen;
  auto fail = [&](std::string message) {
    // A fresh object, so options read before the mistake are dropped: after '--headless --bogus'
    // Headless is false.
    TCommandLine failed;
    failed.Error = "stepdemo: " + std::move(message);
    return failed;
  };

  for (std::size_t i = 0; i < Args.size(); ++i) {
    std::string name = Args[i];
    std::string value;
    bool hasValue = false;
    if (name.rfind("--", 0) == 0) {
      // The first '=' splits, so '--form=a=b' names the file 'a=b'. '--form=' counts as having an
      // empty value, which is refused below instead of taking the next argument.
      std::size_t equals = name.find('=');
      if (equals != std::string::npos) {
        value = name.substr(equals + 1);
        name.resize(equals);
        hasValue = true;
      }
    }
    // Renamed before the check for repeats, so '-h --help' is a repeat.
    if (name == "-h") name = "--help";

    const TFileOption* fileOption = nullptr;
    for (const TFileOption& o : FileOptions)
      if (name == o.Name) fileOption = &o;
    const bool isScale = name == "--scale";
    const bool isFlag = name == "--help" || name == "--headless" || name == "--rtl" || name == "--keyboard" ||
                        name == "--stay";
    if (!fileOption && !isScale && !isFlag) {
      if (name.rfind("-", 0) == 0 && name != "-") return fail("unknown option '" + Args[i] + "'" + Hint);
      return fail("unexpected argument '" + Args[i] + "'" + Hint);
    }
    for (const std::string& s : seen)
      if (s == name) return fail("option '" + name + "' given twice");
    seen.push_back(name);

    // A flag leaves the next argument alone: in '--rtl x', x is then judged by itself and refused.
    if (isFlag) {
      if (hasValue) return fail("option '" + name + "' takes no value");
      if (name == "--help") result.Help = true;
      if (name == "--headless") result.Headless = true;
      if (name == "--rtl") result.RightToLeft = true;
      if (name == "--keyboard") result.Keyboard = true;
      if (name == "--stay") result.Stay = true;
      continue;
    }
    // A following option is not a value; `--form=--odd` still names a file.
    if (!hasValue && i + 1 < Args.size() && !(Args[i + 1].rfind("--", 0) == 0)) {
      // Only two dashes mark an option here, so '-' for a standard stream gets through, and
      // '--form -h' names a file '-h'.
      value = Args[++i];
      hasValue = true;
    }
    if (isScale) {
      if (!hasValue) return fail("option '--scale' needs a number from 1 to 4");
      const std::optional<double> scale = ParseScale(value);
      if (!scale) return fail(ScaleError(name, value));
      result.Scale = *scale;
      // The text is kept as well: AskedScale in main.cpp resolves that and not the number.
      result.ScaleText = value;
      continue;
    }
    // Flags and the scale have continued by now, so fileOption is not null.
    if (!hasValue || value.empty() || (value == "-" && !fileOption->AllowsDash))
      return fail("option '" + name + "' needs a file name");
    result.*(fileOption->Field) = value;
  }

  // Help wins over bad combinations such as '--help --stay', but not over mistakes found in the
  // loop.
  if (result.Help) return result;
  if (result.Stay && !result.Headless) return fail("--stay needs --headless" + std::string(Hint));
  // Standard input can be read to its end once; the second reader would get nothing.
  if (result.FormFile == "-" && result.ScriptFile == "-")
    return fail("--form and --script cannot both read standard input");
  return result;
}

}  // namespace sc
