// The demo program: the demo window on a display, or the same window on no
// display driven by a script (--headless). See TCommandLine::Usage.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "app/CommandLine.h"
#include "platform/controls/Application.h"
#include "platform/core/TextOut.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/host/HostError.h"
#include "platform/host/OffscreenHost.h"
#include "platform/host/ScreenScale.h"
#include "platform/host/ScriptError.h"
#include "platform/host/ScriptPlayer.h"
#include "platform/host/SdlHost.h"
#include "platform/streaming/ReadError.h"
#include "step/StepDemo.h"

using namespace sc;

namespace {

constexpr int ExitError = 2;
// Inputs are small texts; a larger one is a mistake (a device, a binary),
// and reading it must not hang the program.
constexpr std::size_t MaxInputSize = 16u << 20;

struct TInput {
  std::string Text;
  std::string Name;  // for error messages
};

struct TFileCloser {
  void operator()(std::FILE* File) const { std::fclose(File); }
};

TInput ReadInput(const std::string& path) {
  TInput input{{}, path == "-" ? "<stdin>" : path};
  std::unique_ptr<std::FILE, TFileCloser> file;
  std::FILE* in = stdin;
  if (path != "-") {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      throw Exception("cannot read '" + path + "': it is a directory");
    file.reset(std::fopen(path.c_str(), "rb"));
    if (!file) throw Exception("cannot read '" + path + "': " + std::strerror(errno));
    in = file.get();
  }
  char buffer[65536];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, in)) {
    input.Text.append(buffer, n);
    if (input.Text.size() > MaxInputSize)
      throw Exception("'" + input.Name + "' is larger than " + std::to_string(MaxInputSize) + " bytes");
  }
  if (std::ferror(in)) throw Exception("cannot read '" + input.Name + "'");
  return input;
}

void CreateDemo(TApplication& App, const TCommandLine& Options, const TInput& Form) {
  RegisterDemoClasses();
  if (!Options.FormFile.empty()) TStepDemo::SetDescription(Form.Text, Form.Name);
  App.CreateForm(StepDemo);
  if (Options.Keyboard) StepDemo->UseKeyboard();
}

// Plays the script in the shown, active window, then writes the files.
// Returns whether the script ended with `quit`.
bool PlayScript(TApplication& App, const TCommandLine& Options, const TInput& Script) {
  TCustomForm& form = *App.GetMainForm();
  TScriptPlayer player(App, form, TTextOut::StandardOutput());
  player.Play(Script.Text, Script.Name);
  App.Idle();
  if (!Options.ScreenshotFile.empty()) player.WriteScreenshot(Options.ScreenshotFile);
  if (!Options.DumpFile.empty()) player.WriteDump(Options.DumpFile);
  return player.GetQuit();
}

// The scale asked for on the command line or in STEPCONTROLS_SCALE; 0 when
// neither says (a display then has its own). Throws for a bad value.
double AskedScale(const TCommandLine& Options) {
  TScaleSources sources;
  if (!Options.ScaleText.empty()) sources.Option = Options.ScaleText;
  sources.Environment = ScaleSourcesFromEnvironment().Environment;
  if (!sources.Option && !sources.Environment) return 0;
  std::string error;
  const double scale = ResolveScale(sources, error);
  if (!error.empty()) throw Exception(error);
  return scale;
}

int RunHeadless(TApplication& App, const TCommandLine& Options, const TInput& Form, const TInput& Script) {
  // Screenshots must not depend on the machine's locale.
  SetMiddleEastEnabled(Options.RightToLeft);
  // Screenshots and dumps read the form's own surface: the window's copy of
  // what was presented would only double the memory.
  auto host = std::make_unique<TOffscreenHost>();
  host->SetKeepPixels(false);
  // No screen to ask: only what the user asked for scales.
  if (const double scale = AskedScale(Options)) host->SetScale(scale);
  App.SetHost(std::move(host));
  CreateDemo(App, Options, Form);
  // As on a display: the window appears and gets the focus (the offscreen
  // loop returns at once), then the script's input comes.
  App.Run();
  if (PlayScript(App, Options, Script) || !Options.Stay) return 0;
  static_cast<TOffscreenHost*>(App.GetHost())->Stay(App);
  return 0;
}

int RunWindow(TApplication& App, const TCommandLine& Options, const TInput& Form, const TInput& Script) {
  if (Options.RightToLeft) SetMiddleEastEnabled(true);
  auto host = std::make_unique<TSdlHost>();
  host->SetScale(AskedScale(Options));
  App.SetHost(std::move(host));
  CreateDemo(App, Options, Form);
  // Opening the window here makes a failure to do so an error of its own
  // instead of a message inside the loop.
  TCustomForm& form = *App.GetMainForm();
  form.Show();
  // The script sees the window as a headless run does: shown and active,
  // before the display's own events arrive.
  form.Engine().Activate(true);
  if (PlayScript(App, Options, Script)) return 0;
  App.Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const TTextOut errors = TTextOut::StandardError();
  const TCommandLine options = TCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.Error.empty()) {
    errors(options.Error + '\n');
    return ExitError;
  }
  if (options.Help) {
    TTextOut::StandardOutput()(TCommandLine::Usage());
    return 0;
  }

  try {
    TInput form, script;
    if (!options.FormFile.empty()) form = ReadInput(options.FormFile);
    if (!options.ScriptFile.empty()) script = ReadInput(options.ScriptFile);

    auto app = std::make_unique<TApplication>();
    Application = app.get();
    app->Initialize();
    return options.Headless ? RunHeadless(*app, options, form, script) : RunWindow(*app, options, form, script);
  } catch (const EReadError& e) {
    errors(std::string(e.what()) + '\n');
  } catch (const EScriptError& e) {
    errors(std::string(e.what()) + '\n');
  } catch (const EHostError& e) {
    errors(std::string("stepdemo: cannot open a window: ") + e.what() + "; use --headless\n");
  } catch (const std::bad_alloc&) {
    errors("stepdemo: not enough memory\n");
  } catch (const std::exception& e) {
    errors(std::string("stepdemo: ") + e.what() + '\n');
  }
  return ExitError;
}
