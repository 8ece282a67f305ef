// Shows the window a description file describes. Its root is a TViewer;
// the handlers it names (OnClick = ToggleSteps) come from a table here.
//
//   form-viewer FILE.form                          the window on the display
//   form-viewer FILE.form --headless [--script FILE] --screenshot FILE.png
#include <StepControls/StepControls.h>
#include <StepControls/StepLabel.h>
#include <StepControls/StepPanel.h>
#include <platform/controls/Application.h>
#include <platform/core/ClassInfo.h>
#include <platform/host/HostError.h>
#include <platform/host/OffscreenHost.h>
#include <platform/host/ScriptError.h>
#include <platform/host/ScriptPlayer.h>
#include <platform/host/SdlHost.h>
#include <platform/stock/StockComponents.h>
#include <platform/streaming/ReadError.h>
#include <platform/streaming/Reader.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

using namespace sc;

namespace {

std::string ReadFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read '" + Path + "'");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every step panel among Root's components.
template <class F>
void ForEachPanel(TComponent& Root, F f) {
  for (int i = 0; i < Root.ComponentCount(); ++i)
    if (auto* panel = dynamic_cast<TStepPanel*>(Root.Components(i))) f(*panel);
}

// The handlers a description may name, each bound by the reader to the
// events that name it.
const std::pair<const char*, void (*)(TComponent& Root, TObject* Sender)> Handlers[] = {
    {"ToggleSteps", [](TComponent& Root, TObject*) {
       ForEachPanel(Root, [](TStepPanel& p) { p.SetExpanded(!p.GetExpanded()); });
     }},
    {"CheckStep", [](TComponent&, TObject* Sender) {
       if (auto* label = dynamic_cast<TStepLabel*>(Sender))
         if (auto* panel = dynamic_cast<TStepPanel*>(label->GetParent())) panel->SetChecked(true);
     }},
    {"ResetSteps", [](TComponent& Root, TObject*) {
       ForEachPanel(Root, [](TStepPanel& p) { p.SetChecked(false); });
     }},
    {"SayName", [](TComponent&, TObject* Sender) {
       if (auto* component = dynamic_cast<TComponent*>(Sender)) std::cout << component->GetName() << '\n';
     }},
};

// The root of a viewed description: a form that publishes the handler table.
class TViewer : public TForm {
public:
  TViewer(TComponent* AOwner, std::string Text, std::string FileName)
      : TForm(AOwner), FText(std::move(Text)), FFileName(std::move(FileName)) {}

  void InitComponent() override { ReadForm(FText, FFileName, *this); }

  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo i("TViewer", &TForm::StaticClassInfo(), nullptr, {});
      for (const auto& [name, call] : Handlers) i.Methods.push_back({name, call});
      return i;
    }();
    return info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

private:
  std::string FText, FFileName;
};

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::string form, script, screenshot;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") headless = true;
    else if (arg == "--script" && i + 1 < argc) script = argv[++i];
    else if (arg == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
    else if (form.empty() && arg.rfind("--", 0) != 0) form = arg;
    else form.clear(), argc = 0;
  }
  if (form.empty()) {
    std::cerr << "usage: form-viewer FILE.form [--headless [--script FILE] --screenshot FILE.png]\n";
    return 2;
  }

  try {
    RegisterStockComponents();
    RegisterStepControls();
    TApplication app;
    if (headless) app.SetHost(std::make_unique<TOffscreenHost>());
    else app.SetHost(std::make_unique<TSdlHost>());
    TViewer& viewer = app.CreateForm<TViewer>(ReadFile(form), form);
    app.Run();  // headless: shows and activates the window, then returns
    if (headless) {
      TScriptPlayer player(app, viewer, std::cout);
      if (!script.empty()) player.Play(ReadFile(script), script);
      app.Idle();
      if (!screenshot.empty()) player.WriteScreenshot(screenshot);
    }
    return 0;
  } catch (const EReadError& e) {
    std::cerr << e.what() << '\n';  // FILE:LINE:COLUMN: what is wrong
  } catch (const EScriptError& e) {
    std::cerr << e.what() << '\n';
  } catch (const EHostError& e) {
    std::cerr << "form-viewer: cannot open a window: " << e.what() << "; try --headless\n";
  } catch (const std::exception& e) {
    std::cerr << "form-viewer: " << e.what() << '\n';
  }
  return 2;
}
