#pragma once
#include <string>
#include <vector>

namespace sc {

// The program's options. Parse never throws: a bad command line leaves a
// one-line message in Error and the program exits with status 2.
class TCommandLine {
public:
  // Arguments without the program name.
  static TCommandLine Parse(const std::vector<std::string>& Args);
  static const char* Usage();

  bool Help = false;
  bool Headless = false;
  bool RightToLeft = false;  // --rtl
  bool Keyboard = false;     // --keyboard
  bool Stay = false;         // --stay: a headless window stays until terminated
  std::string FormFile;      // "-": standard input
  std::string ScriptFile;    // "-": standard input
  std::string ScreenshotFile;
  std::string DumpFile;      // "-": standard output
  double Scale = 0;          // --scale, 1 to 4; 0: not given
  std::string ScaleText;     // --scale as given, for TScaleSources::Option
  std::string Error;
};

}  // namespace sc
